// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures Kavento3 and Kavento4 hold in their own windows, checked against the data those
// windows run on: the right candidate of every selector (the selection data) and where every
// picture lies (the window layouts). A Frontalriss window and its Normalriss sibling show the
// same bodies: the sibling's given Frontalriss is the candidate of the Frontalriss window, and
// the right candidates, stacked over the sibling's frame where the window shows them, rebuild
// the composite the Frontalriss window gives.
#include "SelectionLayouts.h"
#include "catalogue/Catalogue.h"
#include "core/Auswahldaten.h"
#include "flat/Frames.h"
#include "solid/CatalogueRendering.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

using namespace kavento::drawing;
namespace sel = kavento::selection;

namespace {

// Rendered pictures by "Program/Window/Name", the path the windows load them from.
using Pictures = std::map<std::string, Bitmap>;

// A key that turns up twice keeps the later picture. Pictures without a window are left out.
// Bitmaps are moved out of the rendered list rather than copied, so nothing may read them from
// there afterwards.
Pictures render(const std::vector<Catalogue>& catalogues) {
    Pictures out;
    for (const Catalogue& c : catalogues) {
        for (RenderedPicture& p : renderCatalogue(c)) {
            if (!p.spec->window.empty()) {
                out[c.program + "/" + p.spec->window + "/" + p.name] = std::move(p.bitmap);
            }
        }
    }
    return out;
}

// The prefix and suffix are cut off by length and not compared, so the resource must carry both.
// ":/kavento/Kavento4/TfrmKV3FL/BL06.bmp" loses 10 characters in front and 4 behind and becomes
// "Kavento4/TfrmKV3FL/BL06", the form of key that render builds.
std::string keyOf(const sel::PictureSpec& control) {
    const std::string prefix = ":/kavento/";
    const std::string suffix = ".bmp";
    const std::string& r = control.resource;
    return r.substr(prefix.size(), r.size() - prefix.size() - suffix.size());
}

// Body k stands for the same body in both windows; the checks compare the two purely by that
// number.
struct WindowPair {
    sel::AuswahlFenster frontal;
    sel::AuswahlFenster normal;
    [[nodiscard]] const sel::SelectionWindowLayout& frontalLayout() const {
        return sel::windowLayout(frontal);
    }
    [[nodiscard]] const sel::SelectionWindowLayout& normalLayout() const { return sel::windowLayout(normal); }
};

// The order matters: the test with broken catalogues picks the KV3FL/KV3GL pair as pairs()[2].
const std::vector<WindowPair>& pairs() {
    static const std::vector<WindowPair> p{
        {sel::AuswahlFenster::KV2FL, sel::AuswahlFenster::KV2GL},
        {sel::AuswahlFenster::KV2FS, sel::AuswahlFenster::KV2GS},
        {sel::AuswahlFenster::KV3FL, sel::AuswahlFenster::KV3GL},
        {sel::AuswahlFenster::KV3FS, sel::AuswahlFenster::KV3GS},
    };
    return p;
}

// GoogleTest finds this by argument-dependent lookup when it prints a test parameter, so it has to
// stay in the namespace of WindowPair.
void PrintTo(const WindowPair& p, std::ostream* os) {
    *os << sel::auswahlDaten(p.frontal, true).klasse << " and " << sel::auswahlDaten(p.normal, true).klasse;
}

// The checks of one pair of windows; every problem is one line naming bodies and pictures.
class PairCheck {
public:
    // Everything but the problem list is held by reference, so the pictures, the selection data
    // and the layouts must outlive the checker.
    PairCheck(const Pictures& pictures, const WindowPair& pair)
        : pictures_(pictures), frontalData_(sel::auswahlDaten(pair.frontal, true)),
          normalData_(sel::auswahlDaten(pair.normal, true)), frontal_(pair.frontalLayout()),
          normal_(pair.normalLayout()) {}

    // The size check comes first and ends the run on any problem, because the later checks fetch
    // pictures and list entries with at(), which would throw instead of naming what is wrong. The
    // result is a copy, so it stays valid when the checker is a temporary.
    std::vector<std::string> run() {
        if (!everyPictureAtItsSize()) {
            return problems_;
        }
        frontalrissShared();
        frontalrisseDiffer();
        rightCandidatesRebuildTheComposite();
        noWrongCandidateFits();
        return problems_;
    }

    // Candidates never right for any body: pictures of their own, unlike every right one.
    std::vector<std::string> distractors() {
        if (!everyPictureAtItsSize()) {
            return problems_;
        }
        for (const sel::SelektorDaten& s : normalData_.selektoren) {
            // The numbers that are right for some body. With kandidatMax 6 and richtig {2, 4, 2}
            // the set is {2, 4}, and candidates 1, 3, 5 and 6 are examined.
            const std::set<int> right(s.richtig.begin(), s.richtig.end());
            for (int c = 1; c <= s.kandidatMax; ++c) {
                if (right.count(c) != 0) {
                    continue;
                }
                // A blank picture needs its own test, since it would differ from each drawn right
                // candidate and so pass the comparison below.
                if (candidate(s, c).blackCount() == 0) {
                    problem(name(s, c) + " (never right) is empty");
                }
                for (const int r : right) {
                    // Both are compared as placed in the window, not as bare bitmaps, so position
                    // counts as well as shape.
                    if (placed(s, c) == placed(s, r)) {
                        problem(name(s, c) + " (never right) looks like the right " + name(s, r));
                    }
                }
            }
        }
        return problems_;
    }

private:
    void problem(const std::string& text) { problems_.push_back(text); }

    std::string body(int k) const { return "body " + std::to_string(k); }

    // The list is found by the selector's view, not by its position in the layout. Candidate
    // numbers start at 1, so c = 1 reads entry 0, and a number outside the list throws.
    const sel::PictureSpec& control(const sel::SelektorDaten& s, int c) const {
        for (const sel::PictureListSpec& list : normal_.candidates) {
            if (list.view == s.ansicht) {
                return list.entries.at(std::size_t(c) - 1);
            }
        }
        throw std::logic_error("no candidate list for a selector");
    }
    std::string name(const sel::SelektorDaten& s, int c) const {
        return normal_.className + "/" + control(s, c).name + " (" + namen(s.ansicht).titel + ")";
    }
    // Throws if the picture was not drawn; everyPictureAtItsSize must have passed before this is
    // called.
    const Bitmap& candidate(const sel::SelektorDaten& s, int c) const {
        return pictures_.at(keyOf(control(s, c)));
    }
    // This comes from the Frontalriss window, not from the Normalriss one: it is the composite
    // that the stacked candidates have to reproduce.
    const Bitmap& given(int k) const {
        return pictures_.at(keyOf(frontal_.given.entries.at(std::size_t(k) - 1)));
    }
    std::string givenName(int k) const {
        return frontal_.className + "/" + frontal_.given.entries.at(std::size_t(k) - 1).name;
    }

    // Its box supplies the size of a placed picture and the origin from which candidate positions
    // are measured.
    const sel::PictureSpec& frame() const { return normal_.framePictures.back(); }
    // The frame beneath the candidates: the two-view frame under two selectors, else three.
    Bitmap emptyFrame() const {
        return normalData_.selektoren.size() == 2 ? twoViewFrame() : threeViewFrame();
    }
    // A candidate where the window shows it, over an empty picture of the frame's size.
    Bitmap placed(const sel::SelektorDaten& s, int c) const {
        Bitmap b(frame().box.width, frame().box.height);
        overlay(b, s, c);
        return b;
    }
    void overlay(Bitmap& b, const sel::SelektorDaten& s, int c) const {
        // Control boxes share the window's coordinates, while the bitmap starts at the frame's
        // corner. A candidate at x = 150 over a frame at x = 20 is therefore drawn at x = 130.
        const sel::Box& box = control(s, c).box;
        b.overlay(candidate(s, c), box.x - frame().box.x, box.y - frame().box.y);
    }
    // The frame with candidate `choice(s)` of every selector stacked on it.
    template <class Choice> Bitmap stack(Choice choice) const {
        Bitmap b = emptyFrame();
        // choice receives a reference to the selector inside normalData_, not a copy;
        // noWrongCandidateFits relies on that address.
        for (const sel::SelektorDaten& s : normalData_.selektoren) {
            overlay(b, s, choice(s));
        }
        return b;
    }

    bool everyPictureAtItsSize() {
        // Only problems added by this call decide the result, so entries already in the list do
        // not make it fail.
        const std::size_t before = problems_.size();
        auto check = [&](const sel::SelectionWindowLayout& l, const sel::PictureListSpec& list,
                         std::size_t count) {
            // The count must match exactly, because the later loops run from 1 to the maximum in
            // the selection data and index these lists with it.
            if (list.entries.size() != count) {
                problem(l.className + ": " + std::to_string(list.entries.size()) +
                        " pictures in a list, the run uses " + std::to_string(count));
            }
            for (const sel::PictureSpec& control : list.entries) {
                // find is used instead of at so that a missing picture becomes a problem line and
                // the remaining controls are still checked.
                const auto it = pictures_.find(keyOf(control));
                if (it == pictures_.end()) {
                    problem(l.className + "/" + control.name + " is not drawn");
                } else if (it->second.width() != control.box.width ||
                           it->second.height() != control.box.height) {
                    problem(l.className + "/" + control.name + " is " + std::to_string(it->second.width()) +
                            " x " + std::to_string(it->second.height()) + ", its control " +
                            std::to_string(control.box.width) + " x " + std::to_string(control.box.height));
                }
            }
        };
        check(frontal_, frontal_.given, std::size_t(frontalData_.koerperMax));
        // A Frontalriss window is checked through its first selector and first candidate list
        // only, here and in the checks that follow.
        check(frontal_, frontal_.candidates.at(0), std::size_t(frontalData_.selektoren.at(0).kandidatMax));
        check(normal_, normal_.given, std::size_t(normalData_.koerperMax));
        for (const sel::SelektorDaten& s : normalData_.selektoren) {
            for (const sel::PictureListSpec& list : normal_.candidates) {
                if (list.view == s.ansicht) {
                    check(normal_, list, std::size_t(s.kandidatMax));
                }
            }
        }
        // The loops over the Normalriss window's bodies also index the given pictures of the
        // Frontalriss window, so the two counts have to agree.
        if (frontalData_.koerperMax != normalData_.koerperMax) {
            problem(frontal_.className + " and " + normal_.className + " differ in their bodies");
        }
        return problems_.size() == before;
    }

    // The Normalriss window gives the Frontalriss the Frontalriss window asks for.
    void frontalrissShared() {
        const sel::SelektorDaten& s = frontalData_.selektoren.at(0);
        for (int k = 1; k <= normalData_.koerperMax; ++k) {
            const sel::PictureSpec& right =
                frontal_.candidates.at(0).entries.at(std::size_t(s.richtigFuer(k)) - 1);
            const sel::PictureSpec& givenThere = normal_.given.entries.at(std::size_t(k) - 1);
            if (pictures_.at(keyOf(right)) != pictures_.at(keyOf(givenThere))) {
                problem(body(k) + ": " + frontal_.className + "/" + right.name + " differs from " +
                        normal_.className + "/" + givenThere.name);
            }
        }
    }

    // Guards against ambiguous tasks in two ways: no wrong candidate may equal the right one for a
    // body, and no two bodies may have the same given picture. Two candidates that are both wrong
    // for body k are not compared with each other.
    void frontalrisseDiffer() {
        const sel::SelektorDaten& s = frontalData_.selektoren.at(0);
        const auto& list = frontal_.candidates.at(0).entries;
        for (int k = 1; k <= frontalData_.koerperMax; ++k) {
            const sel::PictureSpec& right = list.at(std::size_t(s.richtigFuer(k)) - 1);
            for (int c = 1; c <= s.kandidatMax; ++c) {
                if (c != s.richtigFuer(k) &&
                    pictures_.at(keyOf(list.at(std::size_t(c) - 1))) == pictures_.at(keyOf(right))) {
                    problem(body(k) + ": the wrong " + frontal_.className + "/" +
                            list.at(std::size_t(c) - 1).name + " equals the right " + right.name);
                }
            }
            // Starting at k + 1 compares each pair of bodies once: three bodies give 1-2, 1-3 and
            // 2-3.
            for (int j = k + 1; j <= frontalData_.koerperMax; ++j) {
                if (given(k) == given(j)) {
                    problem("bodies " + std::to_string(k) + " and " + std::to_string(j) + ": " +
                            givenName(k) + " equals " + givenName(j));
                }
            }
        }
    }

    // The whole stack is compared first. Only on a mismatch does the search by view run, to tell
    // which candidate is responsible.
    void rightCandidatesRebuildTheComposite() {
        for (int k = 1; k <= normalData_.koerperMax; ++k) {
            const Bitmap stacked = stack([k](const sel::SelektorDaten& s) { return s.richtigFuer(k); });
            if (stacked != given(k)) {
                std::string names;
                for (const sel::SelektorDaten& s : normalData_.selektoren) {
                    names += " " + control(s, s.richtigFuer(k)).name;
                    // Which view is off: compare that view's region alone.
                    const sel::Box& box = control(s, s.richtigFuer(k)).box;
                    const int x0 = box.x - frame().box.x;
                    const int y0 = box.y - frame().box.y;
                    bool same = true;
                    // The test of same in the loop condition ends the rows too, since the break
                    // below leaves only the inner loop.
                    for (int y = y0; y < y0 + box.height && same; ++y) {
                        for (int x = x0; x < x0 + box.width; ++x) {
                            if (stacked.black(x, y) != given(k).black(x, y)) {
                                same = false;
                                break;
                            }
                        }
                    }
                    if (!same) {
                        problem(body(k) + ": the right " + name(s, s.richtigFuer(k)) +
                                " does not match its place in " + givenName(k));
                    }
                }
                // This line is added even if every single view matched, so a difference outside
                // the candidates' boxes, such as in the frame, is still reported.
                problem(body(k) + ": the right candidates" + names + " stacked on " + normal_.className +
                        "/Leer do not rebuild " + givenName(k));
            }
        }
    }

    // One selector at a time gets a wrong candidate while the others keep their right one. Two
    // selectors with 6 candidates each give 5 + 5 = 10 stacks per body; combinations of several
    // wrong candidates are not tried.
    void noWrongCandidateFits() {
        for (int k = 1; k <= normalData_.koerperMax; ++k) {
            for (const sel::SelektorDaten& wrongOne : normalData_.selektoren) {
                for (int c = 1; c <= wrongOne.kandidatMax; ++c) {
                    if (c == wrongOne.richtigFuer(k)) {
                        continue;
                    }
                    // The selector to falsify is recognised by its address. Were stack to pass
                    // copies, no address would match, each stack would hold only right candidates,
                    // and every wrong candidate would be reported as fitting.
                    const Bitmap stacked = stack(
                        [&](const sel::SelektorDaten& s) { return &s == &wrongOne ? c : s.richtigFuer(k); });
                    if (stacked == given(k)) {
                        problem(body(k) + ": the wrong " + name(wrongOne, c) + " fits " + givenName(k) +
                                " as well as " + control(wrongOne, wrongOne.richtigFuer(k)).name);
                    }
                }
            }
        }
    }

    const Pictures& pictures_;
    const sel::AuswahlDaten& frontalData_;
    const sel::AuswahlDaten& normalData_;
    const sel::SelectionWindowLayout& frontal_;
    const sel::SelectionWindowLayout& normal_;
    // Shared by all checks and never cleared, so calling run and distractors on one object would
    // mix their findings.
    std::vector<std::string> problems_;
};

// Each problem starts with its own line break, so the list can follow a message directly; no
// problems give an empty text.
std::string lines(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems) {
        out += "\n  " + p;
    }
    return out;
}

// A file that cannot be opened gives an empty text rather than an error; the test using it then
// stops where it looks for the passage to replace.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class WindowPictures : public ::testing::TestWithParam<WindowPair> {
protected:
    // Rendering happens once for the suite, and its tests only read the shared result.
    static void SetUpTestSuite() { pictures_ = new Pictures(render(readCatalogues(KAVENTO_CATALOGUE_DIR))); }
    static void TearDownTestSuite() {
        delete pictures_;
        pictures_ = nullptr;
    }
    static Pictures* pictures_;
};

Pictures* WindowPictures::pictures_ = nullptr;

// Drops the first four characters of each class name: TfrmKV3FL and TfrmKV3GL give KV3FLKV3GL. The
// names must be unique and free of punctuation to serve as GoogleTest test names.
std::string pairName(const ::testing::TestParamInfo<WindowPair>& info) {
    return sel::auswahlDaten(info.param.frontal, true).klasse.substr(4) +
           sel::auswahlDaten(info.param.normal, true).klasse.substr(4);
}

} // namespace

TEST_P(WindowPictures, RightCandidatesRebuildTheGivenPicturesAndNoWrongOneFits) {
    const std::vector<std::string> problems = PairCheck(*pictures_, GetParam()).run();
    EXPECT_TRUE(problems.empty()) << lines(problems);
}

TEST_P(WindowPictures, CandidatesThatAreNeverRightShowMistakesUnlikeAnyRightOne) {
    const std::vector<std::string> problems = PairCheck(*pictures_, GetParam()).distractors();
    EXPECT_TRUE(problems.empty()) << lines(problems);
}

TEST_P(WindowPictures, FrontalrissPicturesLieOnTheirOwnFrame) {
    // The Frontalriss pictures are 230 x 230 and carry their border themselves.
    const sel::SelectionWindowLayout& l = GetParam().frontalLayout();
    for (const sel::PictureSpec& control : l.candidates.at(0).entries) {
        // A fresh frame is needed for each picture because overlay draws into it. The result
        // equals the picture only if the frame beneath adds nothing of its own.
        Bitmap framed = plainFrame();
        framed.overlay(pictures_->at(keyOf(control)), 0, 0);
        EXPECT_EQ(framed, pictures_->at(keyOf(control))) << l.className << "/" << control.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, WindowPictures, ::testing::ValuesIn(pairs()), pairName);

// A plain TEST cannot share a suite with the TEST_P fixture, so it has its own suite name and
// renders the catalogues itself.
TEST(WindowPicturesDrawn, NoPictureBeyondWhatTheWindowsLoad) {
    const Pictures all = render(readCatalogues(KAVENTO_CATALOGUE_DIR));
    std::set<std::string> loaded;
    for (const WindowPair& p : pairs()) {
        for (const sel::SelectionWindowLayout* l : {&p.frontalLayout(), &p.normalLayout()}) {
            for (const sel::PictureListSpec* list : {&l->given}) {
                for (const sel::PictureSpec& c : list->entries) {
                    loaded.insert(keyOf(c));
                }
            }
            for (const sel::PictureListSpec& list : l->candidates) {
                for (const sel::PictureSpec& c : list.entries) {
                    loaded.insert(keyOf(c));
                }
            }
        }
    }
    for (const auto& [key, bitmap] : all) {
        // rfind with position 0 tests only the start of the key, so pictures of other programs are
        // passed over.
        if (key.rfind("Kavento3/", 0) == 0 || key.rfind("Kavento4/", 0) == 0) {
            // Covers one direction only; a picture that a window loads but no catalogue draws is
            // reported by everyPictureAtItsSize.
            EXPECT_EQ(loaded.count(key), 1u) << key << " is drawn but no window loads it";
        }
    }
}

// A catalogue broken on purpose: the check names the body and the pictures.
TEST(WindowPicturesBroken, ChecksNameTheBodiesAndPicturesInvolved) {
    struct Case {
        const char* what;
        std::string from, to;
        std::vector<std::string> named; // all must appear in one problem line
    };
    // Each case is a small edit that still has to parse. The first shifts only the apex, from x =
    // 57, midway between 0 and 114, to 60. The third must yield the line frontalrisseDiffer writes
    // for k = 2 and j = 5.
    const std::vector<Case> cases{
        {"a body's hidden edge moved away from the one its right Aufriss shows",
         "solid prismz 0 115  0 0  114 0  114 50  57 86  0 50",
         "solid prismz 0 115  0 0  114 0  114 50  60 86  0 50",
         {"body 6", "BR01A", "TfrmKV3FL/BL06"}},
        {"a mistake that is no mistake: the right Aufriss again",
         "candidate 2 body 1 mirror x",
         "candidate 2 body 1",
         {"body 1", "BR02A", "fits"}},
        {"two bodies alike",
         "solid frustum 0 0 0 114 86 115  114 43 0 0",
         "solid frustum 0 0 0 114 86 115  114 86 0 0",
         {"bodies 2 and 5", "BL02", "BL05"}},
    };
    const std::string text = readFile(KAVENTO_CATALOGUE_DIR "/kavento4-leicht.kat");
    for (const Case& c : cases) {
        // Each case starts from the intact text, so the edits do not add up.
        std::string broken = text;
        const std::size_t at = broken.find(c.from);
        // Stops the test if the catalogue no longer contains the passage; otherwise replace would
        // throw on the invalid position.
        ASSERT_NE(at, std::string::npos) << c.what;
        broken.replace(at, c.from.size(), c.to);
        // Only this one catalogue is rendered, so the pair checked next must be the one whose
        // pictures it draws.
        const Pictures pictures = render({parseCatalogue(broken, "kavento4-leicht.kat")});
        const std::vector<std::string> problems = PairCheck(pictures, pairs()[2]).run();
        bool named = false;
        for (const std::string& p : problems) {
            bool all = true;
            for (const std::string& n : c.named) {
                // The words must meet in a single line; spread over several problems they do not
                // count. The search is for substrings, so "body 1" would also be found in "body
                // 12".
                all = all && p.find(n) != std::string::npos;
            }
            named = named || all;
        }
        EXPECT_TRUE(named) << c.what << ":" << lines(problems);
    }
}
