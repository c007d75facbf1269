// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/Catalogue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>

namespace kavento::drawing {

// Reads the line-based text that describes a set of bodies and their pictures, and turns it into a
// checked Catalogue. Text goes line by line through a one-shot Parser, which splits it into words,
// dispatches on the first word and collects pictures, bodies and decoys. What a single line can
// prove wrong fails at once; checks that need the whole text wait for the final pass, which also
// sorts the bodies by number. Errors in the text are thrown as CatalogueError with file and line.
// The small lookups on the finished types rely on what that pass has established.
CatalogueError::CatalogueError(const std::string& file, int line, const std::string& what)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}

// An explicit name wins outright, without prefix or suffix. Otherwise the number is padded with
// zeros to `digits`: 7 with three digits becomes 007, while 1234 stays as it is because nothing is
// ever cut off.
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

// A picture placed on its own has its own size and anchor; all others fall back to those of the
// picture line.
PictureBox PictureSpec::box(int k) const {
    if (const auto it = boxes.find(k); it != boxes.end()) {
        return it->second;
    }
    return {width, height, anchorX, anchorY};
}

std::string Body::label() const {
    return (decoy ? "Täuschkörper " : "Körper ") + std::to_string(number);
}

// Returns 0 when the body gives no picture of this set, which works as a marker because valid
// picture numbers start at 1. A candidate list belongs to no body; without `numbers` the picture
// carries the body's own number; with it, the body's `gives` entry for this prefix decides.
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

// Numbers count from 1. Indexing by number - 1 is right because the parser sorts the bodies and
// refuses gaps and duplicates, so body k sits at index k - 1.
const Body& Catalogue::body(int number) const {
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

// Searches the same table the parser reads, so a word written here is one it accepts. The throw is
// reached only by a value without a table entry.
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

// Writes a step in the syntax the parser reads: operation, primitive, then the numbers, separated
// by single spaces.
std::string stepLine(const Step& step) {
    std::string line{operationWord(step.operation)};
    line += ' ';
    line += primitiveWord(step.primitive);
    for (const double v : step.numbers) {
        // Enough room: the shortest form of a double takes at most 24 characters, as in
        // -1.7976931348623157e+308.
        char text[32];
        // The shortest text that reads back to the value; -0 reads as 0 anyway.
        const auto [end, error] = std::to_chars(text, text + sizeof text, v == 0 ? 0.0 : v);
        line += ' ';
        line.append(text, end);
    }
    return line;
}

const char* viewName(ViewKind view) {
    switch (view) {
    case ViewKind::Aufriss:
        return "aufriss";
    case ViewKind::Grundriss:
        return "grundriss";
    case ViewKind::Kreuzriss:
        return "kreuzriss";
    case ViewKind::Frontalriss:
        // Leaves the switch for the return at the end, so every path returns a name. Without a
        // default label, compilers can still warn about a view that has no case.
        break;
    }
    return "frontalriss";
}

namespace {

std::string inQuotes(std::string_view s) {
    return "„" + std::string(s) + "“";
}

// Holds the state of one pass over one text. run() moves the result out, so a Parser serves for a
// single call.
class Parser {
public:
    Parser(std::string_view text, std::string file) : text_(text), file_(std::move(file)) {}

    Catalogue run() {
        catalogue_.file = file_;
        std::istringstream in{std::string(text_)};
        std::string raw;
        while (std::getline(in, raw)) {
            // Counts blank and comment lines too, so the numbers in errors match the file.
            ++line_;
            // A `#` starts a comment wherever it stands, even inside a word, so no name or title
            // can contain one.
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
        // Reported at the line that opened the body, since the current line is by now the last of
        // the text.
        if (body_) {
            fail(body_->line, body_->label() + " endet nicht mit „end“");
        }
        finish();
        // The move is spelled out because a returned member, unlike a local variable, would be
        // copied.
        return std::move(catalogue_);
    }

private:
    // Takes an explicit line for checks that run after reading, when the current line no longer
    // points at the cause. As it never returns, callers need no value or branch after it.
    [[noreturn]] void fail(int line, const std::string& what) const {
        throw CatalogueError(file_, line, what);
    }
    [[noreturn]] void fail(const std::string& what) const { fail(line_, what); }

    double number(std::size_t index) const {
        const std::string& w = words_.at(index);
        double value = 0;
        const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
        // The whole word must be a number: `12x` stops early and is refused, and so are `inf` and
        // `nan`. from_chars ignores the locale, so the decimal sign is always a point, and it
        // takes no leading plus.
        if (error != std::errc() || end != w.data() + w.size() || !std::isfinite(value)) {
            fail(inQuotes(w) + " ist keine Zahl");
        }
        return value;
    }

    int whole(std::size_t index) const {
        const double v = number(index);
        // Tests the value, not the spelling, so `3.0` and `1e3` pass as 3 and 1000. The limit of
        // one million keeps the cast to int within range.
        if (v != std::floor(v) || std::abs(v) > 1e6) {
            fail(inQuotes(words_.at(index)) + " ist keine ganze Zahl");
        }
        return static_cast<int>(v);
    }

    void arity(std::size_t expected) const {
        // The keyword itself is not counted. In step() the operation word has been removed first,
        // so there the primitive takes the keyword's place.
        if (words_.size() - 1 != expected) {
            fail(inQuotes(words_[0]) + " braucht " + std::to_string(expected) + " Angaben, nicht " +
                 std::to_string(words_.size() - 1));
        }
    }

    void header() const {
        // Guards statements that may not stand between `body` or `decoy` and its `end`; a
        // forgotten `end` is therefore noticed at the next such statement.
        if (body_) {
            fail(inQuotes(words_[0]) + " steht innerhalb von " + body_->label());
        }
    }

    // `bodies N` or `decoys N`: the count, and where it was given.
    int countOf(int& line, int minimum, const char* tooFew) {
        header();
        arity(1);
        const int count = whole(1);
        // Kept for the final pass, which reports a missing body at the line that promised it.
        line = line_;
        if (count < minimum) {
            fail(tooFew);
        }
        return count;
    }

    void statement() {
        // A reference into words_, which step() shortens; it must not be read after that call.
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
            // Besides being meaningless, a scale of 0 would look like a missing `scale` line to
            // finish(), which takes 0 for not given.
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
            // The numbers are only collected here; finish() checks them once the number of bodies
            // is certain. Several `title` lines add up.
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
            catalogue_.decoyCount =
                countOf(decoysLine_, 0, "die Zahl der Täuschkörper darf nicht negativ sein");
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
            // Lines of `place` under a picture, for lists with many pictures placed apart.
            if (catalogue_.pictures.empty()) {
                fail("„place“ gehört unter ein „picture“");
            }
            // Starts at 0 because windowOption() expects the option word itself, here the keyword.
            // One line may hold several placements of six words each, so i goes 0, 6, 12. The test
            // for `place` keeps other options such as `suffix` from slipping in.
            for (std::size_t i = 0; i < words_.size();) {
                if (words_[i] != "place" || !windowOption(catalogue_.pictures.back(), i)) {
                    fail("unbekannte oder unvollständige Angabe " + inQuotes(words_[i]) + " bei „place“");
                }
            }
        } else if (keyword == "end") {
            arity(0);
            if (!body_) {
                fail("„end“ ohne „body“");
            }
            // A body without steps would have no shape to build, so `end` refuses it.
            if (body_->steps.empty()) {
                fail(body_->label() + " hat keinen Schritt");
            }
            (body_->decoy ? decoysFound_ : found_).push_back(std::move(*body_));
            // Moving the body out leaves the optional engaged. Without the reset the next header
            // statement would be refused as standing inside this body.
            body_.reset();
        } else if (std::any_of(std::begin(kOperationWords), std::end(kOperationWords),
                               [&](const OperationWord& w) { return w.word == keyword; })) {
            step();
        } else if (keyword == "gives") {
            gives();
        } else {
            fail("unbekanntes Schlüsselwort " + inQuotes(keyword));
        }
    }

    void picture() {
        // The anchor may be left out when `from` gives it.
        const bool fromComposite = std::find(words_.begin(), words_.end(), "from") != words_.end();
        // Index of the first option. With an anchor the fixed part takes seven words, so options
        // start at 7. In `picture aufriss A 40 30 from S 10 20` the word at 5 is `from`, so no
        // anchor is read and options start at 5. If `from` comes later, an anchor is still read
        // and then overwritten.
        const std::size_t first = fromComposite && words_.size() > 5 && words_[5] == "from" ? 5 : 7;
        if (words_.size() < first) {
            fail("„picture“ braucht mindestens 6 Angaben, nicht " + std::to_string(words_.size() - 1));
        }
        PictureSpec p;
        p.line = line_;
        // Stops a `place` under this picture from using the anchor that an earlier picture's
        // `from` left behind.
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
        // Added only after its options are read, so `from` searches the pictures of earlier lines
        // and `place` lines that follow find this one at the back.
        catalogue_.pictures.push_back(std::move(p));
    }

    // The options of a picture line from words_[i] on.
    void options(PictureSpec& p, std::size_t i, const char* statement) {
        // Each branch advances i past the words it used. An option with too few words left matches
        // no branch, falls through to windowOption() and ends in the error there.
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
            } else if (option == "centred" && p.view == ViewKind::Frontalriss && !p.composite()) {
                p.centred = true;
                ++i;
            } else if (!windowOption(p, i)) {
                fail("unbekannte oder unvollständige Angabe " + inQuotes(option) + " bei " + statement);
            }
        }
        // Bodies give the pictures of a numbered set; a candidate list's pictures belong to none.
        if (p.numbered > 0 && p.count > 0) {
            // Checked after the loop, so the order in which the two options stand does not matter.
            fail("„numbers“ und „count“ schließen einander aus");
        }
    }

    // The value a keyword stands for; `unknown` names what was expected.
    template <class Value>
    Value keyword(const std::string& word, std::initializer_list<std::pair<const char*, Value>> table,
                  const std::string& unknown) const {
        for (const auto& [name, value] : table) {
            if (word == name) {
                return value;
            }
        }
        // Reached when no table entry matches; fail() does not return, so no value is needed here.
        fail(unknown);
    }

    ViewKind viewKind(const std::string& view) const {
        return keyword<ViewKind>(view,
                                 {{"aufriss", ViewKind::Aufriss},
                                  {"grundriss", ViewKind::Grundriss},
                                  {"kreuzriss", ViewKind::Kreuzriss},
                                  {"frontalriss", ViewKind::Frontalriss}},
                                 "unbekannter Riss " + inQuotes(view));
    }

    FrameKind frameKind(const std::string& frame) const {
        return keyword<FrameKind>(frame,
                                  {{"none", FrameKind::None},
                                   {"plain", FrameKind::Plain},
                                   {"two", FrameKind::TwoView},
                                   {"three", FrameKind::ThreeView}},
                                  "unbekannter Rahmen " + inQuotes(frame) + " (none, plain, two, three)");
    }

    // Finds composites from earlier lines only, the first match winning. The reference points into
    // the picture vector and holds only until the next picture is added.
    const PictureSpec& compositeNamed(const std::string& prefix) const {
        for (const PictureSpec& c : catalogue_.pictures) {
            if (c.composite() && c.prefix == prefix) {
                return c;
            }
        }
        fail("kein Sammelbild " + inQuotes(prefix) + " vor dieser Zeile");
    }

    // The options of window-owned pictures; false when words_[i] is none of them.
    bool windowOption(PictureSpec& p, std::size_t& i) {
        const std::string& option = words_[i];
        // Words after the option word; each branch asks for as many as it reads, so the indexing
        // below stays within the line.
        const std::size_t left = words_.size() - i - 1;
        if (option == "suffix" && left >= 1) {
            p.suffix = words_[i + 1];
            i += 2;
        } else if (option == "frame" && left >= 1) {
            p.frame = frameKind(words_[i + 1]);
            i += 2;
        } else if (option == "from" && left >= 3 && !p.composite()) {
            const PictureSpec& c = compositeNamed(words_[i + 1]);
            // The picture is a cut-out of the composite's layer with the same view, so the
            // composite must have that view.
            const auto layer = std::find_if(c.layers.begin(), c.layers.end(),
                                            [&](const Layer& l) { return l.view == p.view; });
            if (layer == c.layers.end()) {
                fail("das Sammelbild " + inQuotes(c.prefix) + " hat keinen " + viewName(p.view));
            }
            from_ = {layer->anchorX, layer->anchorY};
            // Shifts the anchor from the composite's coordinates to the cut-out's. With the
            // layer's anchor at (200, 120) and a cut-out starting at (150, 100), the picture's own
            // anchor is (50, 20).
            p.anchorX = layer->anchorX - whole(i + 2);
            p.anchorY = layer->anchorY - whole(i + 3);
            i += 4;
        } else if (option == "place" && left >= 5 && !p.composite()) {
            // Placements are measured from the composite's anchor, so `from` must come first,
            // either earlier on the same line or on the picture line above.
            if (!from_) {
                fail("„place“ braucht vorher „from“");
            }
            const int k = whole(i + 1);
            // The words are k, left, top, width, height. With the composite's anchor at (200,
            // 120), `place 3 150 100 40 30` makes picture 3 a box of 40 x 30 with its anchor at
            // (50, 20).
            const PictureBox box{whole(i + 4), whole(i + 5), from_->first - whole(i + 2),
                                 from_->second - whole(i + 3)};
            if (box.width < 1 || box.height < 1) {
                fail("ein Bild braucht eine positive Größe");
            }
            if (!p.boxes.emplace(k, box).second) {
                fail("Bild " + std::to_string(k) + " ist schon platziert");
            }
            // Whether k exists is known only at the end, so its line is kept for checkList(). The
            // picture's line identifies the picture, since one line makes at most one.
            placeLines_[{p.line, k}] = line_;
            i += 6;
        } else if (option == "count" && left >= 1 && !p.composite()) {
            p.count = whole(i + 1);
            if (p.count < 1) {
                fail("eine Kandidatenliste braucht mindestens ein Bild");
            }
            i += 2;
        } else {
            return false;
        }
        return true;
    }

    void composite() {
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
        const auto isView = [](const std::string& w) {
            return w == "aufriss" || w == "grundriss" || w == "kreuzriss" || w == "frontalriss";
        };
        // Stops at the first word that is no view, or when fewer than three words are left. An
        // incomplete view after a complete one then goes to options(), which rejects it.
        for (; i + 2 < words_.size() && isView(words_[i]); i += 3) {
            const ViewKind view = viewKind(words_[i]);
            // Each view may occur once, so that `from` finds a single layer for a picture's view.
            for (const Layer& l : p.layers) {
                if (l.view == view) {
                    fail("der " + std::string(viewName(view)) + " steht zweimal im Sammelbild");
                }
            }
            p.layers.push_back({view, whole(i + 1), whole(i + 2)});
        }
        if (p.layers.empty()) {
            fail("ein Sammelbild braucht mindestens einen Riss mit Anker");
        }
        // Gives the composite a defined view; the loop above guarantees nothing if no layer was
        // read, hence the check before it.
        p.view = p.layers.front().view;
        options(p, i, "„composite“");
        catalogue_.pictures.push_back(std::move(p));
    }

    void candidate() {
        // A candidate belongs to the picture line last read, so another picture in between ends
        // the list.
        if (catalogue_.pictures.empty() || catalogue_.pictures.back().count == 0) {
            fail("„candidate“ gehört unter ein „picture“ mit „count“");
        }
        PictureSpec& list = catalogue_.pictures.back();
        if (words_.size() < 4) {
            fail("„candidate“ braucht Nummer, „body“ oder „decoy“ und Körpernummer");
        }
        const int k = whole(1);
        if (k < 1 || k > list.count) {
            fail("Kandidat " + std::to_string(k) + " liegt nicht zwischen 1 und " +
                 std::to_string(list.count));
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
        // Not checked for range here, because `bodies` or `decoys` may still follow; checkList()
        // does it at the end.
        source.body = whole(3);
        // The options come as pairs of word and value. If a pair is repeated with another value,
        // the later one holds.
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
        // emplace leaves an existing entry alone and reports it, so a second line for the same
        // candidate is an error, not a silent replacement.
        if (!list.sources.emplace(k, source).second) {
            fail("Kandidat " + std::to_string(k) + " von " + list.prefix + " doppelt");
        }
    }

    void startBody(bool decoy) {
        if (words_.size() < 2) {
            fail(inQuotes(words_[0]) + " braucht eine Nummer");
        }
        Body b;
        b.number = whole(1);
        b.line = line_;
        b.decoy = decoy;
        for (std::size_t i = 2; i < words_.size(); ++i) {
            // The title is the rest of the line joined with single spaces; runs of blanks are lost
            // because the line was already split into words.
            b.title += (i > 2 ? " " : "") + words_[i];
        }
        // Bodies and decoys are numbered separately, each from 1 against its own count, so body 2
        // and decoy 2 can both exist.
        const int count = decoy ? catalogue_.decoyCount : catalogue_.bodyCount;
        if (count == 0) {
            fail(decoy ? "„decoys“ fehlt vor dem ersten Täuschkörper"
                       : "„bodies“ fehlt vor dem ersten Körper");
        }
        if (b.number < 1 || b.number > count) {
            fail(b.label() + " liegt nicht zwischen 1 und " + std::to_string(count));
        }
        // Comparing with the closed bodies is enough: header() has made sure that no other body is
        // open.
        for (const Body& other : decoy ? decoysFound_ : found_) {
            if (other.number == b.number) {
                fail(b.label() + " doppelt (schon in Zeile " + std::to_string(other.line) + ")");
            }
        }
        // Opens the body: steps and `gives` lines go to it until `end` closes it.
        body_ = std::move(b);
    }

    void step() {
        if (!body_) {
            fail(inQuotes(words_[0]) + " außerhalb eines Körpers");
        }
        Step s;
        s.line = line_;
        // The result needs no check against the table's end, because statement() calls step() only
        // for a word found in that table.
        s.operation =
            std::find_if(std::begin(kOperationWords), std::end(kOperationWords), [&](const OperationWord& w) {
                return w.word == words_[0];
            })->operation;
        // `solid` and an empty step list must go together. A `cut` as first step gives false !=
        // true, a second `solid` gives true != false; both are refused.
        if ((s.operation == Operation::Solid) != body_->steps.empty()) {
            fail(s.operation == Operation::Solid ? "„solid“ nur als erster Schritt eines Körpers"
                                                 : "ein Körper beginnt mit „solid“");
        }
        if (words_.size() < 2) {
            fail(inQuotes(words_[0]) + " braucht eine Grundform");
        }
        // A copy, because the erase on the next line shifts the words and a reference would then
        // show another one.
        const std::string kind = words_[1];
        words_.erase(words_.begin()); // arity and numbers now count from the primitive
        const std::size_t given = words_.size() - 1;
        const auto* word = std::find_if(std::begin(kPrimitiveWords), std::end(kPrimitiveWords),
                                        [&](const PrimitiveWord& w) { return w.word == kind; });
        if (word == std::end(kPrimitiveWords)) {
            fail("unbekannte Grundform " + inQuotes(kind));
        }
        s.primitive = word->primitive;
        // A table value of 0 marks a primitive of variable length: two limits plus an x/y pair per
        // point. Three points make 2 + 3 * 2 = 8 numbers, four make 10; 9 would leave half a
        // point.
        if (word->numbers != 0) {
            arity(word->numbers);
        } else if (given < 8 || given % 2 != 0) {
            fail(inQuotes(kind) +
                 " braucht zwei Grenzen und mindestens drei Punkte (gerade Anzahl, mindestens 8 "
                 "Angaben), nicht " +
                 std::to_string(given));
        }
        // Checked after the arity, so a `plane` with a wrong number of values is reported for that
        // first.
        if (s.primitive == Primitive::Plane && s.operation != Operation::Cut) {
            fail("„plane“ gibt es nur bei „cut“");
        }
        for (std::size_t i = 1; i < words_.size(); ++i) {
            s.numbers.push_back(number(i));
        }
        body_->steps.push_back(std::move(s));
    }

    void gives() {
        if (!body_) {
            fail("„gives“ außerhalb eines Körpers");
        }
        if (body_->decoy) {
            fail("„gives“ gibt es nicht in " + body_->label());
        }
        // The keyword plus pairs makes an odd number of words, at least 3; an even number means a
        // name without its number.
        if (words_.size() < 3 || words_.size() % 2 == 0) {
            fail("„gives“ braucht Paare aus Bildname und Nummer");
        }
        for (std::size_t i = 1; i < words_.size(); i += 2) {
            const int number = whole(i + 1);
            // One body gives at most one picture per set, over all its `gives` lines. Whether the
            // set exists is checked at the end, so the `picture` line may come later.
            if (!body_->gives.emplace(words_[i], number).second) {
                fail("Körper " + std::to_string(body_->number) + " gibt " + inQuotes(words_[i]) + " zweimal");
            }
        }
        // With several `gives` lines the last one stands in later errors.
        body_->givesLine = line_;
    }

    // Every numbered picture has a body, every `gives` a numbered picture within its set.
    void checkNumberedPictures() const {
        for (const Body& b : found_) {
            for (const auto& given : b.gives) {
                const std::string& prefix = given.first;
                const int number = given.second;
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
            // Runs zero times for pictures without `numbers`. Two bodies may give the same number;
            // what is refused is a number nobody gives.
            for (int k = 1; k <= p.numbered; ++k) {
                const bool given = std::any_of(found_.begin(), found_.end(),
                                               [&](const Body& b) { return p.numberOf(b) == k; });
                if (!given) {
                    fail(p.line, p.name(k) + " gibt kein Körper");
                }
            }
        }
    }

    void finish() {
        const int first = found_.empty() ? 1 : found_.front().line;
        if (catalogue_.program.empty()) {
            fail(first, "„program“ fehlt");
        }
        // Zero means not given here and below, which is reliable because the statements refuse 0
        // for the scale, the space and the number of bodies.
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
        if (catalogue_.sheet.empty()) {
            // Without a `sheet` line the file name without folder and extension serves: `a/b.kat`
            // gives `b`.
            catalogue_.sheet = std::filesystem::path(file_).stem().string();
        }
        complete(found_, catalogue_.bodyCount, bodiesLine_, false);
        for (const int k : catalogue_.titleBodies) {
            if (k < 1 || k > catalogue_.bodyCount) {
                fail(catalogue_.titleLine, "Körper " + std::to_string(k) + " des Titelbilds gibt es nicht");
            }
        }
        // Must run before the next line moves the bodies out of found_, as it searches them there.
        checkNumberedPictures();
        catalogue_.bodies = std::move(found_);
        complete(decoysFound_, catalogue_.decoyCount, decoysLine_, true);
        catalogue_.decoys = std::move(decoysFound_);
        for (const PictureSpec& p : catalogue_.pictures) {
            checkList(p);
        }
    }

    // Sorts bodies (or decoys) by number; each from 1 to `count` must be there.
    void complete(std::vector<Body>& found, int count, int line, bool decoy) const {
        std::sort(found.begin(), found.end(),
                  [](const Body& l, const Body& r) { return l.number < r.number; });
        for (int k = 1; k <= count; ++k) {
            // After sorting, index k - 1 must hold number k. With 1, 2, 4 and a count of 4, the
            // index for 3 holds 4, so 3 is reported missing.
            if (static_cast<int>(found.size()) < k || found[std::size_t(k) - 1].number != k) {
                // Made only so that label() words the message for a body or a decoy.
                Body missing;
                missing.number = k;
                missing.decoy = decoy;
                fail(line, missing.label() + " fehlt");
            }
        }
    }

    // Every picture of a candidate list is named, and shows a body or decoy that exists.
    void checkList(const PictureSpec& p) const {
        const int pictures = p.pictureCount(catalogue_.bodyCount);
        for (const auto& [k, box] : p.boxes) {
            (void)box;
            if (k < 1 || k > pictures) {
                // at() finds the line because windowOption() records one for each box it adds.
                fail(placeLines_.at({p.line, k}), "Bild " + std::to_string(k) + " von " + p.prefix +
                                                      " gibt es nicht (1 bis " + std::to_string(pictures) +
                                                      ")");
            }
        }
        for (int k = 1; k <= p.count; ++k) {
            // Sources outside 1 to count were refused when read, so finding each k here proves the
            // list complete.
            const auto it = p.sources.find(k);
            if (it == p.sources.end()) {
                fail(p.line, "Kandidat " + std::to_string(k) + " von " + p.name(k) + " fehlt („candidate“)");
            }
            const CandidateSource& s = it->second;
            // Bodies and decoys have separate number ranges, so the limit depends on which of the
            // two the candidate shows.
            const int limit = s.decoy ? catalogue_.decoyCount : catalogue_.bodyCount;
            if (s.body < 1 || s.body > limit) {
                fail(s.line, std::string(s.decoy ? "Täuschkörper " : "Körper ") + std::to_string(s.body) +
                                 " für " + p.name(k) + " gibt es nicht");
            }
        }
    }

    // A view, not a copy: the caller's text must outlive the parser.
    std::string_view text_;
    std::string file_;
    int line_ = 0;
    int bodiesLine_ = 0;
    int decoysLine_ = 0;
    std::vector<std::string> words_;
    // Engaged exactly while a body or decoy is open; the checks for what may stand inside or
    // outside a body rest on it.
    std::optional<Body> body_;
    std::vector<Body> found_;
    std::vector<Body> decoysFound_;
    std::optional<std::pair<int, int>> from_;       // anchor of the composite the last `from` named
    std::map<std::pair<int, int>, int> placeLines_; // (picture line, k) -> line of its `place`
    Catalogue catalogue_;
};

} // namespace

// The file name is not opened here; it serves for error messages and as the source of the default
// sheet name.
Catalogue parseCatalogue(std::string_view text, const std::string& fileName) {
    return Parser(text, fileName).run();
}

Catalogue readCatalogue(const std::string& path) {
    // Binary mode leaves line endings as they are; a carriage return before the line feed counts
    // as white space and vanishes when the line is split into words.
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
    // Looks at this folder alone, not at subfolders. A folder that cannot be opened throws
    // filesystem_error rather than CatalogueError.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".kat") {
            files.push_back(entry.path());
        }
    }
    // The directory iterator promises no order; sorting by path makes the result the same on each
    // run.
    std::sort(files.begin(), files.end());
    std::vector<Catalogue> catalogues;
    for (const std::filesystem::path& f : files) {
        // The first catalogue with an error ends the reading, so callers get all of them or an
        // exception.
        catalogues.push_back(readCatalogue(f.string()));
    }
    return catalogues;
}

} // namespace kavento::drawing
