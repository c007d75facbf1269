// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebSitzung.h"

#include "Json.h"
#include "SelectorAnsicht.h"
#include "quiz/core/QuizHinweis.h"
#include "quiz/core/QuizLayout.h"

#include "core/Auswahlhinweis.h"
#include "core/Auswertung.h"
#include "core/ExportName.h"

#include <optional>
#include <stdexcept>

namespace kavento::web {

using selection::Anzeige;
using selection::AuswahlFenster;
using selection::Auswahllauf;

namespace {

// Runs one practice session for the page: an operation changes the state, and the resulting window
// or dialog data comes back as JSON. The selection runs and the quiz are built on the one state_,
// which holds the random generator, the mode and the score, so the order of calls matters.
// Selection runs are kept by class name and made on first use; the quiz exists for one program
// only. Quiz dialogs cannot block here, so they are recorded and returned with the next quiz
// result. After a wrong answer, the witnesses given to ladeHinweise() serve to explain it.
const char* fokusName(selection::Fokus fokus) {
    switch (fokus) {
    case selection::Fokus::ErsterSelektor:
        return "ersterSelektor";
    case selection::Fokus::Weiter:
        return "weiter";
    case selection::Fokus::Bleibt:
        break;
    }
    return "bleibt";
}

// Writes one complete object, so it can stand alone or follow a key, as in auswahlPruefen(). Part
// of it comes from anzeige() and part straight from stand(); both are read in the same call and so
// describe the same moment.
void schreibeAnzeige(Json& j, const Auswahllauf& lauf) {
    const Anzeige a = lauf.anzeige();
    j.beginObject();
    j.field("titel", a.titel).field("vorgabebild", a.vorgabebild);
    j.key("kandidatenbild").beginArray();
    for (const int k : a.kandidatenbild) {
        j.value(k);
    }
    j.endArray();
    j.key("kandidatMax").beginArray();
    for (const int k : lauf.stand().kandidatMax) {
        j.value(k);
    }
    j.endArray();
    // The candidates' names for screen readers, per selector, as the desktop names them.
    j.key("kandidatNamen").beginArray();
    for (std::size_t i = 0; i < lauf.stand().kandidatMax.size(); ++i) {
        // kandidatMax and selektoren are parallel: entry i of both belongs to the same selector,
        // and at() throws if there are fewer selectors than counts. Candidates count from 1, so a
        // count of 3 gives names for 1, 2 and 3, and 0 gives an empty array.
        const int anzahl = lauf.stand().kandidatMax[i];
        const auto ansicht = lauf.daten().selektoren.at(i).ansicht;
        j.beginArray();
        for (int k = 1; k <= anzahl; ++k) {
            j.value(selection::candidateName(ansicht, k, anzahl));
        }
        j.endArray();
    }
    j.endArray();
    // The given pictures' names, per list, as the desktop names them: by their views alone.
    j.key("vorgabeNamen").beginArray();
    const selection::SelectionWindowLayout& layout = selection::windowLayout(lauf.fenster());
    j.value(selection::givenName(layout.given));
    if (!layout.givenSecond.entries.empty()) {
        j.value(selection::givenName(layout.givenSecond));
    }
    j.endArray();
    j.key("gefunden").beginArray();
    for (const bool g : lauf.stand().gefunden) {
        j.value(g);
    }
    j.endArray();
    j.field("koerperMax", lauf.stand().koerperMax);
    j.field("anzahlKoerper", a.anzahlKoerper)
        .field("anzahlVersuche", a.anzahlVersuche)
        .field("gesamtanzahl", a.gesamtanzahl);
    j.key("pfeileAktiv").beginArray();
    for (const bool p : a.pfeileAktiv) {
        j.value(p);
    }
    j.endArray();
    j.field("okAktiv", a.okAktiv).field("weiterAktiv", a.weiterAktiv);
    j.field("fokus", fokusName(a.fokus));
    j.endObject();
}

std::string anzeigeText(const Auswahllauf& lauf) {
    Json j;
    schreibeAnzeige(j, lauf);
    return j.text();
}

// Pictures, texts and buttons are keyed by the quiz core's name tables, matched by position, so
// the tables and the window's arrays must keep the same order. An empty picture slot is written as
// null, not left out.
void schreibeQuizfenster(Json& j, const quiz::WindowState& w) {
    j.beginObject();
    j.key("bilder").beginObject();
    for (std::size_t i = 0; i < w.pictures.size(); ++i) {
        j.key(quiz::kImageNames[i]);
        if (const auto& bild = w.pictures[i]) {
            j.beginObject()
                .field("satz", std::string(1, namen(bild->set).buchstabe))
                .field("nummer", bild->number)
                .endObject();
        } else {
            j.null();
        }
    }
    j.endObject();
    j.key("texte").beginObject();
    for (std::size_t i = 0; i < w.texts.size(); ++i) {
        j.field(quiz::kPanelNames[i], w.texts[i]);
    }
    j.endObject();
    j.key("knoepfe").beginObject();
    for (std::size_t i = 0; i < w.buttons.size(); ++i) {
        j.key(quiz::kButtonNames[i]).beginObject();
        j.field("sichtbar", w.buttons[i].visible).field("aktiv", w.buttons[i].enabled).endObject();
    }
    j.endObject();
    // Each picture's name for screen readers, as the desktop names it.
    j.key("namen").beginObject();
    for (std::size_t i = 0; i < w.pictures.size(); ++i) {
        j.field(quiz::kImageNames[i], quiz::pictureName(static_cast<quiz::Image>(i), w));
    }
    j.endObject();
    j.field("art", w.layoutArt);
    j.endObject();
}

void schreibeSchritt(Json& j, const AuswertungSchritt& s) {
    j.beginObject()
        .field("gauRichtig", s.gauRichtig)
        .field("gauFalsch", s.gauFalsch)
        .field("lblPRichtig", s.lblPRichtig)
        .field("lblPFalsch", s.lblPFalsch)
        .endObject();
}

AuswahlFenster fensterNamens(const std::string& klasse) {
    if (const std::optional<AuswahlFenster> f = auswahlFensterNamens(klasse)) {
        return *f;
    }
    throw std::invalid_argument("kein Auswahlfenster " + klasse);
}

} // namespace

// The quiz's window as the browser sees it: the quiz keeps the controls' state itself, so only
// the modal calls are recorded, each with a copy of the window behind it.
class WebSitzung::QuizAufzeichnung final : public quiz::QuizView {
public:
    void showPicture(quiz::Image, quiz::Picture) override {}
    void setText(quiz::Panel, std::string_view) override {}
    void setButton(quiz::Button, bool, bool) override {}
    void applyLayout(const quiz::KindLayout&) override {}
    // Returns at once instead of waiting for the user, so the quiz may go on changing its window
    // before the page shows the text; the copy keeps the window as it was at the call. Until the
    // constructor has set the quiz pointer, an empty state is recorded.
    void message(std::string_view text) override {
        ereignisse.push_back({std::string(text), quiz ? quiz->window() : quiz::WindowState{}});
    }
    void showEvaluation() override {
        ereignisse.push_back({{}, quiz ? quiz->window() : quiz::WindowState{}});
    }

    struct Ereignis {
        std::string meldung; // empty: the evaluation dialog
        quiz::WindowState fenster;
    };
    std::vector<Ereignis> ereignisse;
    const quiz::Quiz* quiz = nullptr;
};

WebSitzung::WebSitzung(int program) : program_(static_cast<ProgramId>(program)) {
    if (program < 1 || program > 4) {
        throw std::invalid_argument("Programm 1 bis 4");
    }
    // The view comes first because the quiz is constructed on it, and the pointer back can only be
    // set once the quiz exists. For the other programs both stay null.
    if (program_ == ProgramId::Kavento2) {
        quizAnsicht_ = std::make_unique<QuizAufzeichnung>();
        quiz_ = std::make_unique<quiz::Quiz>(state_, *quizAnsicht_);
        quizAnsicht_->quiz = quiz_.get();
    }
}

// Defaulted here, after QuizAufzeichnung is defined, because deleting the view through its smart
// pointer needs the complete type.
WebSitzung::~WebSitzung() = default;

void WebSitzung::seed(std::uint32_t seed) {
    state_.random.seed(seed);
}

// Returns the seed it used, so that handing the same number to seed() later repeats the same
// draws.
std::uint32_t WebSitzung::seedAusUhr() {
    const std::uint32_t seed = SeedSource().next();
    state_.random.seed(seed);
    return seed;
}

// Only stores the values. A selection window takes leicht over in auswahlOeffnen(), so an open one
// keeps its mode until it is opened again, whereas auswahlWarumFalsch() reads the value set now.
void WebSitzung::setzeModus(bool leicht, int aufgabenart) {
    state_.leicht = leicht;
    state_.aufgabenart = aufgabenart;
}

// Makes the run on the first call for a window and returns that same run from then on, so its
// progress outlasts a single call. Each run is made with the session's own uebungsstand and
// random, not with a set of its own.
Auswahllauf& WebSitzung::lauf(const std::string& klasse) {
    auto& lauf = laeufe_[klasse];
    if (!lauf) {
        lauf = std::make_unique<Auswahllauf>(fensterNamens(klasse), state_.uebungsstand, state_.random);
    }
    return *lauf;
}

const Auswahllauf& WebSitzung::lauf(const std::string& klasse) const {
    const auto it = laeufe_.find(klasse);
    if (it == laeufe_.end()) {
        throw std::invalid_argument(klasse + " ist nicht geöffnet");
    }
    return *it->second;
}

std::string WebSitzung::auswahlOeffnen(const std::string& klasse) {
    Auswahllauf& l = lauf(klasse);
    l.setUp(state_.leicht);
    return anzeigeText(l);
}

std::string WebSitzung::auswahlSchritt(const std::string& klasse, int selektor, bool vorwaerts) {
    Auswahllauf& l = lauf(klasse);
    const auto& selektoren = l.daten().selektoren;
    // Checked first, since operator[] below does not check. The run steps by view and not by
    // index, so the index is then turned into the selector's view.
    if (selektor < 0 || static_cast<std::size_t>(selektor) >= selektoren.size()) {
        throw std::out_of_range("kein solcher Selektor");
    }
    const Riss ansicht = selektoren[static_cast<std::size_t>(selektor)].ansicht;
    if (vorwaerts) {
        l.stepForward(ansicht);
    } else {
        l.stepBack(ansicht);
    }
    return anzeigeText(l);
}

std::string WebSitzung::auswahlPruefen(const std::string& klasse) {
    Auswahllauf& l = lauf(klasse);
    Json j;
    j.beginObject();
    bool gemeldet = false;
    // check() calls back while it is still running, so the display inside meldung is the one
    // behind the message, and the display written at the end is the one after the check has
    // finished.
    const bool richtig = l.check([&](const selection::Meldung& m) {
        gemeldet = true;
        j.key("meldung").beginObject();
        j.field("art", m.art == selection::Meldungsart::Information ? "Information" : "Fehler");
        j.field("text", m.text);
        j.key("anzeige");
        schreibeAnzeige(j, l);
        j.endObject();
    });
    if (!gemeldet) {
        j.key("meldung").null();
    }
    j.field("richtig", richtig);
    j.key("anzeige");
    schreibeAnzeige(j, l);
    j.endObject();
    return j.text();
}

std::string WebSitzung::auswahlWeiter(const std::string& klasse) {
    Auswahllauf& l = lauf(klasse);
    l.nextBody();
    return anzeigeText(l);
}

std::string WebSitzung::auswahlAnzeige(const std::string& klasse) const {
    return anzeigeText(lauf(klasse));
}

std::string WebSitzung::auswahlQuellen(const std::string& klasse) const {
    const selection::AuswahlDaten& d = lauf(klasse).daten();
    Json j;
    j.beginArray();
    for (const selection::SelektorDaten& s : d.selektoren) {
        j.beginArray();
        for (const int k : selection::kandidatenQuellen(s, d.koerperMax)) {
            j.value(k);
        }
        j.endArray();
    }
    j.endArray();
    return j.text();
}

// Returns the dialogs recorded since the last result, in the order they were called for, and then
// the window as it is now.
std::string WebSitzung::quizErgebnis() {
    Json j;
    j.beginObject();
    j.key("ereignisse").beginArray();
    for (const auto& e : quizAnsicht_->ereignisse) {
        j.beginObject();
        if (e.meldung.empty()) {
            j.field("art", "auswertung");
        } else {
            j.field("art", "meldung").field("text", e.meldung);
        }
        j.key("fenster");
        schreibeQuizfenster(j, e.fenster);
        j.endObject();
    }
    j.endArray();
    // Emptied once written, so that the next result does not report the same dialogs again.
    quizAnsicht_->ereignisse.clear();
    j.key("fenster");
    schreibeQuizfenster(j, quiz_->window());
    j.endObject();
    return j.text();
}

std::string WebSitzung::quizAktivieren() {
    if (!quiz_) {
        throw std::logic_error("nur Kavento2 hat das Quiz");
    }
    quizFalsch_.reset();
    quiz_->formActivate();
    return quizErgebnis();
}

std::string WebSitzung::quizAntwort(int knopf) {
    if (knopf < 0 || knopf > 3 || !quiz_) {
        throw std::out_of_range("Antwortknopf 0 bis 3");
    }
    const quiz::Button button = quiz::kAnswerButtons.at(static_cast<std::size_t>(knopf));
    // Both are taken before the click, which can change them. With anzahlRichtig at 4, a press
    // that leaves it at 4 is kept as wrong and one that makes it 5 is not; a press on a button
    // that was not pressable is not kept either.
    const bool pressable = quiz_->window().pressable(button);
    const std::int32_t before = state_.uebungsstand.anzahlRichtig;
    quiz_->btnClick(button);
    // Every right answer scores: a press that scored nothing was wrong.
    quizFalsch_.reset();
    if (pressable && state_.uebungsstand.anzahlRichtig == before) {
        quizFalsch_ = button;
    }
    return quizErgebnis();
}

void WebSitzung::ladeHinweise(const std::string& text) {
    hinweise_ = hinweise::Hinweise::lies(text);
}

namespace {

// The explanation, each mark with where the page finds its picture.
template <typename Ziel>
std::string erklaerungJson(const std::optional<hinweise::Widerlegung>& w, const Ziel& ziel) {
    Json j;
    // Without a refutation the result is the JSON text null, which the page can parse like any
    // other.
    if (!w) {
        j.null();
        return j.text();
    }
    const hinweise::Erklaerung e = hinweise::erklaere(*w);
    j.beginObject().field("satz", e.satz).field("ort", e.ort).field("ansage", e.ansage());
    j.key("marken").beginArray();
    for (std::size_t i = 0; i < e.markierungen.size(); ++i) {
        const hinweise::Markierung& m = e.markierungen[i];
        j.beginObject();
        // ziel adds its own fields to the object just opened, which lets the two callers name the
        // picture's place differently. Mark i belongs to line i of the refutation; at() throws if
        // there are fewer lines than marks.
        ziel(j, w->linien.at(i));
        j.field("x1", m.von.x).field("y1", m.von.y).field("x2", m.bis.x).field("y2", m.bis.y);
        j.endObject();
    }
    j.endArray().endObject();
    return j.text();
}

} // namespace

std::string WebSitzung::auswahlWarumFalsch(const std::string& klasse) const {
    const Auswahllauf& l = lauf(klasse);
    // Nothing about the last check is stored in the session: the explanation is worked out from
    // the run as it now stands and the current leicht.
    return erklaerungJson(selection::widerlegungNachPruefung(l, state_.leicht, hinweise_),
                          [&](Json& j, const hinweise::Linie& linie) {
                              j.field("selektor", selection::selektorDerLinie(l.daten(), linie));
                              j.field("riss",
                                      hinweise::risse({linie.riss})); // "Grundriss", as the page names a view
                          });
}

std::string WebSitzung::quizWarumFalsch() const {
    // An explanation is available only after a wrong answer and until the next answer, activation,
    // task change or closing, which clear quizFalsch_. The window read below is the one the press
    // left behind.
    if (!quiz_ || !quizFalsch_) {
        return "null";
    }
    const int art = quiz_->art();
    const quiz::Button button = *quizFalsch_;
    return erklaerungJson(
        quiz::widerlegungDerAntwort(quiz_->window(), art, button, hinweise_),
        [&](Json& j, const hinweise::Linie& linie) {
            const std::optional<quiz::Image> image = quiz::bildDerLinie(quiz_->window(), art, button, linie);
            // A line that belongs to none of the window's pictures gets an empty name; the key is
            // written in either case.
            j.field("bild", image ? std::string(quiz::kImageNames.at(quiz::index(*image))) : std::string());
        });
}

std::string WebSitzung::quizWeiter() {
    // Kept, the remembered button would later be explained against whatever the window shows after
    // this click.
    quizFalsch_.reset();
    quiz_->btnWeiterClick();
    return quizErgebnis();
}

std::string WebSitzung::quizNeu() {
    quizFalsch_.reset();
    quiz_->btnNeuClick();
    return quizErgebnis();
}

std::vector<quiz::Picture> WebSitzung::quizGeloest() const {
    return quiz_ ? quiz::geloesteAufgabe(*quiz_) : std::vector<quiz::Picture>{};
}

// Joins the pictures as letter and number, separated by spaces: G with 3 and A with 5 give "G3
// A5", the form quizKoerper() takes apart again. Without a quiz or a solved task to list, the text
// is empty.
std::string WebSitzung::quizGeloestText() const {
    std::string text;
    for (const quiz::Picture& p : quizGeloest()) {
        text += text.empty() ? "" : " ";
        text += namen(p.set).buchstabe;
        text += std::to_string(p.number);
    }
    return text;
}

std::string WebSitzung::quizSchliessen() {
    quizFalsch_.reset();
    quiz_->formDeactivate();
    return quizErgebnis();
}

bool WebSitzung::schliessenZeigtAuswertung() const {
    // The namespace is needed: inside the class the bare name finds this member and not the free
    // function.
    return kavento::schliessenZeigtAuswertung(state_.uebungsstand);
}

std::string WebSitzung::auswerten() {
    const Auswertung a = auswertungOeffnen(program_, state_);
    Json j;
    j.beginObject();
    j.key("koerperzeile");
    if (a.koerperzeile) {
        j.value(*a.koerperzeile);
    } else {
        j.null();
    }
    j.field("pnlRichtig", a.pnlRichtig)
        .field("pnlFalsch", a.pnlFalsch)
        .field("richtig", a.richtig)
        .field("falsch", a.falsch)
        .field("prozentRichtig", a.prozentRichtig);
    // Taken from the program's variant, not from the evaluation just opened like the fields around
    // it.
    j.field("panelsVorAnimation", auswertungVariante(program_).panelsVorAnimation);
    j.key("schritte").beginArray();
    for (const AuswertungSchritt& s : a.schritte) {
        schreibeSchritt(j, s);
    }
    j.endArray();
    j.key("ende");
    schreibeSchritt(j, a.ende);
    j.endObject();
    return j.text();
}

void WebSitzung::auswertungBeendet() {
    kavento::auswertungBeendet(program_, state_.uebungsstand);
}

std::string WebSitzung::uebungsstand() const {
    const Uebungsstand& u = state_.uebungsstand;
    Json j;
    j.beginObject()
        .field("anzahlKoerper", u.anzahlKoerper)
        .field("anzahlVersuche", u.anzahlVersuche)
        .field("gesamtanzahl", u.gesamtanzahl)
        .field("anzahlRichtig", u.anzahlRichtig)
        .field("prozentRichtig", u.prozentRichtig)
        .field("auswertungGezeigt", u.auswertungGezeigt)
        .field("zuege", static_cast<std::int64_t>(state_.random.drawsMade()))
        .endObject();
    return j.text();
}

std::string seedAusText(const std::string& text) {
    const std::optional<std::uint32_t> seed = parseSeed(text);
    Json j;
    j.beginObject();
    j.field("gueltig", seed.has_value());
    if (seed) {
        // The cast picks the 64-bit overload: an unsigned 32-bit value would be ambiguous between
        // the writer's number overloads, and the wider type holds every seed up to 4294967295.
        // Without a valid seed the key is left out.
        j.field("seed", static_cast<std::int64_t>(*seed));
    }
    j.endObject();
    return j.text();
}

std::string exportZiel(const std::string& pfad) {
    const ExportTarget t = exportTarget(pfad);
    Json j;
    j.beginObject()
        .field("ordner", t.folder)
        .field("dateiname", t.fileName)
        .field("hatNamen", t.hasName)
        .field("wieGetippt", t.asTyped);
    j.key("keinName");
    // keinName holds a message only if the path has no file name and is null otherwise, while
    // nichtErstellt is written in both cases.
    if (t.hasName) {
        j.null();
    } else {
        j.value(keinNameMeldung(t));
    }
    j.field("nichtErstellt", nichtErstelltMeldung(t));
    j.endObject();
    return j.text();
}

} // namespace kavento::web
