// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreSetChecks.h"

#include "catalogue/Catalogue.h"
#include "solid/CatalogueRendering.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace kavento::drawing::testing {
namespace {

using selection::Normalriss;

// A catalogue with all its pictures, rendered once per test program.
class RenderedSet {
public:
    // The catalogue member is initialised before the body runs, so the rendering works on the
    // stored copy. Each bitmap is moved out of the rendered list, which lives until the loop ends.
    // A second picture with the same view and body would replace the first.
    explicit RenderedSet(const std::string& file) : catalogue_(readCatalogue(file)) {
        for (RenderedPicture& p : renderCatalogue(catalogue_)) {
            pictures_[{p.spec->view, p.body}] = {p.name, std::move(p.bitmap)};
        }
    }

    [[nodiscard]] const Catalogue& catalogue() const { return catalogue_; }
    // Bodies count from 1. A view and body the catalogue has no picture for makes at() throw
    // std::out_of_range, which GoogleTest reports as a failure of the running test.
    [[nodiscard]] const Bitmap& picture(Riss view, int body) const {
        return pictures_.at({view, body}).bitmap;
    }
    [[nodiscard]] const std::string& name(Riss view, int body) const {
        return pictures_.at({view, body}).name;
    }

private:
    struct Named {
        std::string name;
        Bitmap bitmap;
    };
    Catalogue catalogue_;
    std::map<std::pair<Riss, int>, Named> pictures_;
};

// Rendered on first use and then shared by every test that asks for the same catalogue, because
// the file name alone is the key. The reference stays valid for the rest of the program, since
// entries are never removed.
const RenderedSet& rendered(const StoreSet& set) {
    static std::map<std::string, std::unique_ptr<RenderedSet>> cache;
    std::unique_ptr<RenderedSet>& slot = cache[set.catalogue];
    // If reading or rendering throws, the slot stays null and the next test tries again.
    if (!slot) {
        slot = std::make_unique<RenderedSet>(std::string(KAVENTO_CATALOGUE_DIR "/") + set.catalogue);
    }
    return *slot;
}

// The two columns of the table and the view each one chooses.
struct Column {
    Riss view;
    const char* label;
    // Picks the field of a table row, so the same loops can read either column.
    int Normalriss::*candidate;
};
// The order matters: the frame test below takes index 0 as the Aufriss and index 1 as the
// Grundriss.
constexpr std::array<Column, 2> kColumns{{
    {Riss::Aufriss, "Aufriss", &Normalriss::aufriss},
    {Riss::Grundriss, "Grundriss", &Normalriss::grundriss},
}};

// The rows and columns holding black pixels.
struct Extent {
    // Both ends are inclusive. A right end below the left one means there are no black pixels.
    int left = 0;
    int right = -1;
    int top = 0;
    int bottom = -1;
};

Extent blackExtent(const Bitmap& b) {
    // The start values lie outside the picture on the far side, so the first black pixel replaces
    // all four. A blank picture keeps bottom at -1, which the frame test then reports as a wrong
    // base row.
    Extent e{b.width(), -1, b.height(), -1};
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            if (b.black(x, y)) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
            }
        }
    }
    return e;
}

// Joins both ends in one text, so a single comparison checks them together and a failure shows
// them, as in "3..7".
std::string columns(const Extent& e) {
    return std::to_string(e.left) + ".." + std::to_string(e.right);
}

// The Normalriss window fills candidate n of a column with the picture of the first body whose
// row has n there.
int firstBodyWith(const StoreSet& set, const Column& column, int body) {
    // Bodies count from 1, table rows from 0.
    const int candidate = set.table[std::size_t(body) - 1].*column.candidate;
    int k = 1;
    // Needs no bound: the row of the body itself matches at the latest, so the result never
    // exceeds the body. With candidates 1, 2, 1 in the first three rows, body 3 gives 1 and body 2
    // gives 2.
    while (set.table[std::size_t(k) - 1].*column.candidate != candidate) {
        ++k;
    }
    return k;
}

} // namespace

TEST_P(StoreSetTest, EveryBodyHasItsThreePicturesAtTheStoreSizes) {
    const StoreSet& set = GetParam();
    const RenderedSet& pictures = rendered(set);
    // Stops the test when the table and the catalogue disagree in length, since row k - 1 of the
    // table must describe body k.
    ASSERT_EQ(pictures.catalogue().bodyCount, static_cast<int>(set.table.size()));
    for (int k = 1; k <= pictures.catalogue().bodyCount; ++k) {
        // Only the height of the Frontalriss varies from set to set; the other sizes are fixed.
        for (const auto& [view, width, height] :
             {std::tuple{Riss::Frontalriss, 167, set.frontalrissHeight}, std::tuple{Riss::Aufriss, 113, 113},
              std::tuple{Riss::Grundriss, 113, 113}}) {
            const Bitmap& b = pictures.picture(view, k);
            EXPECT_EQ(b.width(), width) << pictures.name(view, k);
            EXPECT_EQ(b.height(), height) << pictures.name(view, k);
            EXPECT_GT(b.blackCount(), 0) << pictures.name(view, k) << " is empty";
        }
    }
}

// Compares each unordered pair of bodies once per column; four bodies make six pairs.
TEST_P(StoreSetTest, ViewsTheTableSharesAreIdenticalAndAllOthersDiffer) {
    const StoreSet& set = GetParam();
    const RenderedSet& pictures = rendered(set);
    const int n = static_cast<int>(set.table.size());
    for (const Column& column : kColumns) {
        for (int i = 1; i <= n; ++i) {
            for (int j = i + 1; j <= n; ++j) {
                const int a = set.table[std::size_t(i) - 1].*column.candidate;
                const int b = set.table[std::size_t(j) - 1].*column.candidate;
                const bool identical = pictures.picture(column.view, i) == pictures.picture(column.view, j);
                // Fails in both directions: one candidate number with two different pictures, or
                // two numbers whose pictures can't be told apart. The loop goes on after a
                // failure, so one run lists all such pairs.
                if ((a == b) != identical) {
                    ADD_FAILURE() << column.label << " of bodies " << i << " and " << j << " ("
                                  << pictures.name(column.view, i) << ", " << pictures.name(column.view, j)
                                  << "): "
                                  << (a == b ? "the table gives both candidate " + std::to_string(a) +
                                                   ", but the pictures differ"
                                             : "the table gives candidates " + std::to_string(a) + " and " +
                                                   std::to_string(b) + ", but the pictures are identical");
                }
            }
        }
    }
}

// The table plays no part here: no two bodies may share a Frontalriss, even where they share
// another view.
TEST_P(StoreSetTest, AllFrontalrisseDiffer) {
    const RenderedSet& pictures = rendered(GetParam());
    const int n = pictures.catalogue().bodyCount;
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            EXPECT_FALSE(pictures.picture(Riss::Frontalriss, i) == pictures.picture(Riss::Frontalriss, j))
                << "Frontalriss of bodies " << i << " and " << j << " ("
                << pictures.name(Riss::Frontalriss, i) << ", " << pictures.name(Riss::Frontalriss, j)
                << ") is identical";
        }
    }
}

// Both windows show an Aufriss above a Grundriss in one frame: in the Frontalriss window the
// body's own two, in the solved Normalriss window its two right candidates, which may come from
// other bodies. Either pair must span the same columns, the Aufriss standing on the common base
// row and the Grundriss hanging from the common back row, as in the frames of both windows.
TEST_P(StoreSetTest, AufrissAndGrundrissLineUpInTheFrame) {
    const StoreSet& set = GetParam();
    const RenderedSet& pictures = rendered(set);
    // Rows count from 0 at the top. In a picture 113 pixels high, base row 110 leaves two empty
    // rows below the Aufriss, and back row 2 leaves two above the Grundriss.
    constexpr int kBaseRow = 110;
    constexpr int kBackRow = 2;
    for (int k = 1; k <= pictures.catalogue().bodyCount; ++k) {
        const Extent aufriss = blackExtent(pictures.picture(Riss::Aufriss, k));
        const Extent grundriss = blackExtent(pictures.picture(Riss::Grundriss, k));
        EXPECT_EQ(aufriss.bottom, kBaseRow) << pictures.name(Riss::Aufriss, k) << " base row";
        EXPECT_EQ(grundriss.top, kBackRow) << pictures.name(Riss::Grundriss, k) << " back row";
        EXPECT_EQ(columns(aufriss), columns(grundriss))
            << "body " << k << ": " << pictures.name(Riss::Aufriss, k) << " and "
            << pictures.name(Riss::Grundriss, k) << " span different columns";

        // The two candidates are looked up separately, so they may come from different bodies,
        // neither of them k. If both searches return k, the check below repeats the one above.
        const int fromA = firstBodyWith(set, kColumns[0], k);
        const int fromG = firstBodyWith(set, kColumns[1], k);
        const Extent candidateA = blackExtent(pictures.picture(Riss::Aufriss, fromA));
        const Extent candidateG = blackExtent(pictures.picture(Riss::Grundriss, fromG));
        EXPECT_EQ(columns(candidateA), columns(candidateG))
            << "body " << k << ": its right Aufriss candidate (" << pictures.name(Riss::Aufriss, fromA)
            << ", from body " << fromA << ") spans columns " << columns(candidateA)
            << ", its right Grundriss candidate (" << pictures.name(Riss::Grundriss, fromG) << ", from body "
            << fromG << ") " << columns(candidateG);
    }
}

} // namespace kavento::drawing::testing
