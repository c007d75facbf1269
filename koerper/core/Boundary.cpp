// SPDX-License-Identifier: GPL-3.0-or-later
#include "Boundary.h"
#include "BoundaryWords.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace kavento::koerper {
namespace {

using text::kMagic;

// Parses solids, described one record a line, into a `BoundarySet` and answers questions about
// them: middle and reach of a body, and which body has a number or gives certain pictures.
// `Reader` splits each line into a keyword and the rest, and `readBoundaries` attaches the record
// to the body and face currently open. Order therefore matters: a body comes before its records,
// corners before the loops and edges that name them, a face before its loops, and "end" closes the
// body. Malformed input ends in an exception that names the line.
struct Reader {
    std::istringstream lines;
    int line = 0;

    // Copies the text into the stream, so the caller's buffer need not outlive the reader.
    explicit Reader(std::string_view text) : lines(std::string(text)) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw std::invalid_argument("Zeile " + std::to_string(line) + ": " + what);
    }
    // The next non-empty line, split at its first word; false at the end.
    bool next(std::string& word, std::istringstream& rest) {
        std::string text;
        while (std::getline(lines, text)) {
            // Blank lines are counted as well, so that the number in a message matches the text.
            ++line;
            // The carriage return is in the set so that an empty line with Windows line ends also
            // counts as blank.
            if (text.find_first_not_of(" \t\r") == std::string::npos) {
                continue;
            }
            rest = std::istringstream(text);
            rest.imbue(std::locale::classic()); // a German C locale must not read "1.5" as 1
            rest >> word;
            return true;
        }
        return false;
    }
    // `fail` does not return, so a value that comes back was really read.
    template <typename T> T value(std::istringstream& in) {
        T v{};
        if (!(in >> v)) {
            fail("Zahl erwartet");
        }
        return v;
    }
    Vec3 vec(std::istringstream& in) {
        const double x = value<double>(in);
        const double y = value<double>(in);
        const double z = value<double>(in);
        return {x, y, z};
    }
    // Must see a stream in a good state: after a failed read this extraction fails too, and
    // leftover words would go unnoticed. Hence the `clear` after a loop that reads until failure.
    void end(std::istringstream& in) {
        std::string extra;
        if (in >> extra) {
            fail("unerwartet: " + extra);
        }
    }
};

} // namespace

// The centre of the bounding box, not of mass. Circles count as lying flat, so they widen x and y
// but not z. A corner at (0, 0, 10) and a circle of radius 2 around (5, 5, 0) give a box from (0,
// 0, 0) to (7, 7, 10) and the middle (3.5, 3.5, 5).
Vec3 Boundary::middle() const {
    if (vertices.empty() && circles.empty()) {
        return {};
    }
    // The limits start the wrong way round so that the first point replaces both.
    Vec3 low{1e300, 1e300, 1e300};
    Vec3 high{-1e300, -1e300, -1e300};
    const auto take = [&](const Vec3& p) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    };
    for (const Vec3& v : vertices) {
        take(v);
    }
    for (const Circle& c : circles) {
        take({c.centre.x - c.radius, c.centre.y - c.radius, c.centre.z});
        take({c.centre.x + c.radius, c.centre.y + c.radius, c.centre.z});
    }
    return {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
}

// Radius of a ball around `middle` that holds all corners and circles.
double Boundary::reach() const {
    const Vec3 m = middle();
    double r = 0;
    for (const Vec3& v : vertices) {
        const Vec3 d = drawing::minus(v, m);
        r = std::max(r, std::sqrt(drawing::dot(d, d)));
    }
    for (const Circle& c : circles) {
        const Vec3 d = drawing::minus(c.centre, m);
        // Distance plus radius is an upper bound: a flat circle of radius 2 whose centre lies 3
        // straight above the middle counts as 5, though its points are only about 3.6 away.
        r = std::max(r, std::sqrt(drawing::dot(d, d)) + c.radius);
    }
    return r;
}

// Returns a reference into `bodies`, valid as long as that vector is not changed. The first body
// with the number wins, and an unknown number throws.
const Boundary& BoundarySet::body(int number) const {
    for (const Boundary& b : bodies) {
        if (b.body == number) {
            return b;
        }
    }
    throw std::out_of_range("kein Körper " + std::to_string(number));
}

std::string selectionSheet(const std::string& program, const std::string& windowClass, bool leicht) {
    // In "Kavento1" the flag decides, elsewhere the last letter of the window class: "TfrmKV2GL"
    // is "leicht" whatever the flag says. The test for an empty name must come before `back()`.
    const bool easy = program == "Kavento1" ? leicht : (!windowClass.empty() && windowClass.back() == 'L');
    return easy ? "leicht" : "schwer";
}

// A body matches when it gives each requested picture with the same number; further pictures it
// gives do not matter. Returns null if none fits.
const Boundary* BoundarySet::giving(const std::map<std::string, int>& pictures) const {
    for (const Boundary& b : bodies) {
        const bool all = std::all_of(pictures.begin(), pictures.end(), [&b](const auto& p) {
            const auto found = b.gives.find(p.first);
            return found != b.gives.end() && found->second == p.second;
        });
        // `all_of` is true for an empty map, so without the second test the first body would match
        // a request for nothing.
        if (all && !pictures.empty()) {
            return &b;
        }
    }
    return nullptr;
}

// Walks `kRisse` and not the argument, so the order comes from there and a view repeated in
// `views` adds nothing.
std::vector<Riss> inViewOrder(const std::vector<Riss>& views) {
    std::vector<Riss> ordered;
    for (const Riss view : kRisse) {
        if (std::find(views.begin(), views.end(), view) != views.end()) {
            ordered.push_back(view);
        }
    }
    return ordered;
}

BoundarySet readBoundaries(std::string_view text) {
    Reader reader(text);
    BoundarySet set;
    std::string word;
    std::istringstream rest;
    {
        // A second stream takes the raw first line for the exact comparison. The reader then
        // consumes the same line itself, which keeps its line count right.
        std::string first;
        std::istringstream whole{std::string(text)};
        std::getline(whole, first);
        if (first != kMagic) {
            throw std::invalid_argument("Zeile 1: keine Körpergrenzen");
        }
        reader.next(word, rest);
    }
    // Both point into vectors that may move their elements when they grow, so they are set anew
    // after each `emplace_back`.
    Boundary* body = nullptr;
    Face* face = nullptr;
    // Accepts only corners already read for the open body, so later code can use the stored
    // numbers as indices.
    const auto index = [&](int i) {
        if (body == nullptr || i < 0 || i >= int(body->vertices.size())) {
            reader.fail("keine Ecke " + std::to_string(i));
        }
        return i;
    };
    while (reader.next(word, rest)) {
        if (word == "program") {
            rest >> set.program;
        } else if (word == "sheet") {
            rest >> set.sheet;
        } else if (word == "scale") {
            set.scale = reader.value<int>(rest);
        } else if (word == "space") {
            set.width = reader.value<double>(rest);
            set.depth = reader.value<double>(rest);
            set.height = reader.value<double>(rest);
        } else if (word == "views") {
            std::string name;
            while (rest >> name) {
                const std::optional<Riss> view = rissMitWort(name);
                if (!view) {
                    reader.fail("keine Ansicht: " + name);
                }
                set.views.push_back(*view);
            }
        } else if (word == "body") {
            set.bodies.emplace_back();
            body = &set.bodies.back();
            body->body = reader.value<int>(rest);
            // The old face belongs to the previous body; a loop must not be attached to it.
            face = nullptr;
        } else if (body == nullptr) {
            // The records for the whole set are handled above. The branches below dereference
            // `body`, so this test has to stay between them.
            reader.fail("erwartet: body");
        } else if (word == "g") {
            std::string prefix;
            while (rest >> prefix) {
                body->gives[prefix] = reader.value<int>(rest);
            }
            rest.clear();
        } else if (word == "v") {
            body->vertices.push_back(reader.vec(rest));
        } else if (word == "f") {
            body->faces.emplace_back();
            face = &body->faces.back();
            face->normal = reader.vec(rest);
            face->offset = reader.value<double>(rest);
        } else if (word == "l" || word == "c") {
            if (face == nullptr) {
                reader.fail("eine Schleife ohne Fläche");
            }
            Loop loop;
            if (word == "c") {
                loop.circle = true;
                loop.centre = reader.vec(rest);
                loop.radius = reader.value<double>(rest);
            } else {
                int i = 0;
                while (rest >> i) {
                    loop.corners.push_back(index(i));
                }
                if (loop.corners.size() < 3) {
                    reader.fail("ein Vieleck braucht drei Ecken");
                }
                // The loop stops at the line's end or at a word that is no number. Clearing the
                // error lets `end` find such a word and report it.
                rest.clear();
            }
            face->loops.push_back(std::move(loop));
        } else if (word == "e") {
            // Two statements fix the order in which the corners are read.
            const int a = index(reader.value<int>(rest));
            const int b = index(reader.value<int>(rest));
            body->edges.push_back({a, b});
        } else if (word == "k") {
            const Vec3 centre = reader.vec(rest);
            body->circles.push_back({centre, reader.value<double>(rest)});
        } else if (word == "z") {
            Cylinder z;
            z.base = reader.vec(rest);
            z.radius = reader.value<double>(rest);
            z.height = reader.value<double>(rest);
            std::string kind;
            rest >> kind;
            if (kind != "hole" && kind != "solid") {
                reader.fail("erwartet: hole oder solid");
            }
            z.hole = kind == "hole";
            body->cylinders.push_back(z);
        } else if (word == "end") {
            // Makes the next record of a body fail until a new "body" opens, and tells the check
            // after the loop that this one was closed.
            body = nullptr;
            face = nullptr;
        } else {
            reader.fail("unbekannt: " + word);
        }
        reader.end(rest);
    }
    // A body still open here means the text broke off or its "end" was left out.
    if (body != nullptr) {
        reader.fail("end fehlt");
    }
    return set;
}

} // namespace kavento::koerper
