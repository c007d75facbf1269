// SPDX-License-Identifier: GPL-3.0-or-later
// The picture statements: pictures, composites, their options and candidate lists.
#include "catalogue/CatalogueParser.h"

#include <algorithm>

namespace kavento::drawing {

// Turns picture statements into entries of catalogue_.pictures. picture() and composite() read the
// fixed words, then options() works through the rest and leaves what it does not know to
// windowOption(). Entries are appended in reading order, and later lines rely on that: `from`
// searches the composites already stored, while `place` and `candidate` lines belong to the last
// entry. from_ carries the composite's anchor from a `from` option to the `place` options and
// lines after it.
void CatalogueParser::picture() {
    // The anchor may be left out when `from` gives it.
    const bool fromComposite = std::find(words_.begin(), words_.end(), "from") != words_.end();
    // Options begin at word 5 when `from` directly follows the size, as in "picture aufriss A 100
    // 80 from B 10 20". Otherwise words 5 and 6 are the anchor and options begin at 7.
    const std::size_t first = fromComposite && words_.size() > 5 && words_[5] == "from" ? 5 : 7;
    if (words_.size() < first) {
        fail("„picture“ braucht mindestens 6 Angaben, nicht " + std::to_string(words_.size() - 1));
    }
    PictureSpec p;
    p.line = line_;
    // Without this, a `place` under a picture that has no `from` would use the composite of an
    // earlier picture.
    from_.reset();
    p.view = viewKind(words_[1]);
    p.prefix = words_[2];
    p.width = whole(3);
    p.height = whole(4);
    if (first == 7) {
        p.anchorX = whole(5);
        p.anchorY = whole(6);
    }
    if (p.width < 1 || p.height < 1) {
        fail("ein Bild braucht eine positive Größe");
    }
    options(p, first, "„picture“");
    catalogue_.pictures.push_back(std::move(p));
}

// The options of a picture line from words_[i] on.
void CatalogueParser::options(PictureSpec& p, std::size_t i, const char* statement) {
    // Each branch tests that its values are there before it reads them and then steps past them.
    // An option cut short matches no branch, so it ends in the same message as an unknown one.
    while (i < words_.size()) {
        const std::string& option = words_[i];
        if (option == "window" && i + 1 < words_.size()) {
            p.window = words_[i + 1];
            i += 2;
        } else if (option == "digits" && i + 1 < words_.size()) {
            p.digits = whole(i + 1);
            i += 2;
        } else if (option == "numbers" && i + 1 < words_.size()) {
            p.numbered = whole(i + 1);
            if (p.numbered < 1) {
                fail("„numbers“ braucht mindestens ein Bild");
            }
            i += 2;
        } else if (option == "name" && i + 2 < words_.size()) {
            p.names[whole(i + 1)] = words_[i + 2];
            i += 3;
        } else if (option == "centred" && p.view == Riss::Frontalriss && !p.composite()) {
            // composite() fills the layers before it calls options(), so p.composite() already
            // tells the two statements apart here.
            p.centred = true;
            ++i;
        } else if (!windowOption(p, i)) {
            fail("unbekannte oder unvollständige Angabe " + inQuotes(option) + " bei " + statement);
        }
    }
    // Bodies give the pictures of a numbered set; a candidate list's pictures belong to none.
    if (p.numbered > 0 && p.count > 0) {
        fail("„numbers“ und „count“ schließen einander aus");
    }
}

// The value a keyword stands for; `unknown` names what was expected.
template <class Value>
Value CatalogueParser::keyword(const std::string& word,
                               std::initializer_list<std::pair<const char*, Value>> table,
                               const std::string& unknown) const {
    // Falling out of the loop needs no return value, since fail() throws.
    for (const auto& [name, value] : table) {
        if (word == name) {
            return value;
        }
    }
    fail(unknown);
}

Riss CatalogueParser::viewKind(const std::string& view) const {
    const std::optional<Riss> riss = rissMitWort(view);
    if (!riss) {
        fail("unbekannter Riss " + inQuotes(view));
    }
    return *riss;
}

FrameKind CatalogueParser::frameKind(const std::string& frame) const {
    return keyword<FrameKind>(frame,
                              {{"none", FrameKind::None},
                               {"plain", FrameKind::Plain},
                               {"two", FrameKind::TwoView},
                               {"three", FrameKind::ThreeView}},
                              "unbekannter Rahmen " + inQuotes(frame) + " (none, plain, two, three)");
}

const PictureSpec& CatalogueParser::compositeNamed(const std::string& prefix) const {
    // The reference points into the vector and holds only until another picture is appended;
    // windowOption() uses it before that happens.
    for (const PictureSpec& c : catalogue_.pictures) {
        if (c.composite() && c.prefix == prefix) {
            return c;
        }
    }
    fail("kein Sammelbild " + inQuotes(prefix) + " vor dieser Zeile");
}

// The options of window-owned pictures; false when words_[i] is none of them.
bool CatalogueParser::windowOption(PictureSpec& p, std::size_t& i) {
    const std::string& option = words_[i];
    // The number of words after the option, which each branch compares with what it needs.
    const std::size_t left = words_.size() - i - 1;
    if (option == "suffix" && left >= 1) {
        p.suffix = words_[i + 1];
        i += 2;
    } else if (option == "frame" && left >= 1) {
        p.frame = frameKind(words_[i + 1]);
        i += 2;
    } else if (option == "from" && left >= 3 && !p.composite()) {
        const PictureSpec& c = compositeNamed(words_[i + 1]);
        const auto layer =
            std::find_if(c.layers.begin(), c.layers.end(), [&](const Layer& l) { return l.view == p.view; });
        if (layer == c.layers.end()) {
            fail("das Sammelbild " + inQuotes(c.prefix) + " hat keinen " + namen(p.view).wort);
        }
        // Kept apart from p's anchor because `place` measures from the composite's corner, not
        // from this picture's.
        from_ = {layer->anchorX, layer->anchorY};
        // Moving the origin to the picture's corner subtracts that corner: a composite anchor of
        // 120, 200 and `from B 100 150` give the anchor 20, 50.
        p.anchorX = layer->anchorX - whole(i + 2);
        p.anchorY = layer->anchorY - whole(i + 3);
        i += 4;
    } else if (option == "place" && left >= 5 && !p.composite()) {
        if (!from_) {
            fail("„place“ braucht vorher „from“");
        }
        const int k = whole(i + 1);
        // The words come as K X Y W H but the box takes the size first. With a composite anchor of
        // 120, 200, `place 3 90 160 60 50` becomes size 60 x 50 with anchor 30, 40.
        const PictureBox box{whole(i + 4), whole(i + 5), from_->first - whole(i + 2),
                             from_->second - whole(i + 3)};
        if (box.width < 1 || box.height < 1) {
            fail("ein Bild braucht eine positive Größe");
        }
        if (!p.boxes.emplace(k, box).second) {
            fail("Bild " + std::to_string(k) + " ist schon platziert");
        }
        // The key is the picture's line and the value the line of the `place`, which may be
        // further down. checkList() needs it to report a number out of range.
        placeLines_[{p.line, k}] = line_;
        i += 6;
    } else if (option == "count" && left >= 1 && !p.composite()) {
        p.count = whole(i + 1);
        // 0 must stay free, as it marks a picture that is no candidate list.
        if (p.count < 1) {
            fail("eine Kandidatenliste braucht mindestens ein Bild");
        }
        i += 2;
    } else {
        // i is unchanged here, so the caller can still name the word that did not fit.
        return false;
    }
    return true;
}

// Lines of `place` under a picture, for lists with many pictures placed apart.
void CatalogueParser::placeLine() {
    if (catalogue_.pictures.empty()) {
        fail("„place“ gehört unter ein „picture“");
    }
    // One line may hold several groups; windowOption() moves i past each. The test for the word
    // keeps other window options, such as `count`, off these lines.
    for (std::size_t i = 0; i < words_.size();) {
        if (words_[i] != "place" || !windowOption(catalogue_.pictures.back(), i)) {
            fail("unbekannte oder unvollständige Angabe " + inQuotes(words_[i]) + " bei „place“");
        }
    }
}

void CatalogueParser::composite() {
    if (words_.size() < 8) {
        fail("„composite“ braucht mindestens 7 Angaben, nicht " + std::to_string(words_.size() - 1));
    }
    PictureSpec p;
    p.line = line_;
    p.prefix = words_[1];
    p.width = whole(2);
    p.height = whole(3);
    p.frame = frameKind(words_[4]);
    if (p.width < 1 || p.height < 1) {
        fail("ein Bild braucht eine positive Größe");
    }
    std::size_t i = 5;
    // Views with their anchors, up to the first option.
    for (; i + 2 < words_.size() && rissMitWort(words_[i]); i += 3) {
        const Riss view = viewKind(words_[i]);
        for (const Layer& l : p.layers) {
            if (l.view == view) {
                fail("der " + std::string(namen(view).wort) + " steht zweimal im Sammelbild");
            }
        }
        p.layers.push_back({view, whole(i + 1), whole(i + 2)});
    }
    if (p.layers.empty()) {
        fail("ein Sammelbild braucht mindestens einen Riss mit Anker");
    }
    // A composite has several views; the first stands in for the single one of an ordinary
    // picture.
    p.view = p.layers.front().view;
    options(p, i, "„composite“");
    catalogue_.pictures.push_back(std::move(p));
}

void CatalogueParser::candidate() {
    // Only the last picture counts, so the candidates must follow their list before another
    // `picture` or `composite`.
    if (catalogue_.pictures.empty() || catalogue_.pictures.back().count == 0) {
        fail("„candidate“ gehört unter ein „picture“ mit „count“");
    }
    PictureSpec& list = catalogue_.pictures.back();
    if (words_.size() < 4) {
        fail("„candidate“ braucht Nummer, „body“ oder „decoy“ und Körpernummer");
    }
    const int k = whole(1);
    if (k < 1 || k > list.count) {
        fail("Kandidat " + std::to_string(k) + " liegt nicht zwischen 1 und " + std::to_string(list.count));
    }
    CandidateSource source;
    source.line = line_;
    if (words_[2] == "body") {
        source.decoy = false;
    } else if (words_[2] == "decoy") {
        source.decoy = true;
    } else {
        fail("„candidate“ zeigt einen „body“ oder einen „decoy“, nicht " + inQuotes(words_[2]));
    }
    // Whether this body exists is tested in checkList(), since `bodies` and `decoys` may come
    // later.
    source.body = whole(3);
    // Options come in pairs and in either order; one left out keeps its default, no mirroring or
    // dashed hidden lines. If one is repeated, the last value holds.
    for (std::size_t i = 4; i < words_.size(); i += 2) {
        if (i + 1 >= words_.size()) {
            fail("unvollständige Angabe " + inQuotes(words_[i]) + " bei „candidate“");
        }
        const std::string& option = words_[i];
        const std::string& value = words_[i + 1];
        if (option == "mirror" && (value == "x" || value == "y" || value == "z")) {
            source.mirror = value == "x" ? Mirror::X : value == "y" ? Mirror::Y : Mirror::Z;
        } else if (option == "hidden" && (value == "solid" || value == "none")) {
            source.hidden = value == "solid" ? HiddenLines::Solid : HiddenLines::Omitted;
        } else {
            fail("unbekannte Angabe " + inQuotes(option + " " + value) + " bei „candidate“");
        }
    }
    // emplace keeps the first entry and reports the clash. Numbers that no line names are found by
    // checkList().
    if (!list.sources.emplace(k, source).second) {
        fail("Kandidat " + std::to_string(k) + " von " + list.prefix + " doppelt");
    }
}

} // namespace kavento::drawing
