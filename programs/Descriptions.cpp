// SPDX-License-Identifier: GPL-3.0-or-later
#include "Descriptions.h"

#include "AuswertungDialog.h"
#include "PictureStore.h"
#include "QuizWindow.h"
#include "SelectionWindow.h"

#include <stdexcept>

namespace kavento {
namespace {

// Builds the constant description of each of the four programs: a launcher with its menus, the
// order of its windows and a factory per window. A menu entry names a window and may carry a
// function that sets a mode in ProgramState, so several entries can share one window. The
// view-selection windows are not listed by hand but come from kAuswahlFensterListe, filtered by
// program. Each description is built on the first call of its accessor and then shared by
// reference.
QString titlePicture(int program) {
    return QStringLiteral(":/kavento/Kavento%1/imgBld.jpg").arg(program);
}

// An entry without setMode holds an empty std::function, so whoever runs it must test it first.
// The caption goes through UTF-8 and may hold umlauts; the name is read as Latin-1.
LauncherEntry entry(const char* name, const char* caption, WindowId window,
                    std::function<void(ProgramState&)> setMode = {}) {
    return {QString::fromLatin1(name), QString::fromUtf8(caption), window, std::move(setMode)};
}

// A view-selection window on the shared run logic. Kavento1's windows copy their drawings from
// the picture store, which is created after them: it is looked up when a set-up asks.
WindowFactory selection(AuswahlFenster fenster) {
    if (!selection::auswahlDaten(fenster, true).bilderAusSpeicher) {
        return [fenster](ProgramContext& context, QWidget* launcher) -> QObject* {
            return new selection::SelectionWindow(fenster, context, launcher);
        };
    }
    // The context is captured by reference here and in bild, so it must outlive each call of
    // either.
    return [fenster](ProgramContext& context, QWidget* launcher) -> QObject* {
        auto bild = [&context](const std::string& satz, int nummer) {
            // Looked up anew on each call, not when the window is built. The store must exist by
            // the time a picture is asked for, because the result is used straight away.
            const auto* store = context.window<PictureStore>(WindowId::Bilder);
            // The set arrives as text, so it is matched against the names the store itself gives
            // its six sets. A name outside these six ends in the exception below.
            for (const Satz candidate : {Satz::FrL, Satz::ArL, Satz::GrL, Satz::FrS, Satz::ArS, Satz::GrS}) {
                if (PictureStore::setName(candidate).toStdString() == satz) {
                    return store->Bild(candidate, nummer);
                }
            }
            throw std::invalid_argument("Bild: unbekannter Satz " + satz);
        };
        return new selection::SelectionWindow(fenster, context, launcher, bild);
    };
}

// The program's view-selection window for this task and Schwierigkeit (0: the one for both).
AuswahlFenster fensterFuer(ProgramId program, Aufgabe aufgabe, int schwierigkeit) {
    // The first row that matches all three values wins. Difficulty is compared exactly: 0 finds
    // only a row entered with 0 and does not stand for "any".
    for (const AuswahlFensterEintrag& e : kAuswahlFensterListe) {
        if (e.program == program && e.aufgabe == aufgabe && e.schwierigkeit == schwierigkeit) {
            return e.fenster;
        }
    }
    // A gap in the registry shows up here, while a description is being built, rather than when a
    // pupil opens the menu.
    throw std::logic_error("no such selection window");
}

// The program's view-selection windows, each with its factory, in the order of the registry.
void addSelectionWindows(ProgramDescription& d) {
    // Order and factory are filled together, so no window gets a place without a way to create it.
    // Rows are appended, so the moment of the call fixes where these windows stand among the
    // others.
    for (const AuswahlFensterEintrag& e : kAuswahlFensterListe) {
        if (e.program == d.id) {
            d.creationOrder.push_back(e.fenster);
            d.factories[e.fenster] = selection(e.fenster);
        }
    }
}

// Every program has the evaluation dialog.
QObject* createAuswertung(ProgramContext& context, QWidget* launcher) {
    return new AuswertungDialog(context, launcher);
}

auto setLeicht(bool leicht) {
    // Captured by value: the function is kept in the menu entry and runs long after this call has
    // returned.
    return [leicht](ProgramState& state) { state.leicht = leicht; };
}

auto setAufgabenart(int kind) {
    return [kind](ProgramState& state) { state.aufgabenart = kind; };
}

// Kavento3 and Kavento4 have one window per entry and no mode flag.
std::vector<LauncherMenu> windowPerEntryMenus(ProgramId program, const char* frontalName,
                                              const char* normalName) {
    // The difficulty lies in the choice of window: entries 1 and 2 look up different rows, so all
    // four rows must exist in the registry for this program.
    return {
        {QString::fromLatin1(frontalName),
         QStringLiteral("&Frontalrisse"),
         {entry("Frontalriss1", "Schwierigkeit &1", fensterFuer(program, Aufgabe::Frontalriss, 1)),
          entry("Frontalriss2", "Schwierigkeit &2", fensterFuer(program, Aufgabe::Frontalriss, 2))}},
        {QString::fromLatin1(normalName),
         QStringLiteral("&Normalrisse"),
         {entry("Normalriss1", "Schwierigkeit &1", fensterFuer(program, Aufgabe::Normalrisse, 1)),
          entry("Normalriss2", "Schwierigkeit &2", fensterFuer(program, Aufgabe::Normalrisse, 2))}},
    };
}

ProgramDescription makeKavento1() {
    // The id is set at once because the look-ups below and addSelectionWindows read it from d.
    ProgramDescription d{ProgramId::Kavento1, QStringLiteral("Kavento1"), {}, {}, {}};
    // Difficulty 0 finds the one window for both levels. The two entries of each menu therefore
    // open the same window and differ only in the value they give state.leicht.
    const AuswahlFenster frontal = fensterFuer(d.id, Aufgabe::Frontalriss, 0);
    const AuswahlFenster normal = fensterFuer(d.id, Aufgabe::Normalrisse, 0);
    d.launcher = {QStringLiteral("TfrmKavento1"),
                  QStringLiteral("Kavento 1"),
                  titlePicture(1),
                  SeedPoint::AtCreation,
                  true,
                  {
                      {QStringLiteral("Frontalriss"),
                       QStringLiteral("&Frontalrisse"),
                       {entry("Frontalriss1", "Schwierigkeit &1", frontal, setLeicht(true)),
                        entry("Frontalriss2", "Schwierigkeit &2", frontal, setLeicht(false))}},
                      {QStringLiteral("Normalriss"),
                       QStringLiteral("&Normalrisse"),
                       {entry("Normalriss1", "Schwierigkeit &1", normal, setLeicht(true)),
                        entry("Normalriss2", "Schwierigkeit &2", normal, setLeicht(false))}},
                  }};
    d.creationOrder = {WindowId::Auswertung};
    d.factories[WindowId::Auswertung] = createAuswertung;
    addSelectionWindows(d);
    // Must stay after addSelectionWindows, which appends: the resulting order is Auswertung, the
    // selection windows, then Bilder.
    d.creationOrder.push_back(WindowId::Bilder);
    d.factories[WindowId::Bilder] = createPictureStore;
    return d;
}

ProgramDescription makeKavento2() {
    ProgramDescription d{ProgramId::Kavento2, QStringLiteral("Kavento2"), {}, {}, {}};
    // All four entries lead to the single window Risse; only the task kind, 1 to 4, tells them
    // apart.
    d.launcher = {QStringLiteral("TfrmKavento2"),
                  QStringLiteral("Kavento 2"),
                  titlePicture(2),
                  SeedPoint::AtCreation,
                  false,
                  {
                      {QStringLiteral("menRisse"),
                       QStringLiteral("&Risse"),
                       {entry("menRisse1", "Grund- &und Aufrisse", WindowId::Risse, setAufgabenart(1)),
                        entry("menRisse2", "&Frontalrisse", WindowId::Risse, setAufgabenart(2)),
                        entry("menRisse3", "&Grundrisse", WindowId::Risse, setAufgabenart(3)),
                        entry("menRisse4", "&Aufrisse", WindowId::Risse, setAufgabenart(4))}},
                  }};
    d.creationOrder = {WindowId::Risse, WindowId::Bilder, WindowId::Auswertung};
    d.factories[WindowId::Auswertung] = createAuswertung;
    d.factories[WindowId::Bilder] = createPictureStore;
    d.factories[WindowId::Risse] = quiz::createQuizWindow;
    return d;
}

// Kavento3 and Kavento4 differ only in names, the seeding point and their four windows
// (Frontalriss easy and hard, Normalrisse easy and hard).
ProgramDescription makeWindowPerEntryProgram(ProgramId id, const char* executable, const char* title,
                                             SeedPoint seedPoint, const char* frontalMenu) {
    // The enumerator's value becomes part of the launcher's name and of the title picture's path,
    // so it has to equal the program's number: 3 gives TfrmKavento3 and Kavento3/imgBld.jpg.
    const int number = static_cast<int>(id);
    ProgramDescription d{id, QString::fromLatin1(executable), {}, {}, {}};
    d.launcher = {QStringLiteral("TfrmKavento%1").arg(number),
                  QString::fromLatin1(title),
                  titlePicture(number),
                  seedPoint,
                  true,
                  windowPerEntryMenus(id, frontalMenu, "Normalrisse")};
    d.creationOrder = {WindowId::Auswertung};
    d.factories[WindowId::Auswertung] = createAuswertung;
    addSelectionWindows(d);
    return d;
}

ProgramDescription makeKavento3() {
    return makeWindowPerEntryProgram(ProgramId::Kavento3, "Kavento3", "Kavento 3",
                                     SeedPoint::AtFirstActivation, "Frontalriss");
}

ProgramDescription makeKavento4() {
    return makeWindowPerEntryProgram(ProgramId::Kavento4, "Kavento4", "Kavento4", SeedPoint::AtCreation,
                                     "Frontalrisse");
}

} // namespace

const ProgramDescription& kavento1Description() {
    // A local static is initialised once, even with several threads, and the reference stays valid
    // until the program ends. If building throws, the next call tries again.
    static const ProgramDescription d = makeKavento1();
    return d;
}
const ProgramDescription& kavento2Description() {
    static const ProgramDescription d = makeKavento2();
    return d;
}
const ProgramDescription& kavento3Description() {
    static const ProgramDescription d = makeKavento3();
    return d;
}
const ProgramDescription& kavento4Description() {
    static const ProgramDescription d = makeKavento4();
    return d;
}

const ProgramDescription& description(ProgramId id) {
    // There is no default label, so a compiler can warn when a new program is not handled.
    // Kavento4 leaves the switch to the last return, which also gives every path a value.
    switch (id) {
    case ProgramId::Kavento1:
        return kavento1Description();
    case ProgramId::Kavento2:
        return kavento2Description();
    case ProgramId::Kavento3:
        return kavento3Description();
    case ProgramId::Kavento4:
        break;
    }
    return kavento4Description();
}

} // namespace kavento
