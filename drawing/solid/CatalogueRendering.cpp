// SPDX-License-Identifier: GPL-3.0-or-later
// The orchestration of a catalogue's pictures over Model: which body draws which picture, shared
// pictures checked equal, findings put in the form of a build error. No Open CASCADE here.
#include "solid/CatalogueRendering.h"

#include "solid/Model.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kavento::drawing {

namespace {

// Joins the source's letter and number with its mirror and its treatment of hidden lines: decoy 2,
// mirrored along y and without hidden lines, becomes "T2 spy vohne". Dashed hidden lines are the
// normal case and add nothing.
std::string describe(const CandidateSource& s) {
    // Short, to fit under a picture on a contact sheet.
    std::string note = (s.decoy ? "T" : "K") + std::to_string(s.body);
    if (s.mirror != Mirror::None) {
        note += s.mirror == Mirror::X ? " spx" : s.mirror == Mirror::Y ? " spy" : " spz";
    }
    if (s.hidden == HiddenLines::Solid) {
        note += " vvoll";
    } else if (s.hidden == HiddenLines::Omitted) {
        note += " vohne";
    }
    return note;
}

// "file:line: body, picture: what at (x, y)", the form of every build error.
std::vector<std::string> described(const std::string& file, int line, const std::string& who,
                                   const std::string& picture,
                                   const std::vector<ReadabilityFinding>& findings) {
    std::vector<std::string> out;
    for (const ReadabilityFinding& f : findings) {
        // The error object is built only for its text and is not thrown. This way findings share
        // the format of real errors, yet they do not stop the rendering.
        out.push_back(CatalogueError(file, line,
                                     who + ", " + picture + ": " + f.what + " bei (" +
                                         std::to_string(static_cast<int>(std::lround(f.where.x))) + ", " +
                                         std::to_string(static_cast<int>(std::lround(f.where.y))) + ")")
                          .what());
    }
    return out;
}

} // namespace

std::vector<RenderedPicture> renderCatalogue(const Catalogue& catalogue) {
    std::vector<RenderedPicture> out;
    // (window, picture name) -> its first entry in out
    std::map<std::pair<std::string, std::string>, std::size_t> first;
    // Building a Model runs the whole modelling, so each combination of decoy flag, number and
    // mirror is built once, on first use. The flag belongs to the key because decoys and bodies
    // are looked up by number separately.
    std::map<std::tuple<bool, int, Mirror>, Model> models;
    auto model = [&](bool decoy, int number, Mirror mirror) -> const Model& {
        const auto key = std::tuple{decoy, number, mirror};
        auto it = models.find(key);
        if (it == models.end()) {
            const Body& body = decoy ? catalogue.decoy(number) : catalogue.body(number);
            it = models.emplace(key, Model(catalogue, body, mirror)).first;
        }
        // A std::map does not move its elements, so references handed out earlier stay valid while
        // further models are added.
        return it->second;
    };
    for (const Body& body : catalogue.bodies) {
        const Model& m = model(false, body.number, Mirror::None);
        for (const PictureSpec& spec : catalogue.pictures) {
            const int number = spec.numberOf(body);
            // Zero means that this body does not give a picture of this line.
            if (number == 0) {
                continue;
            }
            Model::CheckedPicture checked = m.checkedPicture(spec, number, HiddenLines::Dashed, true);
            std::string name = spec.name(number);
            // The findings need the name, so they are formed before the name is moved into the
            // entry below.
            std::vector<std::string> findings =
                described(catalogue.file, body.line, body.label(), name, checked.findings);
            RenderedPicture p{.spec = &spec,
                              .body = body.number,
                              .candidate = 0,
                              .name = std::move(name),
                              .bitmap = std::move(checked.drawn.designed),
                              .note = {},
                              .sameAs = 0,
                              .scaled = std::move(checked.drawn.scaled),
                              .findings = std::move(findings)};
            // Records the index that the entry gets when it is appended further down. Indices are
            // used because out may reallocate as it grows. If the key is already there, emplace
            // leaves it alone and the iterator leads to the first entry.
            if (const auto [it, isNew] = first.emplace(std::pair{spec.window, p.name}, out.size()); !isNew) {
                const RenderedPicture& earlier = out[it->second];
                // Equal at every scale, so that the programs may show either at any scale.
                if (!(earlier.bitmap == p.bitmap) || !(earlier.scaled == p.scaled)) {
                    throw CatalogueError(catalogue.file, body.givesLine,
                                         p.name + ": Körper " + std::to_string(earlier.body) +
                                             " und Körper " + std::to_string(body.number) +
                                             " zeichnen es verschieden");
                }
                // The repeated picture still gets its own entry; sameAs only refers to the body
                // that gave it first.
                p.sameAs = earlier.body;
            }
            out.push_back(std::move(p));
        }
    }
    for (const PictureSpec& spec : catalogue.pictures) {
        // Candidates are numbered from 1, and `at` throws if a number up to count has no source.
        // The models built for the bodies are reused here when the source is an unmirrored body.
        for (int k = 1; k <= spec.count; ++k) {
            const CandidateSource& s = spec.sources.at(k);
            Model::CheckedPicture checked =
                model(s.decoy, s.body, s.mirror).checkedPicture(spec, k, s.hidden, true);
            std::string name = spec.name(k);
            std::string note = describe(s);
            std::vector<std::string> findings =
                described(catalogue.file, s.line, "Kandidat " + std::to_string(k) + " (" + note + ")", name,
                          checked.findings);
            // Candidate pictures are not entered in `first`, so they are neither compared with the
            // numbered ones nor given a sameAs.
            RenderedPicture p{.spec = &spec,
                              .body = 0,
                              .candidate = k,
                              .name = std::move(name),
                              .bitmap = std::move(checked.drawn.designed),
                              .note = std::move(note),
                              .sameAs = 0,
                              .scaled = std::move(checked.drawn.scaled),
                              .findings = std::move(findings)};
            out.push_back(std::move(p));
        }
    }
    return out;
}

} // namespace kavento::drawing
