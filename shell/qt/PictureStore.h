// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Drawing.h"
#include "PictureSet.h"
#include "ProgramContext.h"

#include <QObject>
#include <QString>

#include <array>
#include <vector>

class QWidget;

namespace kavento {

// The picture sets of the store: Kavento1's views by difficulty, Kavento2's quiz sets.
enum class Satz { FrL, ArL, GrL, FrS, ArS, GrS, G, A, S };

// TfrmBilder: the hidden container of numbered pictures of Kavento1 and Kavento2. It files its
// pictures once, at creation, and never changes them; `Bild` hands out copies. A drawing is
// never changed, so a copy shares the store's: a picture is read, and made ready for the screen,
// once per program run, whichever window shows it.
class PictureStore : public QObject {
    Q_OBJECT
public:
    struct NamedPicture {
        QString name; // the picture control's name, e.g. imgFrL01
        Drawing image;
    };

    // Files the pictures, given in the store's order, into the program's sets. A set is either
    // complete or, while its drawings do not exist yet, empty; anything in between throws.
    PictureStore(ProgramId program, const std::vector<NamedPicture>& pictures, QObject* parent = nullptr);

    // The picture with number `nummer` (from 1) of the set, as a copy the caller owns. A set the
    // program does not have, a number outside the set or a set still empty throws at once.
    [[nodiscard]] Drawing Bild(Satz satz, int nummer) const;
    // The same for a picture of the quiz's sets, which are the store's last three.
    [[nodiscard]] Drawing Bild(PictureSet set, int nummer) const;

    // How many pictures the set holds now (0 while its drawings do not exist yet).
    [[nodiscard]] int filed(Satz satz) const;
    // The size the set has when complete.
    [[nodiscard]] static int setSize(Satz satz);
    [[nodiscard]] static QString setName(Satz satz);

    // The store's picture names in its listing order (Kavento1 and Kavento2).
    [[nodiscard]] static QStringList pictureNames(ProgramId program);
    // Those of the names the program's embedded resources hold, in the same order; each is read
    // when it is first shown.
    [[nodiscard]] static std::vector<NamedPicture> embeddedPictures(ProgramId program);

private:
    void fileKavento1(const std::vector<NamedPicture>& pictures);
    void fileKavento2(const std::vector<NamedPicture>& pictures);
    void checkComplete();

    ProgramId program_;
    std::array<std::vector<Drawing>, 9> sets_;
};

// The window factory of WindowId::Bilder: the store of the program, owned by the launcher.
// Kavento2's store seeds the random generator first, as that program does at this point.
QObject* createPictureStore(ProgramContext& context, QWidget* launcher);

} // namespace kavento
