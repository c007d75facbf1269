// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Riss.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kavento::drawing {

// A catalogue is one set of bodies and the pictures drawn of each. Its text format, one
// statement per line, '#' starts a comment:
//
//   program Kavento1            folder of the pictures
//   sheet leicht                name of the contact sheet
//   scale 10                    pixels per model unit (whole number)
//   space 10 8 10               width, depth, height of the space every body stands in:
//                               x to the right, y from the front (0) to the back, z up;
//                               every body touches the ground z = 0 and the back y = depth
//   bodies 23                   bodies numbered 1 to 23, each exactly once
//   title 4 11 20               bodies shown on the program's title picture
//   picture VIEW PREFIX W H X Y [window NAME] [digits N] [name K NAME]
//                               one picture per body: VIEW is aufriss, grundriss, kreuzriss or
//                               frontalriss; W x H pixels; X, Y the pixel of the view's anchor
//                               (aufriss: x = z = 0; grundriss: x = 0 at the back; kreuzriss:
//                               the back at z = 0; frontalriss: x = y = z = 0); the name is
//                               PREFIX plus the body number in N digits (2) unless `name`
//                               spells picture K otherwise
//   picture frontalriss ... centred
//                               the drawing is moved by whole pixels to the middle of its
//                               picture (the anchor only sets the pixel grid)
//   picture VIEW PREFIX W H X Y numbers N [...]
//                               a numbered set of N pictures PREFIX01 .. PREFIXNN instead of one
//                               per body: each body says which of them it gives (`gives`); every
//                               number needs a body, and bodies giving one number must draw it
//                               alike (the views of several bodies may coincide)
//   body K [title]              starts body K; its steps follow until `end`
//     gives PREFIX K ...        the body's picture of the numbered set PREFIX is number K
//                               (pairs of prefix and number, any number of them)
//     solid PRIMITIVE ...       the first step
//     add PRIMITIVE ...         fused to what is there
//     cut PRIMITIVE ...         cut away; `cut plane` removes the side the normal points to
//   end
//
// Primitives (all numbers in model units):
//   box X Y Z DX DY DZ
//   prismz Z0 Z1 X1 Y1 X2 Y2 ...     polygon in the ground plane, from height Z0 to Z1
//   prismy Y0 Y1 X1 Z1 X2 Z2 ...     front profile, from depth Y0 to Y1
//   prismx X0 X1 Y1 Z1 Y2 Z2 ...     side profile, from X0 to X1
//   frustum X Y Z DX DY H TX TY TDX TDY   rectangle to a top rectangle at height Z + H
//                                    (TDX = TDY = 0 makes a pyramid)
//   cylinder X Y Z R H               upright
//   plane X Y Z NX NY NZ             (cut only) the plane through the point with that normal
//
// Pictures the exercise windows own add these (all optional):
//   decoys N                    decoy bodies 1 to N: drawn only where a candidate list asks
//   decoy K [title] ... end     like `body`, numbered apart from the bodies
//   composite PREFIX W H FRAME VIEW X Y [VIEW X Y ...] [window NAME] [digits N] [suffix S]
//                               one picture per body holding several views, each at its own
//                               anchor, over a frame: none, plain (border), two (border and the
//                               axis of the two-view frame) or three (the three-view frame)
//   picture ... options:
//     suffix S                  the name is PREFIX + number + S
//     frame FRAME               drawn over a frame (see `composite`)
//     from PREFIX X Y           the picture's top-left corner lies at X, Y of the composite
//                               PREFIX (declared before), whose anchor of the same view gives
//                               this picture's anchor: stacked there, the pictures rebuild it
//     place K X Y W H           (after `from`) picture K lies at X, Y and is W x H; also as
//                               lines of their own under the picture: place K X Y W H [place ...]
//     count N                   a candidate list of N pictures, each named by a `candidate`
//   candidate K body|decoy B [mirror x|y|z] [hidden solid|none]
//                               (after a `picture` with `count`) picture K shows that body,
//                               mirrored about the middle of its own extent, with its hidden
//                               lines drawn solid or left out: the typical mistakes of a view

enum class FrameKind { None, Plain, TwoView, ThreeView };
enum class Mirror { None, X, Y, Z };
enum class HiddenLines { Dashed, Solid, Omitted };

// Size and anchor of one picture.
struct PictureBox {
    int width = 0;
    int height = 0;
    int anchorX = 0;
    int anchorY = 0;
    friend bool operator==(const PictureBox&, const PictureBox&) = default;
};

// What a picture of a candidate list shows.
struct CandidateSource {
    bool decoy = false;
    int body = 0;
    Mirror mirror = Mirror::None;
    HiddenLines hidden = HiddenLines::Dashed;
    int line = 0;
};

// One view of a composite picture.
struct Layer {
    Riss view = Riss::Aufriss;
    int anchorX = 0;
    int anchorY = 0;
};

enum class Primitive { Box, PrismX, PrismY, PrismZ, Frustum, Cylinder, Plane };
enum class Operation { Solid, Add, Cut };

struct Step {
    Operation operation = Operation::Solid;
    Primitive primitive = Primitive::Box;
    std::vector<double> numbers;
    int line = 0;
    // The same step, wherever it stands (the line it was read from does not count).
    [[nodiscard]] bool sameAs(const Step& other) const {
        return operation == other.operation && primitive == other.primitive && numbers == other.numbers;
    }
};

// The words of a body's steps, written once: the parser reads them and stepLine prints them.
// `numbers` 0: any even count of at least 8 (a prism's two bounds and three or more points).
struct PrimitiveWord {
    Primitive primitive;
    std::string_view word;
    std::size_t numbers;
};
inline constexpr PrimitiveWord kPrimitiveWords[] = {
    {Primitive::Box, "box", 6},          {Primitive::PrismX, "prismx", 0},
    {Primitive::PrismY, "prismy", 0},    {Primitive::PrismZ, "prismz", 0},
    {Primitive::Frustum, "frustum", 10}, {Primitive::Cylinder, "cylinder", 5},
    {Primitive::Plane, "plane", 6},
};
struct OperationWord {
    Operation operation;
    std::string_view word;
};
inline constexpr OperationWord kOperationWords[] = {
    {Operation::Solid, "solid"}, {Operation::Add, "add"}, {Operation::Cut, "cut"}};

[[nodiscard]] std::string_view primitiveWord(Primitive primitive);
[[nodiscard]] std::string_view operationWord(Operation operation);
// The catalogue line of a step ("cut plane 0 0 6 -0.8 0 1"), numbers in the shortest form that
// reads back to the same value, so that parsing the line gives the same step.
[[nodiscard]] std::string stepLine(const Step& step);

struct Body {
    int number = 0;
    std::string title;
    int line = 0;
    std::vector<Step> steps;
    std::map<std::string, int> gives; // numbered picture set (prefix) -> the number this body gives
    int givesLine = 0;
    bool decoy = false;
    // "Körper K", or "Täuschkörper K" for a decoy.
    [[nodiscard]] std::string label() const;
};

struct PictureSpec {
    Riss view = Riss::Aufriss;
    std::string prefix;
    int width = 0;
    int height = 0;
    int anchorX = 0;
    int anchorY = 0;
    std::string window; // empty: the picture belongs to the program's picture store
    int digits = 2;
    std::map<int, std::string> names; // exceptions to PREFIX + number
    int numbered = 0;                 // a numbered set 1..numbered given by the bodies (`numbers`), else 0
    int line = 0;
    std::string suffix;
    FrameKind frame = FrameKind::None;
    std::vector<Layer> layers;       // a composite: these views in one picture
    std::map<int, PictureBox> boxes; // pictures placed apart from the rest
    int count = 0;                   // a candidate list of this many pictures, else one per body
    std::map<int, CandidateSource> sources;
    bool centred = false; // a Frontalriss moved by whole pixels to the middle of its picture

    // The picture of this number: the body's own number, the set's number in a numbered set, or
    // the candidate's number in a candidate list.
    [[nodiscard]] std::string name(int number) const;
    // The number of the body's picture: its own number, or the number it gives in a numbered set;
    // 0 if it gives none (always 0 in a candidate list, whose pictures belong to no body).
    [[nodiscard]] int numberOf(const Body& body) const;
    [[nodiscard]] bool composite() const { return !layers.empty(); }
    // Size and anchor of picture k.
    [[nodiscard]] PictureBox box(int k) const;
    // Numbers of the pictures: 1 to count for a candidate list, 1 to numbered for a numbered set,
    // else 1 to the body count.
    [[nodiscard]] int pictureCount(int bodyCount) const {
        return count > 0 ? count : numbered > 0 ? numbered : bodyCount;
    }
};

struct Catalogue {
    std::string file;
    std::string program;
    std::string sheet;
    int scale = 0;
    double width = 0;
    double depth = 0;
    double height = 0;
    int bodyCount = 0;
    std::vector<PictureSpec> pictures;
    std::vector<int> titleBodies;
    int titleLine = 0;
    std::vector<Body> bodies; // sorted by number, 1 to bodyCount
    int decoyCount = 0;
    std::vector<Body> decoys; // sorted by number, 1 to decoyCount

    [[nodiscard]] const Body& body(int number) const;
    [[nodiscard]] const Body& decoy(int number) const;
};

// A fault in a catalogue, reported as "file:line: what".
class CatalogueError : public std::runtime_error {
public:
    CatalogueError(const std::string& file, int line, const std::string& what);
};

[[nodiscard]] Catalogue parseCatalogue(std::string_view text, const std::string& fileName);
[[nodiscard]] Catalogue readCatalogue(const std::string& path);
// Every catalogue (*.kat) of a folder, in the order of their file names.
[[nodiscard]] std::vector<Catalogue> readCatalogues(const std::string& folder);

} // namespace kavento::drawing
