// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/Catalogue.h"

#include "catalogue/CatalogueParser.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kavento::drawing {

// Loads catalogues and answers lookups on them. A folder is read file by file, and each file's
// text goes through CatalogueParser, with the path passed along for error messages. Bodies and
// decoys are numbered from 1, which leaves 0 free to mean that a body has no picture number. Steps
// can be turned back into text through the word tables.
CatalogueError::CatalogueError(const std::string& file, int line, const std::string& what)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}

// A name listed for the number wins over the pattern. Otherwise the number is padded with zeros
// but never cut: with digits 3, 7 becomes 007 and 1234 stays as it is.
std::string PictureSpec::name(int pictureNumber) const {
    if (const auto it = names.find(pictureNumber); it != names.end()) {
        return it->second;
    }
    std::string number = std::to_string(pictureNumber);
    if (static_cast<int>(number.size()) < digits) {
        number.insert(0, std::size_t(digits) - number.size(), '0');
    }
    return prefix + number + suffix;
}

PictureBox PictureSpec::box(int k) const {
    if (const auto it = boxes.find(k); it != boxes.end()) {
        return it->second;
    }
    return {width, height, anchorX, anchorY};
}

std::string Body::label() const {
    return (decoy ? "Täuschkörper " : "Körper ") + std::to_string(number);
}

// Returns 0 when the spec yields no number for this body: for every body if count is set,
// otherwise when a numbered spec finds no entry for its prefix in the body's gives.
int PictureSpec::numberOf(const Body& body) const {
    if (count > 0) {
        return 0;
    }
    if (numbered == 0) {
        return body.number;
    }
    const auto it = body.gives.find(prefix);
    return it == body.gives.end() ? 0 : it->second;
}

const Body& Catalogue::body(int number) const {
    // Checked before the cast below, where number 0 would otherwise wrap round to a huge index.
    // The lookup goes by position, so number 1 is the first element.
    if (number < 1 || number > static_cast<int>(bodies.size())) {
        throw std::out_of_range("Körper " + std::to_string(number) + " gibt es nicht");
    }
    return bodies[std::size_t(number) - 1];
}

const Body& Catalogue::decoy(int number) const {
    if (number < 1 || number > static_cast<int>(decoys.size())) {
        throw std::out_of_range("Täuschkörper " + std::to_string(number) + " gibt es nicht");
    }
    return decoys[std::size_t(number) - 1];
}

// A primitive without an entry in the table throws, so a new one needs its word there too.
std::string_view primitiveWord(Primitive primitive) {
    for (const PrimitiveWord& w : kPrimitiveWords) {
        if (w.primitive == primitive) {
            return w.word;
        }
    }
    throw std::logic_error("unknown primitive");
}

std::string_view operationWord(Operation operation) {
    for (const OperationWord& w : kOperationWords) {
        if (w.operation == operation) {
            return w.word;
        }
    }
    throw std::logic_error("unknown operation");
}

std::string stepLine(const Step& step) {
    std::string line{operationWord(step.operation)};
    line += ' ';
    line += primitiveWord(step.primitive);
    for (const double v : step.numbers) {
        // The shortest form of a double needs at most 24 characters, so to_chars cannot run out of
        // room here.
        char text[32];
        // The shortest text that reads back to the value; -0 reads as 0 anyway.
        const auto [end, error] = std::to_chars(text, text + sizeof text, v == 0 ? 0.0 : v);
        line += ' ';
        line.append(text, end);
    }
    return line;
}

Catalogue parseCatalogue(std::string_view text, const std::string& fileName) {
    return CatalogueParser(text, fileName).run();
}

Catalogue readCatalogue(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw CatalogueError(path, 0, "lässt sich nicht lesen");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseCatalogue(text.str(), path);
}

std::vector<Catalogue> readCatalogues(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".kat") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting by path makes the order of the
    // catalogues repeatable, which callers taking the first one depend on.
    std::sort(files.begin(), files.end());
    std::vector<Catalogue> catalogues;
    for (const std::filesystem::path& f : files) {
        // An unreadable file throws out of the loop, so the caller gets no partial list.
        catalogues.push_back(readCatalogue(f.string()));
    }
    return catalogues;
}

} // namespace kavento::drawing
