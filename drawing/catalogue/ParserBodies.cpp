// SPDX-License-Identifier: GPL-3.0-or-later
// The body statements: a body or decoy, its steps, and the numbered pictures it gives.
#include "catalogue/CatalogueParser.h"

#include <algorithm>
#include <iterator>

namespace kavento::drawing {

// Builds one body at a time in body_: startBody() opens it, step() and gives() add to it, and
// endBody() moves it to found_ or decoysFound_. The body or decoy count must already be known,
// because the number is checked against it at once. What a body gives is only collected here, and
// checkNumberedPictures() compares it with the picture sets later.
void CatalogueParser::startBody(bool decoy) {
    if (words_.size() < 2) {
        fail(inQuotes(words_[0]) + " braucht eine Nummer");
    }
    Body b;
    b.number = whole(1);
    b.line = line_;
    b.decoy = decoy;
    for (std::size_t i = 2; i < words_.size(); ++i) {
        b.title += (i > 2 ? " " : "") + words_[i];
    }
    const int count = decoy ? catalogue_.decoyCount : catalogue_.bodyCount;
    if (count == 0) {
        fail(decoy ? "„decoys“ fehlt vor dem ersten Täuschkörper" : "„bodies“ fehlt vor dem ersten Körper");
    }
    if (b.number < 1 || b.number > count) {
        fail(b.label() + " liegt nicht zwischen 1 und " + std::to_string(count));
    }
    // Comparing with the finished bodies is enough, since header() has already refused a `body` or
    // `decoy` inside an open one.
    for (const Body& other : decoy ? decoysFound_ : found_) {
        if (other.number == b.number) {
            fail(b.label() + " doppelt (schon in Zeile " + std::to_string(other.line) + ")");
        }
    }
    body_ = std::move(b);
}

void CatalogueParser::step() {
    if (!body_) {
        fail(inQuotes(words_[0]) + " außerhalb eines Körpers");
    }
    Step s;
    s.line = line_;
    // The search needs no test for a miss: statement() calls step() only for a word found in this
    // same table.
    s.operation =
        std::find_if(std::begin(kOperationWords), std::end(kOperationWords), [&](const OperationWord& w) {
            return w.word == words_[0];
        })->operation;
    // Both sides must agree: `solid` needs an empty list, `add` and `cut` a filled one. This one
    // comparison catches a second `solid` as well as a leading `add`.
    if ((s.operation == Operation::Solid) != body_->steps.empty()) {
        fail(s.operation == Operation::Solid ? "„solid“ nur als erster Schritt eines Körpers"
                                             : "ein Körper beginnt mit „solid“");
    }
    if (words_.size() < 2) {
        fail(inQuotes(words_[0]) + " braucht eine Grundform");
    }
    // A copy, because the erase below shifts the words and a reference would then show the next
    // one.
    const std::string kind = words_[1];
    words_.erase(words_.begin()); // arity and numbers now count from the primitive
    const std::size_t given = words_.size() - 1;
    const auto* word = std::find_if(std::begin(kPrimitiveWords), std::end(kPrimitiveWords),
                                    [&](const PrimitiveWord& w) { return w.word == kind; });
    if (word == std::end(kPrimitiveWords)) {
        fail("unbekannte Grundform " + inQuotes(kind));
    }
    s.primitive = word->primitive;
    // A count of 0 in the table marks a prism. "prismz 0 5 0 0 4 0 4 3" gives 8 numbers, two
    // bounds and three points, and passes; a ninth would leave a point without its second
    // coordinate.
    if (word->numbers != 0) {
        arity(word->numbers);
    } else if (given < 8 || given % 2 != 0) {
        fail(inQuotes(kind) +
             " braucht zwei Grenzen und mindestens drei Punkte (gerade Anzahl, mindestens 8 "
             "Angaben), nicht " +
             std::to_string(given));
    }
    if (s.primitive == Primitive::Plane && s.operation != Operation::Cut) {
        fail("„plane“ gibt es nur bei „cut“");
    }
    for (std::size_t i = 1; i < words_.size(); ++i) {
        s.numbers.push_back(number(i));
    }
    body_->steps.push_back(std::move(s));
}

void CatalogueParser::gives() {
    if (!body_) {
        fail("„gives“ außerhalb eines Körpers");
    }
    if (body_->decoy) {
        fail("„gives“ gibt es nicht in " + body_->label());
    }
    // The keyword plus whole pairs makes an odd number of words: "gives A 3 B 5" has five.
    if (words_.size() < 3 || words_.size() % 2 == 0) {
        fail("„gives“ braucht Paare aus Bildname und Nummer");
    }
    for (std::size_t i = 1; i < words_.size(); i += 2) {
        const int number = whole(i + 1);
        if (!body_->gives.emplace(words_[i], number).second) {
            fail("Körper " + std::to_string(body_->number) + " gibt " + inQuotes(words_[i]) + " zweimal");
        }
    }
    body_->givesLine = line_;
}

void CatalogueParser::endBody() {
    arity(0);
    if (!body_) {
        fail("„end“ ohne „body“");
    }
    if (body_->steps.empty()) {
        fail(body_->label() + " hat keinen Schritt");
    }
    (body_->decoy ? decoysFound_ : found_).push_back(std::move(*body_));
    // Moving the value out leaves the optional engaged. Without the reset, header() would refuse
    // the next head statement and run() would report an unfinished body.
    body_.reset();
}

} // namespace kavento::drawing
