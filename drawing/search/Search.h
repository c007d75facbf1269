// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The family searched, and why the search stays fast.
//
// Family. The block is the bounding box the task's pictures show (every view shows the extents
// it sees; the body stands on the ground against the back). On it up to two cuts, all on the
// task's grid (whole units where a unit is at least 5 pixels, else the coordinates the
// catalogue's bodies use):
//   - notch: a box touching the block's surface along at least two axes (a step along an edge,
//     a corner notch, a notch in the middle of an edge, a groove running over a whole face);
//   - ramp: a plane through two grid points of the cross-section's outline, extruded along one
//     axis over the whole block or a part of it that starts at one end (ramps, chamfers, roof
//     faces, a ramp over the left four units); either side of the plane is removed;
//   - corner cut: a plane through three grid points on the three edges of one corner.
// The family is the block, every single cut and every pair of cuts.
//
// Pruning before rendering. Each target picture is read as regions: its white pixels apart from
// its lines (dashes closed by a 5 x 5 dilation), the region touching the picture's edge being
// outside. Inside one region a view of a solid crosses the same faces in the same order at
// every point, for any line of the solid, visible or hidden, bounds a region. The family's
// solids are convex regions cut from a box, so the faces a ray through a point crosses follow
// from intervals on the ray, exactly and without Open CASCADE. A member whose crossings differ
// inside one region cannot draw the picture. Two more facts keep the pairs few: a cut only
// removes material, so a cut that empties a ray where the picture has material rules out every
// pair with it; and where one cut alone crosses differently in one region, the other cut must
// reach one of the points that differ. Only members that pass are built with Open CASCADE and
// rendered; their pictures are compared byte for byte.

#include "search/Crossings.h"
#include "search/Family.h"
#include "search/SecondSolutions.h"
#include "search/Targets.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace kavento::drawing::search {

// One search over a set of target pictures. Its steps live by idea: reading the targets
// (Targets.cpp), the family's cuts (Family.cpp), checking members without rendering
// (Pruning.cpp), rendering the survivors (Rendering.cpp).
class Search {
public:
    Search(const Task& task, std::vector<const TargetPicture*> targets, Result& result)
        : task_(task), catalogue_(*task.catalogue), targets_(std::move(targets)), result_(result) {}

    void run();

private:
    // Black pixels of a target without its frame, dilated so that dashes close.
    void readTargets();

    static std::vector<std::uint8_t> dilated(const std::vector<std::uint8_t>& line, int w, int h);

    // What the black extents of one view say about the block (z from 0, y up to the back): each
    // extreme column or row of the view is an edge of the block, followed along its sight ray to
    // the face it lies on.
    void observeExtents(const ViewProjection& l, int x0, int x1, int y0, int y1);

    bool findBlock();

    // The 4-connected white regions between `walls`, numbered from `first` into `label`; for each,
    // whether it touches the picture's edge.
    static std::vector<bool> components(const std::vector<std::uint8_t>& walls, int w, int h,
                                        std::vector<int>& label, int first);

    // Points of every target, each in a region; regions touching a picture's edge are outside.
    void makeSamples();

    static std::vector<int> spread(std::size_t count);

    // --- the family ---

    void makeCuts();

    struct Span {
        double a;
        double b;
        bool low;
        bool high;
    };

    std::vector<Span> spans(int axis) const;

    // A cut face on a block face would leave a sliver of nothing; the cut reaches one unit past.
    double outwards(int axis, double v) const;

    void makeNotches();

    // Planes containing the direction of `axis`, through two grid points on the outline of the
    // block's cross-section, over the whole length or a part starting at one end.
    void makeRamps(int axis);

    // The part of a convex polygon where n . w >= c.
    static std::vector<std::array<double, 2>> clipPolygon(const std::array<std::array<double, 2>, 4>& polygon,
                                                          const std::array<double, 2>& n, double c);

    static double area(const std::vector<std::array<double, 2>>& polygon);

    void makeCornerCuts();

    // --- checking members without rendering ---

    // The samples a cut may reach: those whose pixels lie under the projection of its bounds.
    template <class Visit> void reach(const Cut& cut, Visit visit) const;

    // Does the cut remove anything the ray meets inside the block?
    static bool touches(const Interval& cut, const Interval& block);

    std::uint64_t crossingsAt(const Sample& s, const std::vector<int>& members, int* first = nullptr,
                              std::vector<int>* planes = nullptr) const;

    // Every region crossed alike and the outside left empty, at every sample; then at every
    // pixel clear of the lines, which catches slivers between the samples.
    bool consistent(const std::vector<int>& members);

    bool consistent(const std::vector<int>& members, const std::vector<Sample>& samples,
                    const std::vector<int>& order);

    using Bits = std::vector<std::uint64_t>;

    static bool has(const std::uint64_t* bits, std::size_t i) { return (bits[i / 64] >> (i % 64) & 1) != 0; }
    static void put(std::uint64_t* bits, std::size_t i) { bits[i / 64] |= std::uint64_t(1) << (i % 64); }

    [[nodiscard]] const std::uint64_t* reachOf(std::size_t f) const { return &reach_[f * sampleWords_]; }

    // The crossings of block minus one cut at every sample, and the samples the cut reaches.
    // False when the cut empties a ray where a picture has material: then no pair holds it either,
    // for a second cut only removes more.
    bool alone(std::size_t f, std::vector<std::uint64_t>& h, std::vector<int>& reachedList) const;

    // Where the cut alone crosses a region unevenly, a second cut must reach every sample of the
    // region but those of one kind of crossing (the ones it leaves alone keep theirs): a list of
    // alternatives per region, each a set of samples the second cut must reach. Only the samples
    // the cut reaches differ from the block, which crosses each region alike.
    std::vector<std::vector<Bits>> requirements(const std::vector<std::uint64_t>& h,
                                                const std::vector<int>& reachedList) const;

    // A need's alternatives with only their non-zero words: most cover one region, a few words of
    // the picture, and the second-cut test below runs for millions of candidates.
    struct SparseBits {
        std::vector<std::uint32_t> words;
        std::vector<std::uint64_t> masks;
    };
    using SparseNeed = std::vector<SparseBits>;

    [[nodiscard]] std::vector<SparseNeed> sparse(const std::vector<std::vector<Bits>>& needs) const;

    // Whether cut g reaches, for every need, all samples of one of its alternatives.
    [[nodiscard]] bool meets(std::size_t g, const std::vector<SparseNeed>& needs) const;

    // Each cut alone: possible in a pair at all, fitting alone (then it is rendered), and the
    // samples it reaches.
    void singles();

    // Pairs: a cut that does not fit alone needs a second one reaching what it spoils; two cuts
    // that fit alone pair freely.
    void pairs();

    void pair(int f, int g);

    // --- rendering ---

    // The planes crossed at every pixel clear of the lines, sample after sample (CrossingsKey).
    [[nodiscard]] std::vector<int> exactCrossings(const std::vector<int>& members) const;

    void verify(const std::vector<int>& members);

    struct PictureRead {
        const TargetPicture* target;
        std::vector<ViewProjection> layers;
        std::vector<std::uint8_t> line; // dilated: dashes closed
        std::vector<std::uint8_t> raw;
        int width;
        int height;
        FrameKind frame;
    };

    const Task& task_;
    const Catalogue& catalogue_;
    std::vector<const TargetPicture*> targets_;
    Result& result_;
    std::vector<PictureRead> pictures_;
    Extents seen_;
    Box3 block_{};
    std::array<std::vector<double>, 3> grid_;
    Planes planes_;
    std::vector<HalfSpace> blockRegion_;
    std::vector<Region> regions_;
    std::vector<LayerIndex> layers_;
    std::vector<Sample> samples_;      // a coarse grid of points, every region at least once
    std::vector<Sample> denseSamples_; // every pixel clear of the lines
    std::vector<int> denseOrder_;
    std::vector<int> order_;
    std::vector<Cut> cuts_;
    std::vector<std::uint64_t> regionCrossings_;
    int seenRegions_ = 0;
    std::vector<std::pair<int, int>> seenAcross_;
    std::vector<int> seenFace_;
    std::size_t sampleWords_ = 0;
    std::vector<std::uint64_t> reach_; // per cut, the samples whose crossings it changes
    std::vector<std::uint8_t> possible_;
    std::vector<std::vector<std::uint64_t>> regionSamples_;
    std::vector<std::uint64_t> outsideMaterial_; // outside samples where the block has material
    std::vector<std::uint8_t> fitting_;
    std::set<std::string> reported_;
    std::set<std::vector<int>> renderedKinds_; // exactCrossings of the members rendered
};

} // namespace kavento::drawing::search
