// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/WindowPlacement.h"

#include <gtest/gtest.h>

namespace kavento {
namespace {

constexpr ScreenRect kScreen1024{0, 0, 1024, 768};
// A panel of 30 pixels along the top edge.
constexpr ScreenRect kBelowPanel{0, 30, 1024, 738};
constexpr ScreenRect kUnknown{};
// The launcher as drawn under openbox: a 792 x 575 client area (menu bar included) in its frame.
constexpr ScreenSize kLauncher{794, 599};

TEST(WindowPlacement, CentresAndKeepsTheWindowInTheWorkArea) {
    struct Case {
        const char* what;
        ScreenSize outer;
        ScreenRect around;
        ScreenRect workArea;
        ScreenPoint topLeft;
    };
    for (const Case& c : {
             Case{"launcher on the screen", kLauncher, kScreen1024, kScreen1024, {115, 84}},
             // Odd differences round towards the top left, the same for both axes.
             Case{"odd difference", {803, 601}, kScreen1024, kScreen1024, {110, 83}},
             Case{"over the launcher", {798, 624}, {115, 84, 794, 599}, kScreen1024, {113, 72}},
             // Larger than the window it is centred on: half the difference, towards zero.
             Case{"larger than the main window", {103, 105}, {100, 100, 100, 100}, kScreen1024, {99, 98}},
             Case{"pushed in from the right and bottom",
                  {400, 300},
                  {900, 600, 200, 200},
                  kScreen1024,
                  {624, 468}},
             Case{"pushed in from the left and top", {400, 300}, {-100, -100, 200, 200}, kScreen1024, {0, 0}},
             Case{"kept below a panel", {400, 760}, kScreen1024, kBelowPanel, {312, 30}},
             // A 640 x 480 screen: the window goes to the top left, title bar on the screen.
             Case{"larger than the work area", {798, 624}, {0, 0, 640, 480}, {0, 0, 640, 480}, {0, 0}},
             Case{"larger, work area off the origin", {798, 624}, kBelowPanel, {10, 30, 630, 450}, {10, 30}},
             Case{"exactly the work area", {1024, 738}, kScreen1024, kBelowPanel, {0, 30}},
             Case{"work area unknown", {1200, 900}, kScreen1024, kUnknown, {-88, -66}},
         }) {
        const ScreenPoint topLeft = centredTopLeft(c.outer, c.around, c.workArea);
        EXPECT_EQ(topLeft.x, c.topLeft.x) << c.what;
        EXPECT_EQ(topLeft.y, c.topLeft.y) << c.what;
    }
}

TEST(WindowPlacement, FitsOnlyWhenBothSidesFit) {
    struct Case {
        ScreenSize outer;
        ScreenRect workArea;
        bool fits;
    };
    for (const Case& c : {
             Case{kLauncher, kScreen1024, true},
             Case{{1024, 768}, kScreen1024, true},
             Case{{1025, 768}, kScreen1024, false},
             Case{{1024, 769}, kScreen1024, false},
             Case{{1024, 768}, kBelowPanel, false},
             // The exercise windows on a 640 x 480 screen are movable.
             Case{{798, 624}, {0, 0, 640, 480}, false},
             Case{{1200, 900}, kUnknown, true},
             Case{{1200, 900}, {0, 0, 1024, 0}, true},
         }) {
        EXPECT_EQ(fitsWorkArea(c.outer, c.workArea), c.fits)
            << c.outer.width << "x" << c.outer.height << " in " << c.workArea.width << "x"
            << c.workArea.height;
    }
}

TEST(WindowPlacement, ChoosesTheFormThatShowsEveryControl) {
    // An exercise window's client area with its menu bar, and the quiz's.
    constexpr ScreenSize kExercise{792, 572};
    constexpr ScreenSize kQuiz{792, 577};
    constexpr ScreenRect kScreen800{0, 0, 800, 600};
    constexpr ScreenSize kSize800{800, 600};
    constexpr ScreenSize kSize1024{1024, 768};
    // A task bar of 26 pixels along the bottom edge.
    constexpr ScreenRect kAboveTaskBar{0, 0, 800, 574};
    constexpr FrameExtents kThin{1, 24, 1, 1};
    // A dialog's frame, with a lower title bar.
    constexpr FrameExtents kThinDialog{1, 20, 1, 1};
    constexpr FrameExtents kTallTitle{0, 37, 0, 0};
    constexpr FrameExtents kInset{5, 29, 5, 5};
    using enum WindowForm;
    struct Case {
        const char* what;
        ScreenSize client;
        std::optional<FrameExtents> frame;
        ScreenRect workArea;
        ScreenSize screen;
        bool maximised;
        WindowForm form;
    };
    for (const Case& c : {
             Case{"thin frame leaves enough", kExercise, kThin, kScreen800, kSize800, true, Maximised},
             Case{"tall title bar", kExercise, kTallTitle, kScreen800, kSize800, true, FullScreen},
             Case{"inset frame", kExercise, kInset, kScreen800, kSize800, true, FullScreen},
             Case{"above a task bar", kExercise, kThin, kAboveTaskBar, kSize800, true, FullScreen},
             Case{"frame not announced", kExercise, std::nullopt, kScreen800, kSize800, true, FullScreen},
             Case{"exactly the work area", {798, 575}, kThin, kScreen800, kSize800, true, Maximised},
             Case{"one pixel short", {798, 576}, kThin, kScreen800, kSize800, true, FullScreen},
             Case{"quiz in a thin frame", kQuiz, kThinDialog, kScreen800, kSize800, false, AsDesigned},
             Case{"quiz under a tall title bar", kQuiz, kTallTitle, kScreen800, kSize800, false, FullScreen},
             Case{"quiz above a task bar", kQuiz, kThinDialog, kAboveTaskBar, kSize800, false, FullScreen},
             Case{"frame not announced, large screen", kQuiz, std::nullopt, kScreen1024, kSize1024, false,
                  AsDesigned},
             Case{"large screen, tall title bar", kExercise, kTallTitle, kScreen1024, kSize1024, true,
                  Maximised},
             // Too small for the client area even without a frame: movable as it is.
             Case{"screen too small", kQuiz, kThin, {0, 0, 640, 480}, {640, 480}, false, AsDesigned},
             Case{"screen too small, maximised",
                  kExercise,
                  kThin,
                  {0, 0, 640, 480},
                  {640, 480},
                  true,
                  Maximised},
             Case{"work area unknown", kQuiz, kTallTitle, kUnknown, kSize800, false, AsDesigned},
             Case{"screen unknown", kQuiz, kTallTitle, kScreen800, {}, true, Maximised},
         }) {
        EXPECT_EQ(chooseWindowForm(c.client, c.frame, c.workArea, c.screen, c.maximised), c.form) << c.what;
    }
}

TEST(WindowPlacement, OuterSizeAddsEverySideOfTheFrame) {
    EXPECT_EQ(outerSize({792, 575}, {1, 23, 1, 1}), (ScreenSize{794, 599}));
    EXPECT_EQ(outerSize({792, 575}, {}), (ScreenSize{792, 575}));
}

} // namespace
} // namespace kavento
