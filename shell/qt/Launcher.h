// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ProgramContext.h"
#include "core/ShellLayout.h"

#include <QMainWindow>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QLabel;

namespace kavento {

// A submenu entry of the launcher: writes the program's mode flag, then opens a window.
struct LauncherEntry {
    QString name;    // object name, e.g. "Frontalriss1"
    QString caption; // e.g. "Schwierigkeit &1"
    WindowId window;
    std::function<void(ProgramState&)> setMode = {}; // empty where the program has no mode flag
};

struct LauncherMenu {
    QString name;    // object name, e.g. "Frontalriss"
    QString caption; // e.g. "&Frontalrisse"
    std::vector<LauncherEntry> entries;
};

enum class SeedPoint {
    AtCreation,        // the launcher's creation handler
    AtFirstActivation, // the first activation of the launcher after it is shown
};

struct LauncherSpec {
    QString className;    // e.g. "TfrmKavento1"
    QString title;        // window title
    QString titlePicture; // resource path of the 792 x 554 JPEG
    SeedPoint seedPoint = SeedPoint::AtCreation;
    bool hasVollbild = true; // false: the 800 x 600 rule only maximises the launcher
    std::vector<LauncherMenu> menus;
};

// The main window of a program: title picture, title, version lines and the menu that
// opens the exercise windows modally.
class LauncherWindow final : public QMainWindow {
    Q_OBJECT
public:
    LauncherWindow(const LauncherSpec& spec, ProgramContext& context);

    // Runs the start-up rule where it belongs to creation.
    void onCreated();
    // Enables the entries whose window the program has; the others stay disabled.
    void enableAvailableEntries();
    // Shows the launcher centred, or maximised where the start-up rule said so.
    void showLauncher();
    // Writes the entry's mode flag and opens its window modally; returns when it is closed.
    void openEntry(const LauncherEntry& entry);

    static constexpr int kClientWidth = layout::kLauncherDesign.clientWidth;
    static constexpr int kClientHeight = layout::kLauncherDesign.clientHeight;

    // Credit and institution lines shown at the bottom of every launcher.
    static const QString kCreditLine;
    static const QString kInstitutionLine;

protected:
    bool event(QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void loadTitlePicture();
    void applyStartUpRule();
    void fitToClientArea();

    const LauncherSpec& spec_;
    ProgramContext& context_;
    QLabel* imgBld_ = nullptr;
    QPixmap titlePicture_;
    std::vector<std::pair<QLabel*, QRect>> lines_; // the labels over the picture, at their designed boxes
    int shownClientHeight_ = kClientHeight;
    bool maximise_ = false;
    bool activatedOnce_ = false;
};

} // namespace kavento
