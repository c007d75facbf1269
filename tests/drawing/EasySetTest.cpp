// The Kavento1 easy catalogue against the Normalrisstabelle the Normalriss window uses: views the
// table shares are byte-identical, every other pair of views differs.
#include "catalogue/Catalogue.h"
#include "core/Normalrisstabelle.h"
#include "solid/Model.h"

#include <gtest/gtest.h>

#include <map>

using kavento::selection::kNormalrisstabelleLeicht;
using kavento::selection::Normalriss;
using namespace kavento::drawing;

namespace {

class EasySet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        catalogue_ = new Catalogue(readCatalogue(KAVENTO_CATALOGUE_DIR "/kavento1-leicht.kat"));
        pictures_ = new std::map<std::string, Bitmap>;
        for (RenderedPicture& p : renderCatalogue(*catalogue_)) {
            (*pictures_)[p.name] = std::move(p.bitmap);
        }
    }
    static void TearDownTestSuite() {
        delete pictures_;
        delete catalogue_;
    }

    static const Bitmap& picture(const char* prefix, int body) {
        char name[16];
        std::snprintf(name, sizeof name, "%s%02d", prefix, body);
        return pictures_->at(name);
    }

    static Catalogue* catalogue_;
    static std::map<std::string, Bitmap>* pictures_;
};

Catalogue* EasySet::catalogue_ = nullptr;
std::map<std::string, Bitmap>* EasySet::pictures_ = nullptr;

} // namespace

TEST_F(EasySet, HasTwentyThreeBodiesInTheStoreSizes) {
    ASSERT_EQ(catalogue_->bodyCount, 23);
    ASSERT_EQ(kNormalrisstabelleLeicht.size(), 23u);
    for (int k = 1; k <= 23; ++k) {
        EXPECT_EQ(picture("imgFrL", k).width(), 167);
        EXPECT_EQ(picture("imgFrL", k).height(), 140);
        for (const char* set : {"imgArL", "imgGrL"}) {
            EXPECT_EQ(picture(set, k).width(), 113);
            EXPECT_EQ(picture(set, k).height(), 113);
        }
        EXPECT_GT(picture("imgFrL", k).blackCount(), 0);
    }
}

TEST_F(EasySet, SharedViewsAreIdenticalAndAllOthersDiffer) {
    const auto& table = kNormalrisstabelleLeicht;
    for (int i = 1; i <= 23; ++i) {
        for (int j = i + 1; j <= 23; ++j) {
            const Normalriss& a = table[std::size_t(i) - 1];
            const Normalriss& b = table[std::size_t(j) - 1];
            EXPECT_EQ(picture("imgArL", i) == picture("imgArL", j), a.aufriss == b.aufriss)
                << "Aufriss of bodies " << i << " and " << j;
            EXPECT_EQ(picture("imgGrL", i) == picture("imgGrL", j), a.grundriss == b.grundriss)
                << "Grundriss of bodies " << i << " and " << j;
            EXPECT_NE(picture("imgFrL", i), picture("imgFrL", j))
                << "Frontalriss of bodies " << i << " and " << j;
        }
    }
}

TEST_F(EasySet, EveryBodyStandsOnTheCommonBaseRowAndBackRow) {
    // Aufriss: the lowest black row is the base row 110; Grundriss: the highest is the back row 2.
    for (int k = 1; k <= 23; ++k) {
        auto rows = [](const Bitmap& b) {
            int top = b.height(), bottom = -1;
            for (int y = 0; y < b.height(); ++y) {
                for (int x = 0; x < b.width(); ++x) {
                    if (b.black(x, y)) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            }
            return std::pair{top, bottom};
        };
        EXPECT_EQ(rows(picture("imgArL", k)).second, 110) << k;
        EXPECT_EQ(rows(picture("imgGrL", k)).first, 2) << k;
    }
}
