// SPDX-License-Identifier: GPL-3.0-or-later
// Second solutions, the search's own cases: it finds members of one and of two cuts that draw a
// wrong candidate, and finds nothing where no member does.
#include "search/Crossings.h"
#include "search/Pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kavento::drawing;
using namespace kavento::drawing::search;
using namespace kavento::drawing::search::testing;

namespace {

// A catalogue of one body, with the quiz's picture lines.
const char* const kQuizPictures = R"(program Test
sheet test
scale 10
space 10 8 10
bodies 1
picture grundriss imgG 103 81 1 0
picture aufriss imgA 103 110 1 105
picture frontalriss imgS 131 138 29 133
)";

// The task of a catalogue of one body: given some of its views, a wrong candidate its other view.
Result searchForTheBody(const std::string& body, std::vector<std::string> given, const std::string& wrong) {
    const Catalogue catalogue = parseCatalogue(std::string(kQuizPictures) + body, "test.kat");
    const Pictures pictures(catalogue);
    Task task{"the test task", &catalogue, {}, {Selector{}}};
    for (const std::string& prefix : given) {
        task.given.push_back(pictures.at(pictures.spec(prefix), 1));
    }
    task.selectors[0].options.push_back(single(pictures.at(pictures.spec(wrong), 1), false));
    return searchSecondSolutions(task);
}

} // namespace

// The search finds what it is meant to find: members built from one cut and from two, each
// drawn through the engine and offered as the wrong candidate of a task that gives its views.
TEST(SecondSolutionSearch, FindsASolidOfOneOrTwoCutsThatDrawsAWrongCandidate) {
    struct Case {
        const char* what;
        const char* body;
        std::vector<std::string> given;
        const char* wrong;
    };
    const std::vector<Case> cases{
        {"a 10 x 8 x 9 block whose left 4 units ramp from the front top to the back floor",
         "body 1 Rampe links\n  solid box 0 0 0 10 8 9\n  cut prismx -1 4  0 9  8 0  9 0  9 10  0 10\nend\n",
         {"imgG"},
         "imgA"},
        {"a saddle roof along the depth, two cuts",
         "body 1 Satteldach\n  solid box 0 0 0 10 8 10\n  cut plane 0 0 6  -0.8 0 1\n  cut plane 10 0 6  0.8 "
         "0 1\nend\n",
         {"imgG", "imgA"},
         "imgS"},
        {"a step at the front top and a chamfer at the back left edge",
         "body 1 Stufe und Fase\n  solid box 0 0 0 10 8 10\n  cut box -1 -1 6 12 4 5\n"
         "  cut prismz -1 11  -1 5  3 9  -1 9\nend\n",
         {"imgG", "imgA"},
         "imgS"},
    };
    for (const Case& c : cases) {
        const Result result = searchForTheBody(c.body, c.given, c.wrong);
        ASSERT_FALSE(result.hits.empty()) << c.what;
        EXPECT_NE(
            describe(result.hits.front()).find(std::string("the test task: the wrong ") + c.wrong + "01"),
            std::string::npos)
            << describe(result.hits.front());
    }
}

TEST(SecondSolutionSearch, ADistractorNoSolidOfTheFamilyExplainsIsNoHit) {
    // A block whose Aufriss shows a dashed line at x = 4, offered as the Aufriss of a plain block:
    // nothing removed from the plain block draws that line.
    const Catalogue plain = parseCatalogue(
        std::string(kQuizPictures) + "body 1 Quader\n  solid box 0 0 0 10 8 9\nend\n", "plain.kat");
    const Catalogue lined =
        parseCatalogue(std::string(kQuizPictures) +
                           "body 1 Winkel\n  solid prismz 0 9  0 0  10 0  10 8  4 8  4 4  0 4\nend\n",
                       "lined.kat");
    const Pictures plainPictures(plain);
    const Pictures linedPictures(lined);
    Task task{"the test task", &plain, {plainPictures.at(plainPictures.spec("imgG"), 1)}, {Selector{}}};
    task.selectors[0].options.push_back(single(linedPictures.at(linedPictures.spec("imgA"), 1), false));
    const Result result = searchSecondSolutions(task);
    EXPECT_TRUE(result.hits.empty()) << describe(result.hits.front());
    EXPECT_GT(result.statistics.familySize, 1000000);
}

TEST(SecondSolutionSearch, MembersCountAsDrawingAlikeOnlyWhenTheyCrossTheSameFacesAtEverySample) {
    // Two members are rendered once only when their keys match: every pair of series of crossings
    // below differs at some sample, however the runs fall.
    using Series = std::vector<std::vector<int>>;
    const auto key = [](const Series& series) {
        CrossingsKey k;
        for (const std::vector<int>& planes : series) {
            k.add(planes);
        }
        return k.take();
    };
    const Series differing[][2] = {
        {{{1, 2}, {1, 2}, {3}}, {{1, 2}, {1, 2, 3}}},        // a plane moves between samples
        {{{1}, {2}}, {{1, 2}}},                              // two samples are not one
        {{{}, {1}}, {{1}, {}}},                              // the same samples, in another order
        {{{}, {}, {1}}, {{}, {1}, {1}}},                     // the runs end elsewhere
        {{{4, 5}, {4, 5}}, {{4, 5}, {4, 5}, {4, 5}}},        // one sample more
        {{{2147483647, 0}}, {{2147483647}, {0}}},            // large plane numbers
        {{{0, 1}, {0, 1}, {0, 1}}, {{0, 1}, {3, 0, 1}, {}}}, // a run length read as a plane
    };
    for (const auto& pair : differing) {
        EXPECT_NE(key(pair[0]), key(pair[1]));
    }
    const Series same{{1, 2}, {1, 2}, {}, {7, 3, 7}};
    EXPECT_EQ(key(same), key(same));
    // A key taken starts the next one afresh.
    CrossingsKey k;
    k.add({1});
    (void)k.take();
    k.add({2});
    EXPECT_EQ(k.take(), key({{2}}));
}
