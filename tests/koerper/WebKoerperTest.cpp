// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition's body: the pose it reports names the core's pose exactly and, redrawn from
// that text, gives the drawing it shows, also in the middle of a turn; a text that is no pose is
// refused.
#include "WebKoerper.h"
#include "Boundary.h"
#include "Turning.h"
#include "catalogue/Catalogue.h"
#include "solid/Model.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kavento;

TEST(WebKoerper, ThePoseItReportsRedrawsExactlyWhatItShows) {
    const drawing::Catalogue c = drawing::readCatalogue(std::string(KAVENTO_CATALOGUE_DIR) + "/kavento2.kat");
    koerper::BoundarySet set;
    set.program = "Kavento2";
    set.scale = c.scale;
    set.views = koerper::catalogueViews(c);
    set.bodies.push_back(drawing::Model(c, c.body(33)).boundary()); // the cylinder
    web::WebKoerper k(koerper::writeBoundaries(set), set.bodies[0].body, "");
    ASSERT_GT(k.anzahlAnsichten(), 0);
    k.zuAnsicht(k.anzahlAnsichten() - 1);
    // The same turn by the core itself: the text names its pose to the last bit.
    koerper::Turning turning(set.views);
    turning.turnTo(set.views.back());
    for (const double step : {0.0, 123.0, 377.0, 250.0}) {
        k.weiter(step);
        turning.advance(step);
        ASSERT_TRUE(k.bewegt());
        const std::string pose = k.pose();
        EXPECT_EQ(web::WebKoerper::poseAus(pose), turning.pose()) << pose;
        k.zeichnen(2);
        const std::vector<std::uint32_t> shown = k.pixel();
        k.zeichnen(2, pose);
        EXPECT_EQ(k.pixel(), shown) << pose;
    }
    for (const char* wrong : {"", "1 2", "1 2 3 4", "1 2 x", "a b c"}) {
        EXPECT_THROW(k.zeichnen(1, wrong), std::invalid_argument) << wrong;
    }
}
