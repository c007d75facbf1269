// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureStore.h"

#include <QWidget>

#include <algorithm>
#include <stdexcept>

namespace kavento {
namespace {

// Sorts a program's numbered drawings into sets and hands them out by set and number. The
// constructor files the given pictures by the letters in their names, then checkComplete rejects a
// set that is only partly filled, so Bild need only tell full sets from empty ones. The names come
// from pictureNames, which embeddedPictures turns into resource paths. setSize and setName serve
// both the naming and the filing, so a change to either affects both.
constexpr std::array<Satz, 6> kKavento1Sets{Satz::FrL, Satz::ArL, Satz::GrL, Satz::FrS, Satz::ArS, Satz::GrS};
// In the order of the quiz's picture sets.
constexpr std::array<Satz, 3> kKavento2Sets{Satz::G, Satz::A, Satz::S};

// The enum's order matters: this value picks the slot in sets_ and the entry in setName's table,
// and checkComplete casts a slot back to a Satz.
std::size_t index(Satz satz) {
    return static_cast<std::size_t>(satz);
}

bool belongsTo(Satz satz, ProgramId program) {
    const bool quizSet = satz == Satz::G || satz == Satz::A || satz == Satz::S;
    return program == ProgramId::Kavento2 ? quizSet : !quizSet;
}

[[noreturn]] void fail(const QString& what) {
    throw std::logic_error(what.toStdString());
}

} // namespace

PictureStore::PictureStore(ProgramId program, const std::vector<NamedPicture>& pictures, QObject* parent)
    : QObject(parent), program_(program) {
    setObjectName(QStringLiteral("TfrmBilder"));
    if (program == ProgramId::Kavento1) {
        fileKavento1(pictures);
    } else if (program == ProgramId::Kavento2) {
        fileKavento2(pictures);
    } else {
        fail(QStringLiteral("Nur Kavento1 und Kavento2 haben einen Bilderspeicher"));
    }
    checkComplete();
}

// Kavento1 comes to 3 * 23 + 3 * 28 = 153 pictures and Kavento2 to 28 + 32 + 37 = 97; S is the
// case that leaves the switch for the final 37.
int PictureStore::setSize(Satz satz) {
    switch (satz) {
    case Satz::FrL:
    case Satz::ArL:
    case Satz::GrL:
        return 23;
    case Satz::FrS:
    case Satz::ArS:
    case Satz::GrS:
    case Satz::G:
        return 28;
    case Satz::A:
        return 32;
    case Satz::S:
        break;
    }
    return 37;
}

QString PictureStore::setName(Satz satz) {
    static const std::array<const char*, 9> names{"FrL", "ArL", "GrL", "FrS", "ArS", "GrS", "G", "A", "S"};
    return QString::fromLatin1(names.at(index(satz)));
}

QStringList PictureStore::pictureNames(ProgramId program) {
    QStringList names;
    if (program == ProgramId::Kavento1) {
        for (const Satz satz : kKavento1Sets) {
            for (int k = 1; k <= setSize(satz); ++k) {
                // The 25th hard Grundriss has always been spelt with a capital I.
                const bool capital = satz == Satz::GrS && k == 25;
                names << QStringLiteral("%1mg%2%3")
                             .arg(capital ? QLatin1Char('I') : QLatin1Char('i'))
                             .arg(setName(satz))
                             .arg(k, 2, 10, QLatin1Char('0'));
            }
        }
    } else if (program == ProgramId::Kavento2) {
        for (const Satz satz : kKavento2Sets) {
            for (int k = 1; k <= setSize(satz); ++k) {
                // Number 7 of G gives imgG07; fileKavento2 reads two characters back as the
                // number, so the padding must stay.
                names << QStringLiteral("img%1%2").arg(setName(satz)).arg(k, 2, 10, QLatin1Char('0'));
            }
        }
    }
    return names;
}

std::vector<PictureStore::NamedPicture> PictureStore::embeddedPictures(ProgramId program) {
    std::vector<NamedPicture> pictures;
    // The enum's numeric value becomes part of the folder name, so renumbering ProgramId would
    // lose the resources.
    const QString folder = QStringLiteral(":/kavento/Kavento%1/").arg(static_cast<int>(program));
    for (const QString& name : pictureNames(program)) {
        Drawing drawing = Drawing::fromResource(folder + name + QStringLiteral(".bmp"));
        // A name without a resource is left out, so a set with no drawings at all stays empty,
        // while a set with a gap later makes the constructor throw.
        if (drawing.exists()) {
            pictures.push_back({name, std::move(drawing)});
        }
    }
    return pictures;
}

// The 4th character of a name is the view letter, the 6th the difficulty letter.
void PictureStore::fileKavento1(const std::vector<NamedPicture>& pictures) {
    for (const NamedPicture& p : pictures) {
        if (p.name.size() < 6) {
            continue;
        }
        const QChar view = p.name.at(3);
        const QChar difficulty = p.name.at(5);
        for (const Satz satz : kKavento1Sets) {
            const QString set = setName(satz);
            // For imgFrL01 the view is F and the difficulty L, which matches FrL. The digits are
            // not read: a picture's number is its place among those filed in the set, so the input
            // order matters.
            if (set.at(0) == view && set.at(2) == difficulty) {
                sets_[index(satz)].push_back(p.image);
            }
        }
    }
}

// The 4th character chooses the set, the 5th and 6th give the number.
void PictureStore::fileKavento2(const std::vector<NamedPicture>& pictures) {
    for (const NamedPicture& p : pictures) {
        if (p.name.size() < 6) {
            continue;
        }
        for (const Satz satz : kKavento2Sets) {
            if (p.name.at(3) != setName(satz).at(0)) {
                continue;
            }
            bool ok = false;
            const int n = p.name.mid(4, 2).toInt(&ok);
            if (!ok || n < 1 || n > setSize(satz)) {
                fail(QStringLiteral("Bilderspeicher: %1 hat keine gültige Nummer").arg(p.name));
            }
            auto& set = sets_[index(satz)];
            // The first picture of a set opens all its places, so pictures may come in any order;
            // places not filled keep a default Drawing for checkComplete's null test. A repeated
            // number overwrites the earlier picture.
            set.resize(std::size_t(setSize(satz)));
            set[std::size_t(n) - 1] = p.image;
        }
    }
}

void PictureStore::checkComplete() {
    for (std::size_t s = 0; s < sets_.size(); ++s) {
        const Satz satz = static_cast<Satz>(s);
        auto& set = sets_[s];
        if (set.empty()) {
            continue;
        }
        // The size test covers Kavento1's sets, which grow by one per picture (22 or 24 instead of
        // 23 fails); the null test covers gaps in Kavento2's presized ones.
        const bool full = static_cast<int>(set.size()) == setSize(satz) &&
                          std::none_of(set.begin(), set.end(), [](const Drawing& d) { return d.isNull(); });
        if (!full) {
            fail(QStringLiteral("Bilderspeicher: Satz %1 ist unvollständig").arg(setName(satz)));
        }
    }
}

int PictureStore::filed(Satz satz) const {
    return static_cast<int>(sets_[index(satz)].size());
}

Drawing PictureStore::Bild(Satz satz, int nummer) const {
    if (!belongsTo(satz, program_)) {
        fail(QStringLiteral("Bild: Satz %1 gibt es in diesem Programm nicht").arg(setName(satz)));
    }
    if (nummer < 1 || nummer > setSize(satz)) {
        throw std::out_of_range(QStringLiteral("Bild: Satz %1 hat die Nummern 1 bis %2, nicht %3")
                                    .arg(setName(satz))
                                    .arg(setSize(satz))
                                    .arg(nummer)
                                    .toStdString());
    }
    const auto& set = sets_[index(satz)];
    if (set.empty()) {
        fail(QStringLiteral("Bild: Satz %1 ist noch leer, seine Zeichnungen gibt es noch nicht")
                 .arg(setName(satz)));
    }
    return set[std::size_t(nummer) - 1];
}

Drawing PictureStore::Bild(PictureSet set, int nummer) const {
    // The enum's value is the position in kKavento2Sets, so both orders must agree; in a Kavento1
    // store the call then throws, as these sets are not its own.
    return Bild(kKavento2Sets.at(static_cast<std::size_t>(set)), nummer);
}

QObject* createPictureStore(ProgramContext& context, QWidget* launcher) {
    if (context.program == ProgramId::Kavento2) {
        context.seedRandom();
    }
    return new PictureStore(context.program, PictureStore::embeddedPictures(context.program), launcher);
}

} // namespace kavento
