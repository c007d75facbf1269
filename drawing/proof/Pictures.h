// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the proof's cases, its sweep and the witnesses' build tool share: a catalogue's pictures by
// picture line and number, and a candidate made of one picture.

#include "catalogue/Catalogue.h"
#include "proof/Task.h"
#include "solid/CatalogueRendering.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace kavento::drawing::proof::testing {

// Every picture of a catalogue by its picture line and number.
class Pictures {
public:
    explicit Pictures(const Catalogue& catalogue) : catalogue_(catalogue) {
        for (RenderedPicture& p : renderCatalogue(catalogue)) {
            const int k = p.candidate != 0        ? p.candidate
                          : p.spec->numbered != 0 ? p.spec->numberOf(catalogue.body(p.body))
                                                  : p.body;
            pictures_.emplace(std::pair{p.spec, k},
                              TargetPicture{p.spec, k, p.name, std::move(p.bitmap), std::move(p.scaled)});
        }
    }
    [[nodiscard]] const PictureSpec& spec(const std::string& window, Riss view,
                                          bool composite = false) const {
        for (const PictureSpec& s : catalogue_.pictures) {
            if (s.window == window && s.view == view && s.composite() == composite) {
                return s;
            }
        }
        throw std::runtime_error("no picture line for " + window);
    }
    [[nodiscard]] const PictureSpec& spec(const std::string& prefix) const {
        for (const PictureSpec& s : catalogue_.pictures) {
            if (s.prefix == prefix) {
                return s;
            }
        }
        throw std::runtime_error("no picture line " + prefix);
    }
    [[nodiscard]] TargetPicture at(const PictureSpec& spec, int k) const { return pictures_.at({&spec, k}); }

private:
    const Catalogue& catalogue_;
    std::map<std::pair<const PictureSpec*, int>, TargetPicture> pictures_;
};

// A catalogue given as text, with its pictures: the fixture of the proof's own cases.
struct CatalogueFixture {
    explicit CatalogueFixture(const char* text) : catalogue(parseCatalogue(text, "test.kat")) {}
    Catalogue catalogue;
    Pictures pictures{catalogue};
    [[nodiscard]] TargetPicture at(const char* prefix, int body) const {
        return pictures.at(pictures.spec(prefix), body);
    }
};

inline Option single(const TargetPicture& picture, bool right) {
    return {picture.name, {picture}, right};
}

} // namespace kavento::drawing::proof::testing
