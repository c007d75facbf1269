// SPDX-License-Identifier: GPL-3.0-or-later
// kavento-webdata: writes the browser edition's window data, one JSON file per program, read
// from the desktop's own windows: every program is created as the desktop creates it (on Qt's
// offscreen platform, never shown) and each control is written with its place, text, font,
// colour and frame as the desktop built it, beside the Qt-free layout and run data. So the
// pages cannot drift from the desktop: nothing in them is typed a second time.
#include "AuswertungDialog.h"
#include "DateiMenu.h"
#include "Descriptions.h"
#include "German.h"
#include "Json.h"
#include "PictureStore.h"
#include "Platform.h"
#include "Program.h"
#include "QtPlatform.h"
#include "SelectionLayouts.h"
#include "SelectorAnsicht.h"
#include "core/Auswahldaten.h"
#include "core/ShellLayout.h"
#include "flat/Renditions.h"
#include "quiz/core/QuizLayout.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

namespace kavento::web {
namespace {

using selection::SelectionWindowLayout;

// The browser's own messages; the desktop has its pictures built in and its seed checked before
// any window opens. "{bild}" is the picture's address.
constexpr const char* kBildFehler =
    "Ein Bild kann nicht geladen werden: {bild}. Die Übung läuft weiter, doch diese Zeichnung fehlt. "
    "Bitte die Seite neu laden oder die Lehrerin oder den Lehrer fragen.";
constexpr const char* kBilderFehler =
    "Diese Bilder können nicht geladen werden: {bild}. Die Übung läuft weiter, doch diese Zeichnungen "
    "fehlen. Bitte die Seite neu laden oder die Lehrerin oder den Lehrer fragen.";
// Follows the desktop's message about a bad --seed: the page goes on where the desktop stops.
constexpr const char* kUhrHinweis = "Die Aufgaben folgen deshalb der Uhrzeit.";
// What a screen reader says for the close button the page draws in a window's title bar, where
// the desktop's window manager draws its own; "{titel}" is the window's title.
constexpr const char* kSchliessenName = "{titel} schließen";

std::string utf8(const QString& s) {
    return s.toStdString();
}

std::string farbe(const QColor& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red(), c.green(), c.blue());
    return text;
}

// Where the site keeps a picture the desktop embeds as a resource:
// ":/kavento/Kavento3/TfrmKV2FL/BL01.bmp" becomes "bilder/Kavento3/TfrmKV2FL/BL01.png"; its
// renditions for denser screens lie beside it (flat/Renditions.h: BL01.x150.png).
std::string bildAdresse(const std::string& resource) {
    const std::string prefix = ":/kavento/";
    if (resource.rfind(prefix, 0) != 0) {
        throw std::invalid_argument("kein Bild der Programme: " + resource);
    }
    std::string pfad = resource.substr(prefix.size());
    pfad = pfad.substr(0, pfad.rfind('.'));
    return "bilder/" + pfad + ".png";
}

// An arrow button's glyphs: the normal one and the greyed one it shows while disabled.
struct Glyphen {
    std::string normal;
    std::string grau;
};

// The pictures a selection window fills from its own resources, by control name.
std::map<QString, std::string> eigeneBilder(const SelectionWindowLayout& l) {
    std::map<QString, std::string> bilder;
    const auto nimm = [&bilder](const selection::PictureSpec& p) {
        if (!p.resource.empty()) {
            bilder[QString::fromStdString(p.name)] = bildAdresse(p.resource);
        }
    };
    for (const auto& p : l.framePictures) {
        nimm(p);
    }
    for (const auto* liste : {&l.given, &l.givenSecond}) {
        for (const auto& p : liste->entries) {
            nimm(p);
        }
    }
    for (const auto& liste : l.candidates) {
        for (const auto& p : liste.entries) {
            nimm(p);
        }
    }
    return bilder;
}

const char* ausrichtungH(Qt::Alignment a) {
    if (a & Qt::AlignRight) {
        return "rechts";
    }
    if (a & Qt::AlignHCenter) {
        return "mitte";
    }
    return "links";
}

const char* ausrichtungV(Qt::Alignment a) {
    if (a & Qt::AlignBottom) {
        return "unten";
    }
    if (a & Qt::AlignTop) {
        return "oben";
    }
    return "mitte";
}

const char* rahmenForm(const QFrame* f) {
    switch (f->frameShape()) {
    case QFrame::Box:
        return "box";
    case QFrame::Panel:
    case QFrame::StyledPanel:
    case QFrame::WinPanel:
        return "panel";
    default:
        return "";
    }
}

const char* rahmenSchatten(const QFrame* f) {
    switch (f->frameShadow()) {
    case QFrame::Raised:
        return "erhaben";
    case QFrame::Sunken:
        return "vertieft";
    default:
        return "flach";
    }
}

void schreibeSchrift(Json& j, const QWidget* w) {
    const QFont f = w->font();
    j.field("schrift", utf8(f.family()))
        .field("px", f.pixelSize() > 0 ? f.pixelSize() : static_cast<int>(f.pointSizeF() * 96 / 72 + 0.5))
        .field("fett", f.bold());
}

// One control and, nested, the controls inside it, with boxes relative to their parent.
void schreibeControl(Json& j, const QWidget* w, const std::map<QString, std::string>& bilder,
                     const std::map<QString, Glyphen>& glyphen) {
    j.beginObject();
    j.field("name", utf8(w->objectName()));
    const QRect g = w->geometry();
    j.key("box").beginArray().value(g.x()).value(g.y()).value(g.width()).value(g.height()).endArray();
    j.field("sichtbar", !w->isHidden()).field("aktiv", w->isEnabled());
    if (w->autoFillBackground()) {
        j.field("hintergrund", farbe(w->palette().color(w->backgroundRole())));
    }
    if (!w->accessibleName().isEmpty()) {
        j.field("zugaenglich", utf8(w->accessibleName()));
    }
    if (const auto* gauge = qobject_cast<const BarGauge*>(w)) {
        j.field("art", "balken").field("farbe", farbe(gauge->fillColour()));
    } else if (const auto* knopf = qobject_cast<const QPushButton*>(w)) {
        j.field("art", "knopf").field("text", utf8(knopf->text())).field("standard", knopf->isDefault());
        schreibeSchrift(j, w);
        j.field("farbe", farbe(w->palette().color(QPalette::ButtonText)));
    } else if (qobject_cast<const QToolButton*>(w)) {
        j.field("art", "pfeil");
        if (const auto it = glyphen.find(w->objectName()); it != glyphen.end()) {
            j.field("glyphe", it->second.normal).field("glypheGrau", it->second.grau);
        }
    } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (w->inherits("kavento::DrawingLabel") || bilder.count(w->objectName()) != 0) {
            j.field("art", "bild");
            if (const auto it = bilder.find(w->objectName()); it != bilder.end()) {
                j.field("bild", it->second);
            }
        } else {
            j.field("art", "text").field("text", utf8(label->text()));
            schreibeSchrift(j, w);
            j.field("farbe", farbe(w->palette().color(QPalette::WindowText)));
            j.field("h", ausrichtungH(label->alignment())).field("v", ausrichtungV(label->alignment()));
            j.field("umbruch", label->wordWrap());
        }
        j.field("rahmen", rahmenForm(label)).field("schatten", rahmenSchatten(label));
        j.field("doppelt", label->midLineWidth() > 0);
    } else if (const auto* frame = qobject_cast<const QFrame*>(w)) {
        j.field("art", "rahmen").field("rahmen", rahmenForm(frame)).field("schatten", rahmenSchatten(frame));
        j.field("flaeche", w->autoFillBackground());
    } else {
        j.field("art", "flaeche");
    }
    j.key("kinder").beginArray();
    for (const QObject* kind : w->children()) {
        const auto* kw = qobject_cast<const QWidget*>(kind);
        if (kw && !kw->isWindow() && !qobject_cast<const QMenuBar*>(kw)) {
            schreibeControl(j, kw, bilder, glyphen);
        }
    }
    j.endArray();
    j.endObject();
}

void schreibeMenues(Json& j, const QMenuBar* bar) {
    j.beginArray();
    if (bar) {
        for (const QAction* menuAction : bar->actions()) {
            const QMenu* menu = menuAction->menu();
            if (!menu) {
                // A command of the bar itself, such as the launcher's "Beenden".
                j.beginObject()
                    .field("name", utf8(menuAction->objectName()))
                    .field("text", utf8(menuAction->text()))
                    .field("befehl", true)
                    .endObject();
                continue;
            }
            j.beginObject().field("name", utf8(menu->objectName())).field("text", utf8(menu->title()));
            j.key("eintraege").beginArray();
            for (const QAction* a : menu->actions()) {
                if (!a->isSeparator()) {
                    j.beginObject().field("name", utf8(a->objectName())).field("text", utf8(a->text()));
                    if (!a->shortcut().isEmpty()) {
                        j.field("kuerzel", utf8(a->shortcut().toString()));
                    }
                    j.endObject();
                }
            }
            j.endArray().endObject();
        }
    }
    j.endArray();
}

// The client widget: the controls' common parent under a menu bar, or the dialog itself.
const QWidget* client(const QWidget* fenster) {
    if (const auto* c = fenster->findChild<QWidget*>(QStringLiteral("Client"), Qt::FindDirectChildrenOnly)) {
        return c;
    }
    return fenster;
}

void schreibeFenster(Json& j, const QWidget* fenster, const std::map<QString, std::string>& bilder,
                     const std::map<QString, Glyphen>& glyphen) {
    j.beginObject();
    j.field("klasse", utf8(fenster->objectName())).field("titel", utf8(fenster->windowTitle()));
    const QWidget* c = client(fenster);
    j.key("client").beginArray().value(c->width()).value(c->height()).endArray();
    j.key("menues");
    schreibeMenues(j, fenster->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly));
    j.key("controls").beginArray();
    for (const QObject* kind : c->children()) {
        const auto* kw = qobject_cast<const QWidget*>(kind);
        if (kw && !kw->isWindow() && !qobject_cast<const QMenuBar*>(kw) && kw != c) {
            schreibeControl(j, kw, bilder, glyphen);
        }
    }
    j.endArray();
}

void schreibeRect(Json& j, const quiz::Rect& r) {
    j.beginArray().value(r.left).value(r.top).value(r.width).value(r.height).endArray();
}

// The quiz kinds' layouts, applied at activation (Qt-free data).
void schreibeQuizArten(Json& j) {
    j.beginArray();
    for (const quiz::KindLayout& k : quiz::kKindLayouts) {
        j.beginObject().field("pnlLinksTop", k.pnlLinksTop).field("pnlLinksHeight", k.pnlLinksHeight);
        j.key("imgLO");
        k.imgLO ? schreibeRect(j, *k.imgLO) : void(j.null());
        j.key("imgLU");
        k.imgLU ? schreibeRect(j, *k.imgLU) : void(j.null());
        j.key("kandidaten").beginObject();
        for (std::size_t c = 0; c < k.candidates.size(); ++c) {
            j.key(quiz::kImageNames[quiz::index(quiz::kKindLayoutImages[c])]);
            schreibeRect(j, k.candidates[c]);
        }
        j.endObject();
        j.field("knoepfeCD", k.buttonsCAndDVisible).endObject();
    }
    j.endArray();
}

// The roles of a selection window's controls, by name, from its Qt-free layout.
void schreibeAuswahlRollen(Json& j, const SelectionWindowLayout& l) {
    const auto liste = [&j](const selection::PictureListSpec& spec) {
        j.beginObject().field("ansicht", namen(spec.view).titel);
        if (!spec.entries.empty() && spec.entries.front().resource.empty()) {
            // Filled from the picture store at every set-up, from the set of the difficulty.
            j.key("speicher")
                .beginObject()
                .field("leicht", selection::storeSet(spec.view, true))
                .field("schwer", selection::storeSet(spec.view, false))
                .endObject();
        }
        j.key("eintraege").beginArray();
        for (const auto& e : spec.entries) {
            j.value(e.name);
        }
        j.endArray().endObject();
    };
    j.beginObject();
    j.field("groesseVeraenderbar", l.sizeable);
    j.key("vorgaben").beginArray();
    liste(l.given);
    if (!l.givenSecond.entries.empty()) {
        liste(l.givenSecond);
    }
    j.endArray();
    // The selectors in the run's order, which the session's operations and displays count by
    // (the layout counts its arrow pairs from the bottom in TfrmKV1Gr).
    std::vector<std::size_t> order;
    for (const selection::SelektorDaten& selektor : selection::auswahlDaten(l.fenster, true).selektoren) {
        for (std::size_t i = 0; i < l.candidates.size(); ++i) {
            if (l.candidates[i].view == selektor.ansicht) {
                order.push_back(i);
            }
        }
    }
    j.key("kandidaten").beginArray();
    for (const std::size_t i : order) {
        liste(l.candidates.at(i));
    }
    j.endArray();
    j.key("pfeile").beginArray();
    for (const std::size_t i : order) {
        const auto& a = l.arrows.at(i);
        j.beginArray().value(a.leftName).value(a.rightName).endArray();
    }
    j.endArray();
    j.field("ok", l.ok.name).field("weiter", l.weiter.name);
    // The selector that takes the focus when the core says the first one has it.
    j.field("ersterSelektor", static_cast<int>(selection::firstSelector(l)));
    j.key("zaehler").beginArray();
    for (const auto& c : l.counters) {
        j.value(c.valueName);
    }
    j.endArray();
    // The check mark on OK, which the desktop shows from the first opening.
    j.field("haken", "bilder/" + l.program + "/Haken.png");
    j.endObject();
}

// Kavento1's and Kavento2's picture store: the pictures of each numbered set, in order.
void schreibeSpeicher(Json& j, ProgramId program) {
    j.beginObject();
    const QStringList namen = PictureStore::pictureNames(program);
    for (const Satz satz :
         {Satz::FrL, Satz::ArL, Satz::GrL, Satz::FrS, Satz::ArS, Satz::GrS, Satz::G, Satz::A, Satz::S}) {
        const QString satzName = PictureStore::setName(satz);
        std::vector<std::string> bilder;
        for (const QString& name : namen) {
            // "imgFrL01": the set's name after "img", then the number.
            if (name.mid(3, satzName.size()) == satzName && name.at(3 + satzName.size()).isDigit()) {
                bilder.push_back("bilder/Kavento" + std::to_string(static_cast<int>(program)) + "/" +
                                 utf8(name) + ".png");
            }
        }
        if (!bilder.empty()) {
            j.key(utf8(satzName)).beginArray();
            for (const std::string& b : bilder) {
                j.value(b);
            }
            j.endArray();
        }
    }
    j.endObject();
}

// What the pages read of a program: everything, or (`nurLauncher`) only what the launcher needs
// to show, so that it can paint before the windows' data has arrived.
std::string programmDaten(ProgramId id, QtPlatform& plattform, bool nurLauncher) {
    const ProgramDescription& d = description(id);
    Program program(d, SeedSource(0), plattform.platform());
    LauncherWindow& launcher = program.launcher();
    const int n = static_cast<int>(id);
    const std::string programm = "Kavento" + std::to_string(n);

    Json j;
    j.beginObject();
    j.field("programm", n).field("name", utf8(d.executable));

    // The stage every window shares, and the pictures' renditions: the density from which each
    // is shown (the desktop's choice) and what its file name adds before the extension.
    j.key("buehne").beginObject();
    j.key("client")
        .beginArray()
        .value(layout::kLauncherDesign.clientWidth)
        .value(layout::kLauncherDesign.clientHeight)
        .endArray();
    j.key("stufen").beginArray();
    for (std::size_t i = 0; i < drawing::kRenditionCount; ++i) {
        j.beginObject()
            .field("skala", drawing::renditionScale(i))
            .field("ab", drawing::renditionFrom(i))
            .field("endung", drawing::renditionMark(i))
            .endObject();
    }
    j.endArray().endObject();

    // The launcher: its controls, the title picture and what each menu entry does.
    j.key("launcher");
    schreibeFenster(j, &launcher, {{QStringLiteral("imgBld"), "bilder/" + programm + "/imgBld.jpg"}}, {});
    j.key("eintraege").beginArray();
    for (const LauncherMenu& menu : d.launcher.menus) {
        for (const LauncherEntry& entry : menu.entries) {
            ProgramState modus;
            if (entry.setMode) {
                entry.setMode(modus);
            }
            const QObject* ziel = program.context().window(entry.window);
            j.beginObject()
                .field("name", utf8(entry.name))
                .field("fenster", ziel ? utf8(ziel->objectName()) : std::string())
                .field("leicht", modus.leicht)
                .field("aufgabenart", modus.aufgabenart)
                .endObject();
        }
    }
    j.endArray();
    j.endObject();

    if (!nurLauncher) {
        j.key("fenster").beginObject();
        for (const auto& [windowId, fenster] : program.context().windows) {
            const auto* w = qobject_cast<const QWidget*>(fenster.data());
            if (!w || windowId == WindowId::Bilder) {
                continue;
            }
            j.key(utf8(w->objectName()));
            std::map<QString, std::string> bilder;
            std::map<QString, Glyphen> glyphen;
            const std::optional<AuswahlFenster> auswahl = windowId.auswahl();
            const SelectionWindowLayout* layout = auswahl ? &selection::windowLayout(*auswahl) : nullptr;
            if (layout) {
                bilder = eigeneBilder(*layout);
                for (const auto& a : layout->arrows) {
                    for (const bool links : {true, false}) {
                        glyphen[QString::fromStdString(links ? a.leftName : a.rightName)] = {
                            bildAdresse(selection::arrowGlyphResource(layout->program, links, false)),
                            bildAdresse(selection::arrowGlyphResource(layout->program, links, true))};
                    }
                }
            }
            schreibeFenster(j, w, bilder, glyphen);
            // Which entries of its Datei menu print, export and close, and the export's file type.
            // The Datei menu holds them in this order (DateiMenu); the evaluation has none.
            if (const auto* dateiMenu = w->findChild<QMenu*>(QStringLiteral("menDatei"))) {
                const QList<QAction*> befehle = dateiMenu->actions();
                if (befehle.size() != 3) {
                    throw std::runtime_error("Datei menu not as expected in " + utf8(w->objectName()));
                }
                j.key("datei").beginObject();
                j.field("drucken", utf8(befehle[0]->objectName()))
                    .field("grafik", utf8(befehle[1]->objectName()))
                    .field("schliessen", utf8(befehle[2]->objectName()))
                    .field("dateityp", utf8(dateiMenuSpec(windowId).filter));
                j.endObject();
            }
            if (layout) {
                j.key("auswahl");
                schreibeAuswahlRollen(j, *layout);
            }
            if (windowId == WindowId::Risse) {
                j.key("quizArten");
                schreibeQuizArten(j);
                j.field("formAbstand", quiz::kWindowDesign.shapeInset);
            }
            j.endObject();
        }
        j.endObject();

        j.key("speicher");
        schreibeSpeicher(j, id);
    }

    // The message boxes, as the desktop's platform shows them.
    j.key("meldungen").beginObject();
    j.field("Information", utf8(messageTitle(MessageKind::Information)));
    j.field("Fehler", utf8(messageTitle(MessageKind::Error)));
    QMessageBox box(QMessageBox::Information, QString(), QString(), QMessageBox::Ok);
    j.field("ok", utf8(box.button(QMessageBox::Ok)->text().remove(QLatin1Char('&'))));
    // What only the browser can meet: a picture that does not arrive, a seed in the address.
    j.field("bildFehler", kBildFehler);
    j.field("bilderFehler", kBilderFehler);
    j.field("uhrHinweis", kUhrHinweis);
    j.field("schliessenName", kSchliessenName);
    j.endObject();

    // The save dialog's texts, as the desktop's (Qt's own, in German) shows them.
    QFileDialog speichern(nullptr, QString(), QString(), QStringLiteral("Grafikdatei (*.jpg)"));
    speichern.setAcceptMode(QFileDialog::AcceptSave);
    speichern.setOption(QFileDialog::DontUseNativeDialog);
    const auto* beschriftung = speichern.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    const auto* knoepfe = speichern.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!beschriftung || !knoepfe || !knoepfe->button(QDialogButtonBox::Cancel)) {
        throw std::runtime_error("Qt's save dialog has changed its parts");
    }
    const auto ohneKuerzel = [](QString text) { return utf8(text.remove(QLatin1Char('&'))); };
    j.key("speichern").beginObject();
    j.field("titel", utf8(speichern.windowTitle()));
    j.field("dateiname", ohneKuerzel(beschriftung->text()));
    j.field("speichern", ohneKuerzel(knoepfe->buttons().constFirst()->text()));
    j.field("abbrechen", ohneKuerzel(knoepfe->button(QDialogButtonBox::Cancel)->text()));
    j.endObject();

    j.field("auswertungSchrittMs", static_cast<int>(AuswertungDialog::kStepDelay.count()));

    // What the desktop says about a bad --seed, with the value left open.
    const auto exit = std::get<CommandLineExit>(
        parseCommandLine({d.executable, QStringLiteral("--seed"), QStringLiteral("{wert}")}, d.executable));
    j.field("seedFehler", utf8(exit.text));
    // What the page says instead, where it goes on with the clock's seed.
    j.field("seedMeldung", utf8(exit.text) + "\n" + kUhrHinweis);
    j.endObject();
    return j.text();
}

} // namespace
} // namespace kavento::web

int main(int argc, char** argv) {
    using namespace kavento;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    useGermanLocale();
    QApplication app(argc, argv);
    installGermanTranslations(app);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: kavento-webdata VERZEICHNIS\n");
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    try {
        QDir().mkpath(ordner);
        QtPlatform plattform;
        const auto schreibe = [&ordner](const QString& name, const std::string& json) {
            QFile datei(ordner + QLatin1Char('/') + name);
            if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                datei.write(json.data(), static_cast<qint64>(json.size())) !=
                    static_cast<qint64>(json.size())) {
                throw std::runtime_error("kann " + datei.fileName().toStdString() + " nicht schreiben");
            }
        };
        // The start page's list: each program by its launcher's title, under the launcher's credit line.
        web::Json programme;
        programme.beginObject().field("untertitel", LauncherWindow::kCreditLine.toStdString());
        programme.key("programme").beginArray();
        for (const ProgramId id :
             {ProgramId::Kavento1, ProgramId::Kavento2, ProgramId::Kavento3, ProgramId::Kavento4}) {
            const int n = static_cast<int>(id);
            schreibe(QStringLiteral("kavento%1.json").arg(n), web::programmDaten(id, plattform, false));
            schreibe(QStringLiteral("kavento%1-launcher.json").arg(n),
                     web::programmDaten(id, plattform, true));
            programme.beginObject()
                .field("programm", n)
                .field("titel", description(id).launcher.title.toStdString());
            programme.endObject();
        }
        programme.endArray().endObject();
        schreibe(QStringLiteral("programme.json"), programme.text());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kavento-webdata: %s\n", e.what());
        return 1;
    }
    return 0;
}
