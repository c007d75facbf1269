// SPDX-License-Identifier: GPL-3.0-or-later
#include "Descriptions.h"
#include "German.h"
#include "RecordingPlatform.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

namespace kavento {
namespace {

using testing::RecordingPlatform;

// Builds programs from their descriptions and checks their launcher: the order in which windows
// are created, menus and captions, the state an entry sets, seeding, layout and ending. Tests of
// the fixed look use the shipped description as it is. Tests of behaviour go through
// ProbedProgram, which replaces the window factories so that an entry opens a SetUpProbe. The
// probe copies the program state when shown and closes itself, and the test reads the copies
// afterwards. A RecordingPlatform is declared before each program, so it is destroyed after it.
std::string nameOf(WindowId id) {
    if (const std::optional<AuswahlFenster> fenster = id.auswahl()) {
        return std::string(eintrag(*fenster).klasse);
    }
    if (id == WindowId::Auswertung) {
        return "TfrmAuswertung";
    }
    return id == WindowId::Bilder ? "TfrmBilder" : "TfrmRisse";
}

// Stands in for an exercise window: notes the program state its set-up sees, then closes.
class SetUpProbe final : public QDialog {
public:
    SetUpProbe(ProgramContext& context, QWidget* parent, std::vector<ProgramState>& seen)
        : QDialog(parent), context_(context), seen_(seen) {}

protected:
    // The state is copied here, at show time, so whatever the launcher sets later is not in the
    // record. The zero timer leaves the closing to the event loop, which lets the show finish
    // first and then ends the dialog without a user.
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        seen_.push_back(context_.state);
        QTimer::singleShot(0, this, &QDialog::reject);
    }

private:
    ProgramContext& context_;
    // Belongs to the creator of the probe and must outlive it; all probes of one ProbedProgram
    // append to the same vector, in the order they are shown.
    std::vector<ProgramState>& seen_;
};

// Counts the activations a window receives while it lives.
class ActivationCount final : public QObject {
public:
    // The window is held by reference and the destructor touches it again, so this object must go
    // first. Declaring it after the window's owner in the same scope is enough.
    explicit ActivationCount(QWidget& window) : window_(window) { window_.installEventFilter(this); }
    ~ActivationCount() override { window_.removeEventFilter(this); }
    ActivationCount(const ActivationCount&) = delete;
    ActivationCount& operator=(const ActivationCount&) = delete;

    int count = 0;

protected:
    // Returning false passes the event on, so counting does not change how the window reacts. The
    // filter runs before the window's own handler: when the count rises, that handler has not yet
    // run.
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::WindowActivate ? 1 : 0;
        return false;
    }

private:
    QWidget& window_;
};

// A program whose every window is a probe, recording creation order and what set-ups see.
struct ProbedProgram {
    // Without a seed, SeedSource is given an empty optional. The description member is a copy, so
    // replacing its factories leaves the shared description untouched. The factories must be in
    // place before the Program is made, because the windows are created with it.
    explicit ProbedProgram(ProgramId id, std::optional<std::uint32_t> seed = std::nullopt)
        : description(kavento::description(id)) {
        for (const WindowId window : description.creationOrder) {
            // The lambda captures this and writes to the members below, so a ProbedProgram must
            // stay at its address for as long as its factories can be called.
            description.factories[window] = [this, window](ProgramContext& context,
                                                           QWidget* launcher) -> QObject* {
                created.push_back(window);
                // The &= keeps a failure: once one window is created without a top-level launcher,
                // the flag stays false, whatever later windows find.
                launcherExisted &= launcher != nullptr && launcher->isWindow();
                auto* probe = new SetUpProbe(context, launcher, seenBySetUp);
                probe->setObjectName(QString::fromStdString(nameOf(window)));
                return probe;
            };
        }
        program = std::make_unique<Program>(description, SeedSource(seed), platform.platform());
    }

    // The assertions return from this helper only, not from the calling test, which runs on;
    // callers therefore check what was recorded. The enabled check matters because triggering a
    // disabled action does nothing and would otherwise pass unnoticed.
    void choose(const char* entryName) {
        QAction* action = program->launcher().findChild<QAction*>(QString::fromLatin1(entryName));
        ASSERT_NE(action, nullptr) << entryName;
        ASSERT_TRUE(action->isEnabled()) << entryName;
        action->trigger();
    }

    ProgramDescription description;
    RecordingPlatform platform;
    std::vector<WindowId> created;
    bool launcherExisted = true;
    std::vector<ProgramState> seenBySetUp;
    // Declared last so that it is destroyed first: the probes refer to seenBySetUp and the
    // factories write to created, and both must still exist while the program lives.
    std::unique_ptr<Program> program;
};

TEST(Launcher, CreatesTheWindowsInTheProgramsOrderHiddenUnderTheLauncher) {
    using W = WindowId;
    // The vectors are compared element by element, so a missing, extra or swapped window fails.
    // Selection windows are listed as AuswahlFenster values, which convert to WindowId.
    const std::vector<std::pair<ProgramId, std::vector<W>>> expected{
        {ProgramId::Kavento1, {W::Auswertung, AuswahlFenster::KV1Fr, AuswahlFenster::KV1Gr, W::Bilder}},
        {ProgramId::Kavento2, {W::Risse, W::Bilder, W::Auswertung}},
        {ProgramId::Kavento3,
         {W::Auswertung, AuswahlFenster::KV2FL, AuswahlFenster::KV2FS, AuswahlFenster::KV2GL,
          AuswahlFenster::KV2GS}},
        {ProgramId::Kavento4,
         {W::Auswertung, AuswahlFenster::KV3FL, AuswahlFenster::KV3FS, AuswahlFenster::KV3GL,
          AuswahlFenster::KV3GS}},
    };
    for (const auto& [id, order] : expected) {
        ProbedProgram probed(id);
        EXPECT_EQ(probed.created, order) << static_cast<int>(id);
        EXPECT_TRUE(probed.launcherExisted);
        for (const auto& [window, object] : probed.program->context().windows) {
            auto* widget = qobject_cast<QWidget*>(object.data());
            // The cast gives null both for an object that is gone and for one that is not a
            // widget, so this check covers the two before the pointer is used.
            ASSERT_NE(widget, nullptr);
            EXPECT_FALSE(widget->isVisible()) << nameOf(window);
            EXPECT_EQ(widget->parent(), &probed.program->launcher()) << nameOf(window);
        }
    }
}

TEST(Launcher, EntriesOfWindowsNotBuiltStayDisabled) {
    // The shipped descriptions create only what exists; nothing opens a missing window.
    for (const ProgramId id :
         {ProgramId::Kavento1, ProgramId::Kavento2, ProgramId::Kavento3, ProgramId::Kavento4}) {
        const ProgramDescription& d = description(id);
        RecordingPlatform platform;
        Program program(d, SeedSource(1u), platform.platform());
        for (const LauncherMenu& menu : d.launcher.menus) {
            for (const LauncherEntry& entry : menu.entries) {
                auto* action = program.launcher().findChild<QAction*>(entry.name);
                ASSERT_NE(action, nullptr);
                // Checks both directions: an entry whose window has a factory must be enabled, and
                // one without must be disabled.
                EXPECT_EQ(action->isEnabled(), d.factories.count(entry.window) == 1)
                    << entry.name.toStdString();
            }
        }
    }
}

// Each QStringList in bar stands for one entry of the menu bar. Element 0 is the entry itself and
// the rest are its submenu in order; a list of one element means there is no submenu.
struct MenuExpectation {
    ProgramId id;
    QString title;
    // Menu bar entries in order: "name=caption", submenu entries after ":".
    std::vector<QStringList> bar;
};

TEST(Launcher, EveryEntryOpensTheWindowOfItsTaskAndDifficulty) {
    // By the windows' names, so that a registry slot taken by the wrong window shows.
    const std::map<ProgramId, std::map<QString, std::string>> expected{
        {ProgramId::Kavento1,
         {{"Frontalriss1", "TfrmKV1Fr"},
          {"Frontalriss2", "TfrmKV1Fr"},
          {"Normalriss1", "TfrmKV1Gr"},
          {"Normalriss2", "TfrmKV1Gr"}}},
        {ProgramId::Kavento3,
         {{"Frontalriss1", "TfrmKV2FL"},
          {"Frontalriss2", "TfrmKV2FS"},
          {"Normalriss1", "TfrmKV2GL"},
          {"Normalriss2", "TfrmKV2GS"}}},
        {ProgramId::Kavento4,
         {{"Frontalriss1", "TfrmKV3FL"},
          {"Frontalriss2", "TfrmKV3FS"},
          {"Normalriss1", "TfrmKV3GL"},
          {"Normalriss2", "TfrmKV3GS"}}},
    };
    for (const auto& [id, entries] : expected) {
        RecordingPlatform platform;
        Program program(description(id), SeedSource(1u), platform.platform());
        // Collected for the whole program and compared as a map, so an entry that is missing or
        // unexpected fails as well as one with the wrong window. Nothing is triggered here; the
        // window is only looked up.
        std::map<QString, std::string> opened;
        for (const LauncherMenu& menu : description(id).launcher.menus) {
            for (const LauncherEntry& entry : menu.entries) {
                const QObject* window = program.context().window(entry.window);
                ASSERT_NE(window, nullptr) << entry.name.toStdString();
                opened[entry.name] = window->objectName().toStdString();
            }
        }
        EXPECT_EQ(opened, entries) << static_cast<int>(id);
        // Each selection window carries its registry name as object name, as its layout does.
        for (const auto& [windowId, object] : program.context().windows) {
            // Windows outside the selection registry give an empty optional and are skipped, as
            // they have no registry name to compare.
            if (const std::optional<AuswahlFenster> fenster = windowId.auswahl()) {
                EXPECT_EQ(object->objectName().toStdString(), eintrag(*fenster).klasse);
            }
        }
    }
}

TEST(Launcher, MenusTitlesAndCaptionsAsTabulated) {
    // Names and titles are compared to the letter, and they differ between programs: the second
    // menu is Normalriss in Kavento1 but Normalrisse in Kavento3 and Kavento4, and the title of
    // Kavento4 has no space. Do not make them uniform here alone.
    const std::vector<MenuExpectation> table{
        {ProgramId::Kavento1,
         "Kavento 1",
         {{"Frontalriss=&Frontalrisse", "Frontalriss1=Schwierigkeit &1", "Frontalriss2=Schwierigkeit &2"},
          {"Normalriss=&Normalrisse", "Normalriss1=Schwierigkeit &1", "Normalriss2=Schwierigkeit &2"},
          {"Beenden=&Beenden"}}},
        {ProgramId::Kavento2,
         "Kavento 2",
         {{"menRisse=&Risse", "menRisse1=Grund- &und Aufrisse", "menRisse2=&Frontalrisse",
           "menRisse3=&Grundrisse", "menRisse4=&Aufrisse"},
          {"Beenden=&Beenden"}}},
        {ProgramId::Kavento3,
         "Kavento 3",
         {{"Frontalriss=&Frontalrisse", "Frontalriss1=Schwierigkeit &1", "Frontalriss2=Schwierigkeit &2"},
          {"Normalrisse=&Normalrisse", "Normalriss1=Schwierigkeit &1", "Normalriss2=Schwierigkeit &2"},
          {"Beenden=&Beenden"}}},
        {ProgramId::Kavento4,
         "Kavento4",
         {{"Frontalrisse=&Frontalrisse", "Frontalriss1=Schwierigkeit &1", "Frontalriss2=Schwierigkeit &2"},
          {"Normalrisse=&Normalrisse", "Normalriss1=Schwierigkeit &1", "Normalriss2=Schwierigkeit &2"},
          {"Beenden=&Beenden"}}},
    };
    for (const MenuExpectation& expected : table) {
        RecordingPlatform platform;
        Program program(description(expected.id), SeedSource(1u), platform.platform());
        LauncherWindow& launcher = program.launcher();
        EXPECT_EQ(launcher.windowTitle(), expected.title);
        EXPECT_EQ(launcher.menuBar()->objectName(), QStringLiteral("Hauptmenu"));
        const QList<QAction*> bar = launcher.menuBar()->actions();
        // Must stop the test on a mismatch, since the loop indexes the expected list by the
        // position in the real menu bar.
        ASSERT_EQ(bar.size(), static_cast<qsizetype>(expected.bar.size())) << expected.title.toStdString();
        for (qsizetype i = 0; i < bar.size(); ++i) {
            const QStringList& want = expected.bar[static_cast<std::size_t>(i)];
            EXPECT_EQ(bar[i]->objectName() + "=" + bar[i]->text(), want[0]);
            QMenu* menu = bar[i]->menu();
            if (want.size() == 1) {
                EXPECT_EQ(menu, nullptr) << "Beenden has no submenu";
                continue;
            }
            ASSERT_NE(menu, nullptr);
            QStringList entries;
            for (QAction* entry : menu->actions()) {
                entries << entry->objectName() + "=" + entry->text();
            }
            // mid(1) drops the bar entry itself. For menRisse the list of five strings leaves the
            // four submenu entries.
            EXPECT_EQ(entries, want.mid(1));
        }
    }
}

// The choices alternate between difficulty 1 and 2, so leicht has to change each time: true,
// false, true, false. A value left over from the previous choice would show at once.
TEST(Launcher, KaventoOneSetsLeichtFromTheEntryChosenLast) {
    ProbedProgram probed(ProgramId::Kavento1, 7u);
    probed.choose("Normalriss1");
    probed.choose("Frontalriss2");
    probed.choose("Frontalriss1");
    probed.choose("Normalriss2");
    ASSERT_EQ(probed.seenBySetUp.size(), 4u);
    EXPECT_TRUE(probed.seenBySetUp[0].leicht);
    EXPECT_FALSE(probed.seenBySetUp[1].leicht);
    EXPECT_TRUE(probed.seenBySetUp[2].leicht);
    EXPECT_FALSE(probed.seenBySetUp[3].leicht);
}

// The entries are chosen out of order, so a counter or a leftover value could not yield 3, 1, 4,
// 2. Each number was copied while the probe was being shown, which proves it was set before then.
TEST(Launcher, KaventoTwoSetsAufgabenartBeforeTheQuizSetsUp) {
    ProbedProgram probed(ProgramId::Kavento2, 7u);
    for (const char* entry : {"menRisse3", "menRisse1", "menRisse4", "menRisse2"}) {
        probed.choose(entry);
    }
    std::vector<int> kinds;
    for (const ProgramState& state : probed.seenBySetUp) {
        kinds.push_back(state.aufgabenart);
    }
    EXPECT_EQ(kinds, (std::vector<int>{3, 1, 4, 2}));
}

TEST(Launcher, SeedsAtCreationExceptKaventoThreeAtFirstActivation) {
    for (const ProgramId id : {ProgramId::Kavento1, ProgramId::Kavento2, ProgramId::Kavento4}) {
        ProbedProgram probed(id, 4711u);
        Random& random = probed.program->context().state.random;
        EXPECT_EQ(random.timesSeeded(), 1) << static_cast<int>(id);
        Random reference(4711u);
        // Two generators with the same seed give the same first number. A match therefore shows
        // both that the given seed was used and that creation has not already drawn from the
        // sequence.
        EXPECT_EQ(random.from1To(1000000), reference.from1To(1000000)) << "seeded with --seed";
    }

    ProbedProgram probed(ProgramId::Kavento3, 4711u);
    LauncherWindow& launcher = probed.program->launcher();
    Random& random = probed.program->context().state.random;
    EXPECT_EQ(random.timesSeeded(), 0) << "not before the launcher is shown";
    probed.program->show();
    launcher.activateWindow();
    // Activation is only requested by the call above and arrives later through the event loop, so
    // the seeding cannot be checked before this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&launcher));
    EXPECT_EQ(random.timesSeeded(), 1);
    // Activation handed back by a closed modal window does not seed again: once the launcher has
    // been activated again, its handler has run.
    ActivationCount activations(launcher);
    probed.choose("Frontalriss1");
    launcher.activateWindow();
    // The condition is evaluated between rounds of event processing, not inside the filter. By the
    // time it holds, the activation has also been delivered to the launcher's own handler, and a
    // second seeding would be visible below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activations.count > 0; }))
        << "the launcher was not activated again";
    EXPECT_EQ(random.timesSeeded(), 1);
    EXPECT_EQ(probed.seenBySetUp.size(), 1u);
    launcher.close();
}

TEST(Launcher, TitlePictureAndLabelsAsLaidOut) {
    for (const ProgramId id :
         {ProgramId::Kavento1, ProgramId::Kavento2, ProgramId::Kavento3, ProgramId::Kavento4}) {
        RecordingPlatform platform;
        Program program(description(id), SeedSource(1u), platform.platform());
        LauncherWindow& launcher = program.launcher();
        EXPECT_EQ(launcher.centralWidget()->size(), QSize(792, 554));
        const Qt::WindowFlags flags = launcher.windowFlags();
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

        auto* picture = launcher.findChild<QLabel*>(QStringLiteral("imgBld"));
        ASSERT_NE(picture, nullptr);
        const QImage image = picture->pixmap().toImage();
        // Also catches a picture that failed to load, because a null pixmap gives an empty image;
        // the sampling below relies on this size.
        ASSERT_EQ(image.size(), QSize(792, 554)) << static_cast<int>(id);
        std::set<QRgb> colours;
        // Samples a coarse grid instead of every pixel: rows 0 to 552 in steps of 23 and columns 0
        // to 782 in steps of 17 make 25 by 47, or 1175 points. A flat fill would give a single
        // colour.
        for (int y = 0; y < image.height(); y += 23) {
            for (int x = 0; x < image.width(); x += 17) {
                colours.insert(image.pixel(x, y));
            }
        }
        EXPECT_GT(colours.size(), 50u) << "a picture, not a flat fill";

        struct LabelCase {
            const char* name;
            QRect box;
            int pixelSize;
            QString text;
        };
        // The three lower labels are stacked without gaps and end at the picture's lower edge: 497
        // + 19 = 516, 516 + 19 = 535, 535 + 19 = 554. A change to one height moves the others.
        for (const LabelCase& c :
             {LabelCase{"lblTxt", {-8, 32, 792, 65}, 48, "Geometrisches Zeichnen"},
              LabelCase{"lblVersion", {0, 497, 792, 19}, 16, "Version 3.0"},
              LabelCase{"lblCredit", {0, 516, 792, 19}, 16, LauncherWindow::kCreditLine},
              LabelCase{"lblSchule", {0, 535, 792, 19}, 16, LauncherWindow::kInstitutionLine}}) {
            auto* label = launcher.findChild<QLabel*>(QString::fromLatin1(c.name));
            ASSERT_NE(label, nullptr) << c.name;
            EXPECT_EQ(label->geometry(), c.box) << c.name;
            // Qt reports -1 here for a font sized in points, so this also requires the size to be
            // set in pixels.
            EXPECT_EQ(label->font().pixelSize(), c.pixelSize) << c.name;
            EXPECT_TRUE(label->font().bold()) << c.name;
            EXPECT_EQ(label->text(), c.text) << c.name;
            EXPECT_EQ(label->alignment(), Qt::AlignCenter) << c.name;
            EXPECT_FALSE(label->autoFillBackground()) << c.name << " must be transparent";
        }
    }
}

TEST(Launcher, BeendenEndsTheProgram) {
    RecordingPlatform platform;
    Program program(description(ProgramId::Kavento2), SeedSource(1u), platform.platform());
    program.show();
    // The launcher has to be on screen first; otherwise the check that it is no longer visible
    // would hold without the entry doing anything.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.launcher()));
    QAction* beenden = program.launcher().findChild<QAction*>(QStringLiteral("Beenden"));
    ASSERT_NE(beenden, nullptr);
    beenden->trigger();
    EXPECT_FALSE(program.launcher().isVisible());
    EXPECT_TRUE(platform.messages.empty()) << "no question before ending";
}

TEST(German, StandardDialogsAndNumbersReadGerman) {
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Speichern"));
    EXPECT_EQ(germanLocale().toString(66.667, 'f', 3), QStringLiteral("66,667"));
    // German number format would normally group this as 12.345,5. The expected text has no
    // separator, so germanLocale must leave grouping out while keeping the decimal comma.
    EXPECT_EQ(germanLocale().toString(12345.5, 'f', 1), QStringLiteral("12345,5"));
}

} // namespace
} // namespace kavento
