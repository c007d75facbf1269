// SPDX-License-Identifier: GPL-3.0-or-later
// The checks once the whole file is read: every body there, every picture given and placed.
#include "catalogue/CatalogueParser.h"

#include <algorithm>
#include <filesystem>

namespace kavento::drawing {

// Every numbered picture has a body, every `gives` a numbered picture within its set.
void CatalogueParser::checkNumberedPictures() const {
    // Two passes, one for each direction: first from the bodies to the sets they name, then from
    // the sets to the bodies. Both read found_, so finish() must call this before it moves found_
    // away.
    for (const Body& b : found_) {
        for (const auto& given : b.gives) {
            const std::string& prefix = given.first;
            const int number = given.second;
            // A picture with this prefix but without `numbers` does not count, so naming an
            // ordinary picture in `gives` is reported as well.
            const auto spec =
                std::find_if(catalogue_.pictures.begin(), catalogue_.pictures.end(),
                             [&](const PictureSpec& p) { return p.prefix == prefix && p.numbered > 0; });
            if (spec == catalogue_.pictures.end()) {
                fail(b.givesLine, "Körper " + std::to_string(b.number) + ": " + inQuotes(prefix) +
                                      " ist kein nummerierter Bildsatz („picture … numbers N“)");
            }
            if (number < 1 || number > spec->numbered) {
                fail(b.givesLine, "Körper " + std::to_string(b.number) + ": " + spec->name(number) +
                                      " liegt nicht zwischen 1 und " + std::to_string(spec->numbered));
            }
        }
    }
    for (const PictureSpec& p : catalogue_.pictures) {
        // Pictures outside a numbered set have `numbered` 0 and skip this loop. With `numbers 3`
        // and bodies giving 1 and 3, k = 2 finds no body and fails at the picture's line. Two
        // bodies giving the same number pass here.
        for (int k = 1; k <= p.numbered; ++k) {
            const bool given =
                std::any_of(found_.begin(), found_.end(), [&](const Body& b) { return p.numberOf(b) == k; });
            if (!given) {
                fail(p.line, p.name(k) + " gibt kein Körper");
            }
        }
    }
}

void CatalogueParser::finish() {
    const int first = found_.empty() ? 1 : found_.front().line;
    if (catalogue_.program.empty()) {
        fail(first, "„program“ fehlt");
    }
    if (catalogue_.scale == 0) {
        fail(first, "„scale“ fehlt");
    }
    if (catalogue_.width == 0) {
        fail(first, "„space“ fehlt");
    }
    if (catalogue_.bodyCount == 0) {
        fail(first, "„bodies“ fehlt");
    }
    if (catalogue_.pictures.empty()) {
        fail(first, "kein „picture“ angegeben");
    }
    // The sheet is optional and falls back to the file name without folder and extension:
    // "kat/leicht.kat" gives "leicht".
    if (catalogue_.sheet.empty()) {
        catalogue_.sheet = std::filesystem::path(file_).stem().string();
    }
    // complete() sorts found_ in place, so the bodies are in order before they are moved into the
    // catalogue.
    complete(found_, catalogue_.bodyCount, bodiesLine_, false);
    for (const int k : catalogue_.titleBodies) {
        if (k < 1 || k > catalogue_.bodyCount) {
            fail(catalogue_.titleLine, "Körper " + std::to_string(k) + " des Titelbilds gibt es nicht");
        }
    }
    checkNumberedPictures();
    catalogue_.bodies = std::move(found_);
    // Without `decoys` the count is 0 and the list is empty, which passes.
    complete(decoysFound_, catalogue_.decoyCount, decoysLine_, true);
    catalogue_.decoys = std::move(decoysFound_);
    for (const PictureSpec& p : catalogue_.pictures) {
        checkList(p);
    }
}

// Sorts bodies (or decoys) by number; each from 1 to `count` must be there.
void CatalogueParser::complete(std::vector<Body>& found, int count, int line, bool decoy) const {
    std::sort(found.begin(), found.end(), [](const Body& l, const Body& r) { return l.number < r.number; });
    // startBody() has refused duplicates and numbers out of range, so after sorting body k must
    // stand at index k - 1. With a count of 4 and bodies 1, 2 and 4, k = 3 meets body 4 and
    // reports 3; if 4 is the one absent, the size test catches it before the index is used.
    for (int k = 1; k <= count; ++k) {
        if (static_cast<int>(found.size()) < k || found[std::size_t(k) - 1].number != k) {
            Body missing;
            missing.number = k;
            missing.decoy = decoy;
            fail(line, missing.label() + " fehlt");
        }
    }
}

// Every picture of a candidate list is named, and shows a body or decoy that exists.
void CatalogueParser::checkList(const PictureSpec& p) const {
    const int pictures = p.pictureCount(catalogue_.bodyCount);
    for (const auto& [k, box] : p.boxes) {
        (void)box;
        // The limit depends on the kind of picture and perhaps on `bodies`, so `place` could not
        // test it when read. The lookup finds an entry because windowOption() records a line for
        // each box it stores.
        if (k < 1 || k > pictures) {
            fail(placeLines_.at({p.line, k}), "Bild " + std::to_string(k) + " von " + p.prefix +
                                                  " gibt es nicht (1 bis " + std::to_string(pictures) + ")");
        }
    }
    for (int k = 1; k <= p.count; ++k) {
        const auto it = p.sources.find(k);
        if (it == p.sources.end()) {
            fail(p.line, "Kandidat " + std::to_string(k) + " von " + p.name(k) + " fehlt („candidate“)");
        }
        const CandidateSource& s = it->second;
        // Bodies and decoys are numbered apart, so each source is held against the count of its
        // own kind.
        const int limit = s.decoy ? catalogue_.decoyCount : catalogue_.bodyCount;
        if (s.body < 1 || s.body > limit) {
            fail(s.line, std::string(s.decoy ? "Täuschkörper " : "Körper ") + std::to_string(s.body) +
                             " für " + p.name(k) + " gibt es nicht");
        }
    }
}

} // namespace kavento::drawing
