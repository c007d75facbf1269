// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue parser's state, shared by the files of its jobs: the lines and their words
// (CatalogueParser.cpp), the picture statements (ParserPictures.cpp), the body statements
// (ParserBodies.cpp) and the checks once the whole file is read (ParserChecks.cpp).
// Private to the catalogue library: `parseCatalogue` is the way in.
#pragma once

#include "catalogue/Catalogue.h"

#include <cstddef>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavento::drawing {

inline std::string inQuotes(std::string_view s) {
    return "„" + std::string(s) + "“";
}

class CatalogueParser {
public:
    CatalogueParser(std::string_view text, std::string file) : text_(text), file_(std::move(file)) {}

    Catalogue run();

private:
    [[noreturn]] void fail(int line, const std::string& what) const {
        throw CatalogueError(file_, line, what);
    }
    [[noreturn]] void fail(const std::string& what) const { fail(line_, what); }

    // A line's words and numbers, and the statements of the catalogue's head.
    double number(std::size_t index) const;
    int whole(std::size_t index) const;
    void arity(std::size_t expected) const;
    void header() const;
    int countOf(int& line, int minimum, const char* tooFew);
    void statement();

    // The picture statements.
    void picture();
    void options(PictureSpec& p, std::size_t i, const char* statement);
    template <class Value>
    Value keyword(const std::string& word, std::initializer_list<std::pair<const char*, Value>> table,
                  const std::string& unknown) const;
    Riss viewKind(const std::string& view) const;
    FrameKind frameKind(const std::string& frame) const;
    const PictureSpec& compositeNamed(const std::string& prefix) const;
    bool windowOption(PictureSpec& p, std::size_t& i);
    void placeLine();
    void composite();
    void candidate();

    // The body statements.
    void startBody(bool decoy);
    void step();
    void gives();
    void endBody();

    // The checks once the whole file is read.
    void checkNumberedPictures() const;
    void finish();
    void complete(std::vector<Body>& found, int count, int line, bool decoy) const;
    void checkList(const PictureSpec& p) const;

    std::string_view text_;
    std::string file_;
    int line_ = 0;
    int bodiesLine_ = 0;
    int decoysLine_ = 0;
    std::vector<std::string> words_;
    std::optional<Body> body_;
    std::vector<Body> found_;
    std::vector<Body> decoysFound_;
    std::optional<std::pair<int, int>> from_;       // anchor of the composite the last `from` named
    std::map<std::pair<int, int>, int> placeLines_; // (picture line, k) -> line of its `place`
    Catalogue catalogue_;
};

} // namespace kavento::drawing
