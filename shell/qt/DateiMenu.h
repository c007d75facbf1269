// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProgramContext.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>

class QDialog;
class QImage;
class QMenuBar;
class QPrinter;

namespace kavento {

// What "Schließen" does. A policy ends with QWidget::close(), so the window's own closing
// rule (its closeEvent) runs as it does for the close box.
using ClosePolicy = std::function<void(QDialog& window, ProgramContext& context)>;

// The view-selection windows: the evaluation first when the run has answers, then close.
void evaluationThenClose(QDialog& window, ProgramContext& context);
// Close at once; the window's own closing rule decides about the evaluation (the quiz).
void closeOnly(QDialog& window, ProgramContext& context);

// What differs between the exercise windows' Datei menus.
struct DateiMenuSpec {
    QString printName = QStringLiteral("menDrucken");
    QString grafikCaption = QStringLiteral("&Grafik");
    QString closeCaption = QStringLiteral("&Schließen");
    QString filter;        // the save dialog's one file type, e.g. "Grafikdatei (*.jpg)"
    QString defaultSuffix; // added by the save dialog to a name without one; may be empty
    ClosePolicy close = evaluationThenClose;
};

// The Datei menu of an exercise window. Windows without one (the launcher, the evaluation,
// the picture store) must not ask.
[[nodiscard]] DateiMenuSpec dateiMenuSpec(WindowId window);

// The "&Datei" menu of an exercise window and its three commands.
class DateiMenu final : public QObject {
    Q_OBJECT
public:
    // The commands keep no state; the last export folder is program-wide (ProgramContext).
    DateiMenu(QDialog& window, ProgramContext& context, DateiMenuSpec spec);

    // Print dialog, then the client area as one page, scaled to fit.
    void print();
    // Picture of the whole window, save dialog, JPEG file.
    void exportPicture();
    // The close policy.
    void closeWindow();

    // The window below its menu bar, in window coordinates.
    [[nodiscard]] QRect clientRect() const;
    [[nodiscard]] QMenuBar* menuBar() const { return bar_; }

    static const QString kPrintFailed;
    static const QString kReplaceTitle;    // the question before replacing a formed name
    static const QString kReplaceQuestion; // "Die Datei „%1“ ist bereits vorhanden. …"

private:
    QDialog& window_;
    ProgramContext& context_;
    const DateiMenuSpec spec_;
    QMenuBar* bar_ = nullptr;
};

// Gives an exercise window (a QDialog) the menu bar "MainMenu1" with the Datei menu, put at the
// top of the window's layout (created when the window has none). The window owns the menu.
DateiMenu& attachDateiMenu(QDialog& window, ProgramContext& context, DateiMenuSpec spec);

} // namespace kavento
