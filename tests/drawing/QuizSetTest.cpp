// SPDX-License-Identifier: GPL-3.0-or-later
// The Kavento2 catalogue against the quiz task tables the quiz window uses: in every task the
// given pictures and the right candidate are views of one body, and no wrong candidate is a view
// of a body that has the given views. "A view of a body" is decided on the rendered pixels, so a
// body counts wherever its drawing equals a picture, whichever numbers it gives.
#include "catalogue/Catalogue.h"
#include "quiz/core/Aufgaben.h"
#include "solid/CatalogueRendering.h"
#include "solid/Model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace kavento::drawing;
using kavento::PictureSet;
using kavento::quiz::Cell;

namespace {

constexpr auto kSets = kavento::kPictureSets;

std::string pictureName(PictureSet set, int number) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", number);
    return kavento::namen(set).bildname + std::string(digits);
}

// Every body with each of its three views, and every picture of the three sets.
struct QuizSet {
    struct BodyViews {
        int number = 0;
        std::map<PictureSet, Bitmap> views;
    };
    std::vector<BodyViews> bodies;
    std::map<std::string, Bitmap> pictures; // by name; only the ones some body gives

    explicit QuizSet(const Catalogue& catalogue) {
        for (RenderedPicture& p : renderCatalogue(catalogue)) {
            pictures.emplace(p.name, std::move(p.bitmap));
        }
        for (const Body& body : catalogue.bodies) {
            const Model model(catalogue, body);
            BodyViews views{body.number, {}};
            for (const PictureSet set : kSets) {
                views.views.emplace(set, model.picture(spec(catalogue, set)));
            }
            bodies.push_back(std::move(views));
        }
    }

    static const PictureSpec& spec(const Catalogue& catalogue, PictureSet set) {
        const auto it =
            std::find_if(catalogue.pictures.begin(), catalogue.pictures.end(), [&](const PictureSpec& p) {
                return p.prefix == std::string(kavento::namen(set).bildname);
            });
        if (it == catalogue.pictures.end()) {
            throw std::runtime_error("no picture set " + std::string(kavento::namen(set).bildname));
        }
        return *it;
    }

    // Does the body draw this picture in its view of the set?
    [[nodiscard]] bool shows(const BodyViews& body, PictureSet set, int number) const {
        const auto it = pictures.find(pictureName(set, number));
        return it != pictures.end() && body.views.at(set) == it->second;
    }
};

struct Given {
    PictureSet set;
    int number;
};

std::string describe(const std::vector<Given>& given) {
    std::string text;
    for (const Given& g : given) {
        text += (text.empty() ? "" : " and ") + pictureName(g.set, g.number);
    }
    return text;
}

// One task: the given pictures, the right answer and the wrong ones, each answer one or two
// pictures (a kind-1 pair).
struct Task {
    std::string where; // "Aufgaben2 row 5"
    std::vector<Given> given;
    std::vector<Given> right;
    std::vector<std::vector<Given>> wrong;
};

std::vector<Task> tasksOfTheTables() {
    using namespace kavento::quiz;
    std::vector<Task> tasks;
    auto set = [](Cell c) { return kavento::quiz::setOf(c); };
    for (int art = 1; art <= kArten; ++art) {
        const TableShape& shape = tableShape(art);
        for (int n = 1; n <= kAufgabenProDurchgang; ++n) {
            const auto row = aufgabenZeile(art, n);
            auto cell = [&](int column) {
                return Given{set(shape.content.at(std::size_t(column) - 1)), row[std::size_t(column) - 1]};
            };
            Task task{"Aufgaben" + std::to_string(art) + " row " + std::to_string(n), {}, {}, {}};
            if (art == 1) {
                task.given = {cell(1)};
                const int rightPair = row[1];
                for (int pair = 1; pair <= 2; ++pair) {
                    std::vector<Given> answer{cell(2 + pair), cell(4 + pair)};
                    (pair == rightPair ? task.right : task.wrong.emplace_back()) = answer;
                }
            } else {
                for (int column = 1; column < shape.rightColumn; ++column) {
                    task.given.push_back(cell(column));
                }
                task.right = {cell(shape.rightColumn)};
                for (int column = shape.firstCandidateColumn; column < shape.firstCandidateColumn + 4;
                     ++column) {
                    if (row[std::size_t(column) - 1] != row[std::size_t(shape.rightColumn) - 1]) {
                        task.wrong.push_back({cell(column)});
                    }
                }
            }
            tasks.push_back(std::move(task));
        }
    }
    return tasks;
}

// What the set breaks of the tables, one message per fault, naming tasks, bodies and pictures.
std::vector<std::string> tableViolations(const QuizSet& quiz) {
    std::vector<std::string> faults;
    auto showsAll = [&](const QuizSet::BodyViews& body, const std::vector<Given>& pictures) {
        return std::all_of(pictures.begin(), pictures.end(),
                           [&](const Given& g) { return quiz.shows(body, g.set, g.number); });
    };
    for (const Task& task : tasksOfTheTables()) {
        bool rightFound = false;
        for (const QuizSet::BodyViews& body : quiz.bodies) {
            if (!showsAll(body, task.given)) {
                continue;
            }
            rightFound = rightFound || showsAll(body, task.right);
            for (const std::vector<Given>& wrong : task.wrong) {
                if (showsAll(body, wrong)) {
                    faults.push_back(task.where + ": wrong answer " + describe(wrong) + " fits body " +
                                     std::to_string(body.number) + ", which has the given " +
                                     describe(task.given));
                }
            }
        }
        if (!rightFound) {
            std::string givers;
            for (const QuizSet::BodyViews& body : quiz.bodies) {
                if (showsAll(body, task.given)) {
                    givers += " " + std::to_string(body.number);
                }
            }
            faults.push_back(task.where + ": no body has " + describe(task.given) + " and the right " +
                             describe(task.right) +
                             " (bodies with the given views:" + (givers.empty() ? " none" : givers) + ")");
        }
    }
    return faults;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

class QuizSetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        catalogue_ = new Catalogue(readCatalogue(KAVENTO_CATALOGUE_DIR "/kavento2.kat"));
        quiz_ = new QuizSet(*catalogue_);
    }
    static void TearDownTestSuite() {
        delete quiz_;
        delete catalogue_;
    }

    static Catalogue* catalogue_;
    static QuizSet* quiz_;
};

Catalogue* QuizSetTest::catalogue_ = nullptr;
QuizSet* QuizSetTest::quiz_ = nullptr;

} // namespace

TEST_F(QuizSetTest, EverySetIsCompleteInItsSizeAndEveryPictureIsADrawing) {
    for (const PictureSet set : kSets) {
        const kavento::quiz::SetSpec size = kavento::quiz::setSpec(set);
        for (int k = 1; k <= size.count; ++k) {
            const std::string name = pictureName(set, k);
            ASSERT_TRUE(quiz_->pictures.contains(name)) << name;
            const Bitmap& picture = quiz_->pictures.at(name);
            EXPECT_EQ(picture.width(), size.width) << name;
            EXPECT_EQ(picture.height(), size.height) << name;
            EXPECT_GT(picture.blackCount(), 0) << name;
        }
        EXPECT_FALSE(quiz_->pictures.contains(pictureName(set, size.count + 1)));
    }
}

TEST_F(QuizSetTest, DifferentNumbersAreDifferentDrawings) {
    // Equal drawings under two numbers would turn a wrong candidate into a copy of the right one.
    for (const PictureSet set : kSets) {
        const int count = kavento::quiz::setSpec(set).count;
        for (int i = 1; i <= count; ++i) {
            for (int j = i + 1; j <= count; ++j) {
                EXPECT_NE(quiz_->pictures.at(pictureName(set, i)), quiz_->pictures.at(pictureName(set, j)))
                    << pictureName(set, i) << " and " << pictureName(set, j) << " are the same drawing";
            }
        }
    }
}

TEST_F(QuizSetTest, ABodyGivesExactlyTheDrawingsItsViewsAre) {
    // The shared pictures (G01 of four bodies, A07 of two, ...) are byte-identical for each giver.
    for (const Body& body : catalogue_->bodies) {
        const auto& views = quiz_->bodies.at(std::size_t(body.number) - 1);
        for (const auto& [prefix, number] : body.gives) {
            const PictureSet set = prefix == "imgG"   ? PictureSet::G
                                   : prefix == "imgA" ? PictureSet::A
                                                      : PictureSet::S;
            EXPECT_TRUE(quiz_->shows(views, set, number))
                << "body " << body.number << " and " << prefix << number;
        }
    }
}

TEST_F(QuizSetTest, EveryTaskOfTheFourTablesHoldsForTheDrawings) {
    const std::vector<std::string> faults = tableViolations(*quiz_);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST_F(QuizSetTest, ABrokenCatalogueIsReportedByTaskBodyAndPicture) {
    // Bodies 1 and 2 swap their Schrägrisse: S01 now belongs to the body with G02 and A02.
    Catalogue broken = *catalogue_;
    std::swap(broken.bodies[0].gives.at("imgS"), broken.bodies[1].gives.at("imgS"));
    const std::vector<std::string> faults = tableViolations(QuizSet(broken));
    const std::string text = joined(faults);
    EXPECT_NE(
        text.find("Aufgaben1 row 1: wrong answer imgG02 and imgA02 fits body 2, which has the given imgS01"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find("Aufgaben1 row 1: no body has imgS01 and the right imgG01 and imgA01 (bodies with the "
                  "given views: 2)"),
        std::string::npos)
        << text;
}
