#include "catalogue/Catalogue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace kavento::drawing {

CatalogueError::CatalogueError(const std::string& file, int line, const std::string& what)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}

std::string PictureSpec::name(int pictureNumber) const {
    if (const auto it = names.find(pictureNumber); it != names.end()) {
        return it->second;
    }
    std::string number = std::to_string(pictureNumber);
    if (static_cast<int>(number.size()) < digits) {
        number.insert(0, std::size_t(digits) - number.size(), '0');
    }
    return prefix + number;
}

int PictureSpec::numberOf(const Body& body) const {
    if (count == 0) {
        return body.number;
    }
    const auto it = body.gives.find(prefix);
    return it == body.gives.end() ? 0 : it->second;
}

const Body& Catalogue::body(int number) const {
    if (number < 1 || number > static_cast<int>(bodies.size())) {
        throw std::out_of_range("Körper " + std::to_string(number) + " gibt es nicht");
    }
    return bodies[std::size_t(number) - 1];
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
        break;
    }
    return "frontalriss";
}

namespace {

std::string inQuotes(std::string_view s) {
    return "„" + std::string(s) + "“";
}

class Parser {
public:
    Parser(std::string_view text, std::string file) : text_(text), file_(std::move(file)) {}

    Catalogue run() {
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
            fail(body_->line, "Körper " + std::to_string(body_->number) + " endet nicht mit „end“");
        }
        finish();
        return std::move(catalogue_);
    }

private:
    [[noreturn]] void fail(int line, const std::string& what) const {
        throw CatalogueError(file_, line, what);
    }
    [[noreturn]] void fail(const std::string& what) const { fail(line_, what); }

    double number(std::size_t index) const {
        const std::string& w = words_.at(index);
        double value = 0;
        const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
        if (error != std::errc() || end != w.data() + w.size() || !std::isfinite(value)) {
            fail(inQuotes(w) + " ist keine Zahl");
        }
        return value;
    }

    int whole(std::size_t index) const {
        const double v = number(index);
        if (v != std::floor(v) || std::abs(v) > 1e6) {
            fail(inQuotes(words_.at(index)) + " ist keine ganze Zahl");
        }
        return static_cast<int>(v);
    }

    void arity(std::size_t expected) const {
        if (words_.size() - 1 != expected) {
            fail(inQuotes(words_[0]) + " braucht " + std::to_string(expected) + " Angaben, nicht " +
                 std::to_string(words_.size() - 1));
        }
    }

    void header() const {
        if (body_) {
            fail(inQuotes(words_[0]) + " steht innerhalb von Körper " + std::to_string(body_->number));
        }
    }

    void statement() {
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
            header();
            arity(1);
            catalogue_.bodyCount = whole(1);
            bodiesLine_ = line_;
            if (catalogue_.bodyCount < 1) {
                fail("ein Katalog braucht mindestens einen Körper");
            }
        } else if (keyword == "title") {
            header();
            if (words_.size() < 2) {
                fail("„title“ braucht mindestens eine Körpernummer");
            }
            catalogue_.titleLine = line_;
            for (std::size_t i = 1; i < words_.size(); ++i) {
                catalogue_.titleBodies.push_back(whole(i));
            }
        } else if (keyword == "picture") {
            header();
            picture();
        } else if (keyword == "body") {
            header();
            startBody();
        } else if (keyword == "end") {
            arity(0);
            if (!body_) {
                fail("„end“ ohne „body“");
            }
            if (body_->steps.empty()) {
                fail("Körper " + std::to_string(body_->number) + " hat keinen Schritt");
            }
            found_.push_back(std::move(*body_));
            body_.reset();
        } else if (keyword == "solid" || keyword == "add" || keyword == "cut") {
            step();
        } else if (keyword == "gives") {
            gives();
        } else {
            fail("unbekanntes Schlüsselwort " + inQuotes(keyword));
        }
    }

    void picture() {
        if (words_.size() < 7) {
            fail("„picture“ braucht mindestens 6 Angaben, nicht " + std::to_string(words_.size() - 1));
        }
        PictureSpec p;
        p.line = line_;
        const std::string& view = words_[1];
        if (view == "aufriss") {
            p.view = ViewKind::Aufriss;
        } else if (view == "grundriss") {
            p.view = ViewKind::Grundriss;
        } else if (view == "kreuzriss") {
            p.view = ViewKind::Kreuzriss;
        } else if (view == "frontalriss") {
            p.view = ViewKind::Frontalriss;
        } else {
            fail("unbekannter Riss " + inQuotes(view));
        }
        p.prefix = words_[2];
        p.width = whole(3);
        p.height = whole(4);
        p.anchorX = whole(5);
        p.anchorY = whole(6);
        if (p.width < 1 || p.height < 1) {
            fail("ein Bild braucht eine positive Größe");
        }
        for (std::size_t i = 7; i < words_.size();) {
            const std::string& option = words_[i];
            if (option == "window" && i + 1 < words_.size()) {
                p.window = words_[i + 1];
                i += 2;
            } else if (option == "digits" && i + 1 < words_.size()) {
                p.digits = whole(i + 1);
                i += 2;
            } else if (option == "numbers" && i + 1 < words_.size()) {
                p.count = whole(i + 1);
                if (p.count < 1) {
                    fail("„numbers“ braucht mindestens ein Bild");
                }
                i += 2;
            } else if (option == "name" && i + 2 < words_.size()) {
                p.names[whole(i + 1)] = words_[i + 2];
                i += 3;
            } else {
                fail("unbekannte oder unvollständige Angabe " + inQuotes(option) + " bei „picture“");
            }
        }
        catalogue_.pictures.push_back(std::move(p));
    }

    void startBody() {
        if (words_.size() < 2) {
            fail("„body“ braucht eine Nummer");
        }
        Body b;
        b.number = whole(1);
        b.line = line_;
        for (std::size_t i = 2; i < words_.size(); ++i) {
            b.title += (i > 2 ? " " : "") + words_[i];
        }
        if (catalogue_.bodyCount == 0) {
            fail("„bodies“ fehlt vor dem ersten Körper");
        }
        if (b.number < 1 || b.number > catalogue_.bodyCount) {
            fail("Körper " + std::to_string(b.number) + " liegt nicht zwischen 1 und " +
                 std::to_string(catalogue_.bodyCount));
        }
        for (const Body& other : found_) {
            if (other.number == b.number) {
                fail("Körper " + std::to_string(b.number) + " doppelt (schon in Zeile " +
                     std::to_string(other.line) + ")");
            }
        }
        body_ = std::move(b);
    }

    void step() {
        if (!body_) {
            fail(inQuotes(words_[0]) + " außerhalb eines Körpers");
        }
        Step s;
        s.line = line_;
        s.operation = words_[0] == "solid" ? Operation::Solid
                      : words_[0] == "add" ? Operation::Add
                                           : Operation::Cut;
        if ((s.operation == Operation::Solid) != body_->steps.empty()) {
            fail(s.operation == Operation::Solid ? "„solid“ nur als erster Schritt eines Körpers"
                                                 : "ein Körper beginnt mit „solid“");
        }
        if (words_.size() < 2) {
            fail(inQuotes(words_[0]) + " braucht eine Grundform");
        }
        const std::string kind = words_[1];
        words_.erase(words_.begin()); // arity and numbers now count from the primitive
        const std::size_t given = words_.size() - 1;
        auto fixed = [&](Primitive p, std::size_t n) {
            s.primitive = p;
            arity(n);
        };
        if (kind == "box") {
            fixed(Primitive::Box, 6);
        } else if (kind == "cylinder") {
            fixed(Primitive::Cylinder, 5);
        } else if (kind == "frustum") {
            fixed(Primitive::Frustum, 10);
        } else if (kind == "plane") {
            fixed(Primitive::Plane, 6);
            if (s.operation != Operation::Cut) {
                fail("„plane“ gibt es nur bei „cut“");
            }
        } else if (kind == "prismx" || kind == "prismy" || kind == "prismz") {
            s.primitive = kind == "prismx"   ? Primitive::PrismX
                          : kind == "prismy" ? Primitive::PrismY
                                             : Primitive::PrismZ;
            if (given < 8 || given % 2 != 0) {
                fail(inQuotes(kind) +
                     " braucht zwei Grenzen und mindestens drei Punkte (gerade Anzahl, mindestens 8 "
                     "Angaben), nicht " +
                     std::to_string(given));
            }
        } else {
            fail("unbekannte Grundform " + inQuotes(kind));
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

    // Every numbered picture has a body, every `gives` a numbered picture within its set.
    void checkNumberedPictures() const {
        for (const Body& b : found_) {
            for (const auto& [prefix, number] : b.gives) {
                const auto spec = std::find_if(catalogue_.pictures.begin(), catalogue_.pictures.end(),
                                               [&](const PictureSpec& p) { return p.prefix == prefix; });
                if (spec == catalogue_.pictures.end() || spec->count == 0) {
                    fail(b.givesLine, "Körper " + std::to_string(b.number) + ": " + inQuotes(prefix) +
                                          " ist kein nummerierter Bildsatz („picture … numbers N“)");
                }
                if (number < 1 || number > spec->count) {
                    fail(b.givesLine, "Körper " + std::to_string(b.number) + ": " + spec->name(number) +
                                          " liegt nicht zwischen 1 und " + std::to_string(spec->count));
                }
            }
        }
        for (const PictureSpec& p : catalogue_.pictures) {
            for (int k = 1; k <= p.count; ++k) {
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
            catalogue_.sheet = std::filesystem::path(file_).stem().string();
        }
        std::sort(found_.begin(), found_.end(),
                  [](const Body& l, const Body& r) { return l.number < r.number; });
        for (int k = 1; k <= catalogue_.bodyCount; ++k) {
            if (static_cast<int>(found_.size()) < k || found_[std::size_t(k) - 1].number != k) {
                fail(bodiesLine_, "Körper " + std::to_string(k) + " fehlt");
            }
        }
        for (const int k : catalogue_.titleBodies) {
            if (k < 1 || k > catalogue_.bodyCount) {
                fail(catalogue_.titleLine, "Körper " + std::to_string(k) + " des Titelbilds gibt es nicht");
            }
        }
        checkNumberedPictures();
        catalogue_.bodies = std::move(found_);
    }

    std::string_view text_;
    std::string file_;
    int line_ = 0;
    int bodiesLine_ = 0;
    std::vector<std::string> words_;
    std::optional<Body> body_;
    std::vector<Body> found_;
    Catalogue catalogue_;
};

} // namespace

Catalogue parseCatalogue(std::string_view text, const std::string& fileName) {
    return Parser(text, fileName).run();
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
    std::sort(files.begin(), files.end());
    std::vector<Catalogue> catalogues;
    for (const std::filesystem::path& f : files) {
        catalogues.push_back(readCatalogue(f.string()));
    }
    return catalogues;
}

} // namespace kavento::drawing
