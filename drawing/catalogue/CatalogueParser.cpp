// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a catalogue line by line: its words and numbers, and the statements of its head.
#include "catalogue/CatalogueParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <sstream>

namespace kavento::drawing {

// Reads the catalogue in one pass: the loop cuts each line at '#', splits the rest into words_ and
// hands non-empty lines to statement(), which stores head values itself and passes pictures and
// bodies to their own handlers. Handlers read words_ by index through number() and whole() and
// report faults at line_, so both must describe the current line. body_ is set between `body` or
// `decoy` and `end`, and header() uses it to refuse head statements there. Checks that need the
// whole text wait for finish(). The result is then moved out, so one parser serves one run.
Catalogue CatalogueParser::run() {
    catalogue_.file = file_;
    std::istringstream in{std::string(text_)};
    std::string raw;
    while (std::getline(in, raw)) {
        ++line_;
        if (const auto hash = raw.find('#'); hash != std::string::npos) {
            raw.erase(hash);
        }
        words_.clear();
        std::istringstream words(raw);
        for (std::string w; words >> w;) {
            words_.push_back(w);
        }
        if (!words_.empty()) {
            statement();
        }
    }
    if (body_) {
        fail(body_->line, body_->label() + " endet nicht mit „end“");
    }
    finish();
    return std::move(catalogue_);
}

double CatalogueParser::number(std::size_t index) const {
    const std::string& w = words_.at(index);
    double value = 0;
    const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
    // from_chars stops at the first character it cannot use and also accepts "inf" and "nan".
    // Hence the tests on `end` and on finiteness: "12x" stops after "12" and is refused.
    if (error != std::errc() || end != w.data() + w.size() || !std::isfinite(value)) {
        fail(inQuotes(w) + " ist keine Zahl");
    }
    return value;
}

int CatalogueParser::whole(std::size_t index) const {
    const double v = number(index);
    // The value counts, not its spelling: "10.0" and "1e3" pass as 10 and 1000, while 2.5 fails.
    // The bound of a million keeps the cast to int in range.
    if (v != std::floor(v) || std::abs(v) > 1e6) {
        fail(inQuotes(words_.at(index)) + " ist keine ganze Zahl");
    }
    return static_cast<int>(v);
}

void CatalogueParser::arity(std::size_t expected) const {
    if (words_.size() - 1 != expected) {
        fail(inQuotes(words_[0]) + " braucht " + std::to_string(expected) + " Angaben, nicht " +
             std::to_string(words_.size() - 1));
    }
}

void CatalogueParser::header() const {
    if (body_) {
        fail(inQuotes(words_[0]) + " steht innerhalb von " + body_->label());
    }
}

// `bodies N` or `decoys N`: the count, and where it was given.
int CatalogueParser::countOf(int& line, int minimum, const char* tooFew) {
    header();
    arity(1);
    const int count = whole(1);
    // Kept because complete() reports a missing body or decoy at this line once the whole text is
    // read.
    line = line_;
    if (count < minimum) {
        fail(tooFew);
    }
    return count;
}

void CatalogueParser::statement() {
    const std::string& keyword = words_[0];
    if (keyword == "program") {
        header();
        arity(1);
        catalogue_.program = words_[1];
    } else if (keyword == "sheet") {
        header();
        arity(1);
        catalogue_.sheet = words_[1];
    } else if (keyword == "scale") {
        header();
        arity(1);
        catalogue_.scale = whole(1);
        // Refusing 0 here lets finish() take a scale of 0 to mean that the statement is absent;
        // the positive sizes of `space` serve the same purpose.
        if (catalogue_.scale < 1) {
            fail("der Maßstab muss mindestens 1 Pixel je Einheit sein");
        }
    } else if (keyword == "space") {
        header();
        arity(3);
        catalogue_.width = number(1);
        catalogue_.depth = number(2);
        catalogue_.height = number(3);
        if (catalogue_.width <= 0 || catalogue_.depth <= 0 || catalogue_.height <= 0) {
            fail("der Raum der Körper muss positive Maße haben");
        }
    } else if (keyword == "bodies") {
        catalogue_.bodyCount = countOf(bodiesLine_, 1, "ein Katalog braucht mindestens einen Körper");
    } else if (keyword == "title") {
        header();
        if (words_.size() < 2) {
            fail("„title“ braucht mindestens eine Körpernummer");
        }
        catalogue_.titleLine = line_;
        // The numbers are compared with the body count in finish(), since `bodies` may stand
        // further down. Several `title` lines add up.
        for (std::size_t i = 1; i < words_.size(); ++i) {
            catalogue_.titleBodies.push_back(whole(i));
        }
    } else if (keyword == "picture") {
        header();
        picture();
    } else if (keyword == "body") {
        header();
        startBody(false);
    } else if (keyword == "decoys") {
        catalogue_.decoyCount = countOf(decoysLine_, 0, "die Zahl der Täuschkörper darf nicht negativ sein");
    } else if (keyword == "decoy") {
        header();
        startBody(true);
    } else if (keyword == "composite") {
        header();
        composite();
    } else if (keyword == "candidate") {
        header();
        candidate();
    } else if (keyword == "place") {
        header();
        placeLine();
    } else if (keyword == "end") {
        // There is no header() call here, because `end` needs an open body; endBody() tests for
        // it.
        endBody();
    } else if (std::any_of(std::begin(kOperationWords), std::end(kOperationWords),
                           [&](const OperationWord& w) { return w.word == keyword; })) {
        // step() erases words_[0], the element `keyword` refers to, so `keyword` must not be read
        // after this call.
        step();
    } else if (keyword == "gives") {
        gives();
    } else {
        fail("unbekanntes Schlüsselwort " + inQuotes(keyword));
    }
}

} // namespace kavento::drawing
