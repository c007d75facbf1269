// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the catalogue parser must turn any text into a catalogue or a CatalogueError,
// never crash, hang or throw anything else.
#include "catalogue/Catalogue.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const kavento::drawing::Catalogue c = kavento::drawing::parseCatalogue(text, "fuzz.kat");
        // What the generator asks of every parsed catalogue.
        for (const auto& p : c.pictures) {
            (void)p.name(1);
            (void)p.name(c.bodyCount);
        }
        for (int k = 1; k <= c.bodyCount; ++k) {
            (void)c.body(k);
        }
    } catch (const kavento::drawing::CatalogueError&) {
    }
    return 0;
}
