// SPDX-License-Identifier: GPL-3.0-or-later
#include "Descriptions.h"

#include "AuswertungDialog.h"
#include "PictureStore.h"
#include "QuizWindow.h"
#include "SelectionWindow.h"

#include <array>
#include <stdexcept>

namespace kavento {
namespace {

// The program number fills the %1 placeholder of a Qt resource path, so 3 gives
// ":/kavento/Kavento3/imgBld.jpg". It must match a folder in the resources.
QString titlePicture(int program) {
    return QStringLiteral(":/kavento/Kavento%1/imgBld.jpg").arg(program);
}

// The name is read as Latin-1 and the caption as UTF-8, so only the caption may hold characters
// outside Latin-1. Without a setMode argument the entry carries an empty std::function, and
// calling that would throw std::bad_function_call.
LauncherEntry entry(const char* name, const char* caption, WindowId window,
                    std::function<void(ProgramState&)> setMode = {}) {
    return {QString::fromLatin1(name), QString::fromUtf8(caption), window, std::move(setMode)};
}

// A view-selection window on the shared run logic, built from its layout.
WindowFactory selection(const selection::SelectionWindowLayout& layout, WindowId id,
                        selection::AuswahlFenster fenster) {
    // The layout is captured by reference and the two ids by value. The factory runs long after
    // this call returns, so the layout must outlive it; a temporary passed here would dangle.
    return [&layout, id, fenster](ProgramContext& context, QWidget* launcher) -> QObject* {
        return new selection::SelectionWindow(layout, id, fenster, context, launcher);
    };
}

// Kavento1's windows copy their drawings from the picture store, which is created after them:
// it is looked up when a set-up asks.
WindowFactory storeSelection(const selection::SelectionWindowLayout& layout, WindowId id,
                             selection::AuswahlFenster fenster) {
    // As in selection(), the layout must outlive the factory. The inner callable also keeps a
    // reference to the context, so the context must stay alive for as long as the callable can be
    // called.
    return [&layout, id, fenster](ProgramContext& context, QWidget* launcher) -> QObject* {
        auto bild = [&context](const std::string& satz, int nummer) {
            // The lookup sits inside the callable, not in the factory body, because the store does
            // not exist yet while the factory runs.
            const auto* store = context.window<PictureStore>(WindowId::Bilder);
            // The layouts name a set by string while the store wants the enum, so the six sets are
            // tried in turn until one has the requested name.
            for (const Satz candidate : {Satz::FrL, Satz::ArL, Satz::GrL, Satz::FrS, Satz::ArS, Satz::GrS}) {
                if (PictureStore::setName(candidate).toStdString() == satz) {
                    return store->Bild(candidate, nummer);
                }
            }
            // A name that matches none of the six sets stops here with an exception that quotes
            // it, rather than showing a drawing from some other set.
            throw std::invalid_argument("Bild: unbekannter Satz " + satz);
        };
        // The extra last argument is the one difference from the window that selection() builds.
        return new selection::SelectionWindow(layout, id, fenster, context, launcher, bild);
    };
}

// Every program has the evaluation dialog.
QObject* createAuswertung(ProgramContext& context, QWidget* launcher) {
    return new AuswertungDialog(context, launcher);
}

// The flag is captured by value, so the returned callable stays valid after this call. Two entries
// can open the same window and differ only in what they write to the state.
auto setLeicht(bool leicht) {
    return [leicht](ProgramState& state) { state.leicht = leicht; };
}

// The number must be 1 to 4, since Quiz::formActivate reads it from the program state and throws
// for anything else.
auto setAufgabenart(int kind) {
    return [kind](ProgramState& state) { state.aufgabenart = kind; };
}

// Kavento3 and Kavento4 have one window per entry and no mode flag.
std::vector<LauncherMenu> windowPerEntryMenus(const char* frontalName, const char* normalName,
                                              WindowId frontalLeicht, WindowId frontalSchwer,
                                              WindowId normalLeicht, WindowId normalSchwer) {
    // The entries pass no mode callable; the difficulty lies in the window id alone. Swapping two
    // ids would open the wrong difficulty without any error.
    return {
        {QString::fromLatin1(frontalName),
         QStringLiteral("&Frontalrisse"),
         {entry("Frontalriss1", "Schwierigkeit &1", frontalLeicht),
          entry("Frontalriss2", "Schwierigkeit &2", frontalSchwer)}},
        {QString::fromLatin1(normalName),
         QStringLiteral("&Normalrisse"),
         {entry("Normalriss1", "Schwierigkeit &1", normalLeicht),
          entry("Normalriss2", "Schwierigkeit &2", normalSchwer)}},
    };
}

// Two windows serve four menu entries: both difficulties of a menu open the same window, and the
// entry's mode callable sets leicht to tell them apart.
ProgramDescription makeKavento1() {
    ProgramDescription d{ProgramId::Kavento1, QStringLiteral("Kavento1"), {}, {}, {}};
    d.launcher = {QStringLiteral("TfrmKavento1"),
                  QStringLiteral("Kavento 1"),
                  titlePicture(1),
                  SeedPoint::AtCreation,
                  true,
                  {
                      {QStringLiteral("Frontalriss"),
                       QStringLiteral("&Frontalrisse"),
                       {entry("Frontalriss1", "Schwierigkeit &1", WindowId::KV1Fr, setLeicht(true)),
                        entry("Frontalriss2", "Schwierigkeit &2", WindowId::KV1Fr, setLeicht(false))}},
                      {QStringLiteral("Normalriss"),
                       QStringLiteral("&Normalrisse"),
                       {entry("Normalriss1", "Schwierigkeit &1", WindowId::KV1Gr, setLeicht(true)),
                        entry("Normalriss2", "Schwierigkeit &2", WindowId::KV1Gr, setLeicht(false))}},
                  }};
    // Bilder comes last, after both selection windows. That works only because storeSelection()
    // puts off its store lookup until a drawing is requested.
    d.creationOrder = {WindowId::Auswertung, WindowId::KV1Fr, WindowId::KV1Gr, WindowId::Bilder};
    d.factories[WindowId::Auswertung] = createAuswertung;
    d.factories[WindowId::Bilder] = createPictureStore;
    d.factories[WindowId::KV1Fr] =
        storeSelection(selection::kv1FrLayout(), WindowId::KV1Fr, selection::AuswahlFenster::KV1Fr);
    d.factories[WindowId::KV1Gr] =
        storeSelection(selection::kv1GrLayout(), WindowId::KV1Gr, selection::AuswahlFenster::KV1Gr);
    return d;
}

// One quiz window serves all four entries, which differ only in the task kind they store, 1 to 4
// in menu order.
ProgramDescription makeKavento2() {
    ProgramDescription d{ProgramId::Kavento2, QStringLiteral("Kavento2"), {}, {}, {}};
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
    // The order differs from the other programs: the quiz window comes first and the evaluation
    // dialog last.
    d.creationOrder = {WindowId::Risse, WindowId::Bilder, WindowId::Auswertung};
    d.factories[WindowId::Auswertung] = createAuswertung;
    d.factories[WindowId::Bilder] = createPictureStore;
    d.factories[WindowId::Risse] = quiz::createQuizWindow;
    return d;
}

// A view-selection window of Kavento3 or Kavento4: its id, run data and layout.
struct ViewWindow {
    WindowId id;
    selection::AuswahlFenster fenster;
    // A function pointer rather than a reference, so the layout is fetched only when the program
    // description is assembled.
    const selection::SelectionWindowLayout& (*layout)();
};

// Kavento3 and Kavento4 differ only in names, the seeding point and their four windows
// (Frontalriss easy and hard, Normalrisse easy and hard).
ProgramDescription makeWindowPerEntryProgram(ProgramId id, const char* executable, const char* title,
                                             SeedPoint seedPoint, const char* frontalMenu,
                                             const std::array<ViewWindow, 4>& windows) {
    // The enumerator's value becomes part of the launcher's object name and of the picture path,
    // so it must equal the program's number: 3 gives "TfrmKavento3".
    const int number = static_cast<int>(id);
    ProgramDescription d{id, QString::fromLatin1(executable), {}, {}, {}};
    // The menus take the windows by position, so the array must hold Frontalriss easy, Frontalriss
    // hard, Normalrisse easy, Normalrisse hard, in that order.
    d.launcher = {QStringLiteral("TfrmKavento%1").arg(number),
                  QString::fromLatin1(title),
                  titlePicture(number),
                  seedPoint,
                  true,
                  windowPerEntryMenus(frontalMenu, "Normalrisse", windows[0].id, windows[1].id, windows[2].id,
                                      windows[3].id)};
    d.creationOrder = {WindowId::Auswertung};
    d.factories[WindowId::Auswertung] = createAuswertung;
    // One loop fills both the creation order and the factories, so each window listed for creation
    // also has a factory. The windows follow the evaluation dialog in array order.
    for (const ViewWindow& window : windows) {
        d.creationOrder.push_back(window.id);
        d.factories[window.id] = selection(window.layout(), window.id, window.fenster);
    }
    return d;
}

// The windows of this program carry KV2 ids, not KV3. It is also the only one of the four seeded
// at first activation; the others use AtCreation.
ProgramDescription makeKavento3() {
    using selection::AuswahlFenster;
    return makeWindowPerEntryProgram(ProgramId::Kavento3, "Kavento3", "Kavento 3",
                                     SeedPoint::AtFirstActivation, "Frontalriss",
                                     {{{WindowId::KV2FL, AuswahlFenster::KV2FL, selection::kv2FlLayout},
                                       {WindowId::KV2FS, AuswahlFenster::KV2FS, selection::kv2FsLayout},
                                       {WindowId::KV2GL, AuswahlFenster::KV2GL, selection::kv2GlLayout},
                                       {WindowId::KV2GS, AuswahlFenster::KV2GS, selection::kv2GsLayout}}});
}

// The KV3 ids belong here, and the first menu is named "Frontalrisse" where Kavento3 has
// "Frontalriss".
ProgramDescription makeKavento4() {
    using selection::AuswahlFenster;
    return makeWindowPerEntryProgram(ProgramId::Kavento4, "Kavento4", "Kavento4", SeedPoint::AtCreation,
                                     "Frontalrisse",
                                     {{{WindowId::KV3FL, AuswahlFenster::KV3FL, selection::kv3FlLayout},
                                       {WindowId::KV3FS, AuswahlFenster::KV3FS, selection::kv3FsLayout},
                                       {WindowId::KV3GL, AuswahlFenster::KV3GL, selection::kv3GlLayout},
                                       {WindowId::KV3GS, AuswahlFenster::KV3GS, selection::kv3GsLayout}}});
}

} // namespace

// The description is built on the first call and kept in a function-local static, so later calls
// return the same object and callers may hold the reference while the program runs. C++ guarantees
// that this initialisation happens once, even with several threads.
const ProgramDescription& kavento1Description() {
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
    // Kavento4 leaves the switch by break and shares the final return, so every path returns a
    // description. A value outside the four enumerators would end up there too.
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
