// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader can read in every exercise window, desktop and browser alike, must never
// tell the answer: every name and description stays the same whichever body or task is on
// display, and the browser's names are the desktop's.
#include "Descriptions.h"
#include "Program.h"
#include "QuizWindow.h"
#include "RecordingPlatform.h"
#include "SelectionWindow.h"
#include "SelectorAnsicht.h"
#include "WebSitzung.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kavento {
namespace {

using selection::SelectionWindow;

// Every name and description of the window's accessible tree, by the path of object names.
using Readout = std::map<QString, QString>;

void readTree(QAccessibleInterface* node, const QString& path, Readout& out) {
    if (node == nullptr) {
        return;
    }
    const QString here =
        path + QLatin1Char('/') + (node->object() ? node->object()->objectName() : QString());
    out[here + QStringLiteral(":name")] = node->text(QAccessible::Name);
    out[here + QStringLiteral(":description")] = node->text(QAccessible::Description);
    for (int i = 0; i < node->childCount(); ++i) {
        readTree(node->child(i), here + QLatin1Char('#') + QString::number(i), out);
    }
}

Readout readWindow(QWidget* window) {
    Readout out;
    readTree(QAccessible::queryAccessibleInterface(window), {}, out);
    return out;
}

// What follows the pupil's own progress, not the task: the counters, the task number, the
// points, and the selector, named by the candidate the pupil stepped to.
bool followsProgress(const QString& path) {
    static const QRegularExpression progress(QStringLiteral(
        "/(lblAnzahlKoerper|lblAnzahlVersuche|lblGesamtanzahl|pnlAufgabe|pnlRichtig|sel\\w+):"));
    return progress.match(path).hasMatch();
}

// No text names a body, and none counts a candidate past its list's end.
void expectNothingTells(const Readout& readout) {
    static const QRegularExpression body(QStringLiteral("Körper \\d"));
    static const QRegularExpression place(QStringLiteral("Kandidat (\\d+) von (\\d+)"));
    for (const auto& [path, text] : readout) {
        EXPECT_FALSE(body.match(text).hasMatch()) << path.toStdString() << ": " << text.toStdString();
        const auto m = place.match(text);
        if (m.hasMatch()) {
            EXPECT_LE(m.captured(1).toInt(), m.captured(2).toInt()) << path.toStdString();
        }
    }
}

Readout withoutProgress(Readout readout) {
    std::erase_if(readout, [](const auto& entry) { return followsProgress(entry.first); });
    return readout;
}

// What every body or task must read alike: the first readout is kept, each later one compared.
void expectReadsAsFirst(QWidget* window, std::optional<Readout>& first) {
    const Readout readout = readWindow(window);
    expectNothingTells(readout);
    if (!first) {
        first = withoutProgress(readout);
    } else {
        EXPECT_EQ(withoutProgress(readout), *first);
    }
}

struct ProgramCase {
    const ProgramDescription& (*description)();
    int number;
};

const std::vector<ProgramCase>& programs() {
    static const std::vector<ProgramCase> cases{{kavento1Description, 1},
                                                {kavento2Description, 2},
                                                {kavento3Description, 3},
                                                {kavento4Description, 4}};
    return cases;
}

constexpr std::array kSelectionWindows{AuswahlFenster::KV1Fr, AuswahlFenster::KV1Gr, AuswahlFenster::KV2FL,
                                       AuswahlFenster::KV2FS, AuswahlFenster::KV2GL, AuswahlFenster::KV2GS,
                                       AuswahlFenster::KV3FL, AuswahlFenster::KV3FS, AuswahlFenster::KV3GL,
                                       AuswahlFenster::KV3GS};

// The body a window shows: the one given entry that is visible.
int shownBody(const SelectionWindow& window) {
    const auto& given = window.layoutData().given.entries;
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (window.findChild<QLabel*>(QString::fromStdString(given[i].name))->isVisible()) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

QJsonObject json(const std::string& text) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// Each selection window of each program, at both difficulties, on three bodies in turn (each
// solved, then "Weiter"): the same names on every body, whichever candidate is right, and the
// browser's session names every picture as the desktop does.
TEST(AccessibleNames, SelectionWindowsTellNoAnswerAndTheBrowserSaysTheSame) {
    int windowsSeen = 0;
    for (const ProgramCase& p : programs()) {
        for (const WindowId id : kSelectionWindows) {
            for (const bool leicht : {true, false}) {
                testing::RecordingPlatform platform;
                Program program(p.description(), SeedSource(17u), platform.platform());
                auto* window = program.context().window<SelectionWindow>(id);
                if (window == nullptr) {
                    continue;
                }
                ++windowsSeen;
                program.context().state.leicht = leicht;
                window->show();
                const auto& layout = window->layoutData();
                const std::string klasse = layout.className;
                web::WebSitzung sitzung(p.number);
                sitzung.seed(17u);
                sitzung.setzeModus(leicht, 1);
                QJsonObject anzeige = json(sitzung.auswahlOeffnen(klasse));
                const auto& daten = window->lauf().daten();
                std::optional<Readout> first;
                std::set<std::vector<int>> rightAnswers;
                for (int body = 0; body < 3; ++body) {
                    SCOPED_TRACE(klasse + (leicht ? " leicht" : " schwer") + " body " +
                                 std::to_string(shownBody(*window)));
                    expectReadsAsFirst(window, first);
                    std::vector<const selection::PictureListSpec*> given{&layout.given};
                    if (!layout.givenSecond.entries.empty()) {
                        given.push_back(&layout.givenSecond);
                    }
                    const QJsonArray vorgabeNamen = anzeige[QStringLiteral("vorgabeNamen")].toArray();
                    ASSERT_EQ(vorgabeNamen.size(), static_cast<qsizetype>(given.size()));
                    for (std::size_t l = 0; l < given.size(); ++l) {
                        for (const auto& entry : given[l]->entries) {
                            EXPECT_EQ(window->findChild<QLabel*>(QString::fromStdString(entry.name))
                                          ->accessibleName(),
                                      vorgabeNamen[static_cast<qsizetype>(l)].toString());
                        }
                    }
                    // The session counts its selectors in the run's order; the pictures are found by view.
                    const QJsonArray kandidatNamen = anzeige[QStringLiteral("kandidatNamen")].toArray();
                    ASSERT_EQ(kandidatNamen.size(), static_cast<qsizetype>(daten.selektoren.size()));
                    std::vector<int> right;
                    for (std::size_t s = 0; s < daten.selektoren.size(); ++s) {
                        const Riss ansicht = daten.selektoren[s].ansicht;
                        const auto list = std::find_if(
                            layout.candidates.begin(), layout.candidates.end(),
                            [&](const selection::PictureListSpec& c) { return c.view == ansicht; });
                        ASSERT_NE(list, layout.candidates.end());
                        const QJsonArray namen = kandidatNamen[static_cast<qsizetype>(s)].toArray();
                        for (qsizetype k = 0; k < namen.size(); ++k) {
                            EXPECT_EQ(window
                                          ->findChild<QLabel*>(QString::fromStdString(
                                              list->entries.at(static_cast<std::size_t>(k)).name))
                                          ->accessibleName(),
                                      namen[k].toString());
                        }
                        // Solve this selector in both: step forward to the right candidate.
                        const int target = daten.selektoren[s].richtigFuer(shownBody(*window));
                        right.push_back(target);
                        auto* forward = window->findChild<QToolButton*>(QString::fromStdString(
                            layout.arrows.at(static_cast<std::size_t>(list - layout.candidates.begin()))
                                .rightName));
                        for (int guard = 0; window->lauf().kandidat(ansicht) != target && guard < 40;
                             ++guard) {
                            QTest::mouseClick(forward, Qt::LeftButton);
                            anzeige = json(sitzung.auswahlSchritt(klasse, static_cast<int>(s), true));
                        }
                    }
                    rightAnswers.insert(right);
                    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnOk")),
                                      Qt::LeftButton);
                    sitzung.auswahlPruefen(klasse);
                    auto* weiter = window->findChild<QPushButton*>(QStringLiteral("btnWeiter"));
                    ASSERT_TRUE(weiter->isEnabled());
                    QTest::mouseClick(weiter, Qt::LeftButton);
                    anzeige = json(sitzung.auswahlWeiter(klasse));
                }
                EXPECT_GE(rightAnswers.size(), 2u) << "the bodies should have other right candidates";
            }
        }
    }
    EXPECT_EQ(windowsSeen, 20); // ten windows, two difficulties
}

// The given views are named by their views alone, a combined picture by all it holds.
TEST(AccessibleNames, GivenPicturesSayTheirViews) {
    struct Case {
        const ProgramDescription& (*description)();
        WindowId id;
        const char* entry;
        const char* name;
    };
    for (const Case& c :
         {Case{kavento1Description, AuswahlFenster::KV1Fr, "imgAr19", "Aufriss"},
          Case{kavento1Description, AuswahlFenster::KV1Fr, "imgGr19", "Grundriss"},
          Case{kavento3Description, AuswahlFenster::KV2FL, "BL10", "Aufriss, Kreuzriss und Grundriss"},
          Case{kavento4Description, AuswahlFenster::KV3FL, "BL10", "Aufriss und Grundriss"},
          Case{kavento3Description, AuswahlFenster::KV2GL, "BL10", "Frontalriss"}}) {
        testing::RecordingPlatform platform;
        Program program(c.description(), SeedSource(17u), platform.platform());
        auto* window = program.context().window<SelectionWindow>(c.id);
        ASSERT_NE(window, nullptr) << c.entry;
        window->show();
        EXPECT_EQ(window->findChild<QLabel*>(QString::fromLatin1(c.entry))->accessibleName(),
                  QString::fromUtf8(c.name));
    }
}

// Kavento1's easy run uses 23 of its 28 candidates: the spare ones are never counted past 23.
TEST(AccessibleNames, SpareCandidatesCarryTheirViewAlone) {
    testing::RecordingPlatform platform;
    Program program(kavento1Description(), SeedSource(17u), platform.platform());
    auto* window = program.context().window<SelectionWindow>(AuswahlFenster::KV1Fr);
    program.context().state.leicht = true;
    window->show();
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("imgFr23"))->accessibleName(),
              QStringLiteral("Frontalriss, Kandidat 23 von 23"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("imgFr27"))->accessibleName(),
              QStringLiteral("Frontalriss"));
}

// Every task of a quiz pass of each kind reads the same, whichever answer is right; the answer
// pictures say their view and their answer, and the browser names them alike.
TEST(AccessibleNames, QuizTasksTellNoAnswerAndTheBrowserSaysTheSame) {
    for (int art = 1; art <= 4; ++art) {
        SCOPED_TRACE("Aufgabenart " + std::to_string(art));
        testing::RecordingPlatform platform;
        Program program(kavento2Description(), SeedSource(23u), platform.platform());
        auto* window = program.context().window<quiz::QuizWindow>(WindowId::Risse);
        ASSERT_NE(window, nullptr);
        program.context().state.aufgabenart = art;
        window->show();
        web::WebSitzung sitzung(2);
        sitzung.seed(23u);
        sitzung.setzeModus(true, art);
        QJsonObject fenster = json(sitzung.quizAktivieren())[QStringLiteral("fenster")].toObject();

        std::optional<Readout> first;
        std::set<int> loesungen;
        const auto button = [window](const char* name) {
            return window->findChild<QPushButton*>(QString::fromLatin1(name));
        };
        for (int aufgabe = 1; aufgabe < quiz::kAufgabenProDurchgang; ++aufgabe) {
            SCOPED_TRACE("Aufgabe " + std::to_string(aufgabe));
            if (art == 1) {
                loesungen.insert(window->quiz().stand().loesung); // one try: the first answer ends the task
            }
            expectReadsAsFirst(window, first);
            const QJsonObject namen = fenster[QStringLiteral("namen")].toObject();
            for (const char* image : quiz::kImageNames) {
                EXPECT_EQ(window->findChild<QLabel*>(QString::fromLatin1(image))->accessibleName(),
                          namen[QString::fromLatin1(image)].toString())
                    << image;
            }
            // Answer until right (A, B, ...), then on to the next task, in both.
            for (int b = 0; b < 4 && !button("btnWeiter")->isEnabled(); ++b) {
                if (button(quiz::kButtonNames[static_cast<std::size_t>(b)])->isEnabled()) {
                    QTest::mouseClick(button(quiz::kButtonNames[static_cast<std::size_t>(b)]),
                                      Qt::LeftButton);
                    sitzung.quizAntwort(b);
                    if (art != 1 && button("btnWeiter")->isEnabled()) {
                        loesungen.insert(b);
                    }
                }
            }
            QTest::mouseClick(button("btnWeiter"), Qt::LeftButton);
            fenster = json(sitzung.quizWeiter())[QStringLiteral("fenster")].toObject();
        }
        EXPECT_GE(loesungen.size(), 2u) << "the right answer should move";
    }
    testing::RecordingPlatform platform;
    Program program(kavento2Description(), SeedSource(23u), platform.platform());
    auto* window = program.context().window<quiz::QuizWindow>(WindowId::Risse);
    program.context().state.aufgabenart = 2;
    window->show();
    const auto spoken = [window](const char* name) {
        return window->findChild<QLabel*>(QString::fromLatin1(name))->accessibleName();
    };
    EXPECT_EQ(spoken("imgLO"), QStringLiteral("Aufriss"));
    EXPECT_EQ(spoken("imgLU"), QStringLiteral("Grundriss"));
    EXPECT_EQ(spoken("imgRU1"), QStringLiteral("Frontalriss, Antwort A"));
    EXPECT_EQ(spoken("imgRO2"), QStringLiteral("Frontalriss, Antwort D"));
    program.context().state.aufgabenart = 1;
    window->hide();
    window->show();
    EXPECT_EQ(spoken("imgRO1"), QStringLiteral("Aufriss, Antwort A"));
    EXPECT_EQ(spoken("imgRU1"), QStringLiteral("Grundriss, Antwort A"));
    EXPECT_EQ(spoken("imgRU2"), QStringLiteral("Grundriss, Antwort B"));
}

} // namespace
} // namespace kavento
