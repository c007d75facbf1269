// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Hinweise.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace kavento::hinweise {
namespace {

// Keeps a numbered list of refutations and two tables, for windows and for quiz answers, that
// point into it by number, and converts the whole to and from text. When building, `fuege` hands
// out the number that `setzeFenster` or `setzeQuiz` then stores; `fenster` and `quiz` follow a key
// back to a copy of the refutation. A number is a position in `widerlegungen_`, so entries must
// not be reordered or removed. `lies` compares this header with the whole first line, so it has to
// change together with the format.
constexpr std::string_view kKopf = "kavento-warum 1";

// An unknown letter throws instead of falling back to some view. The message carries no line
// number, unlike those from `fail` in `lies`.
Riss rissVon(char c) {
    const std::optional<Riss> riss = rissMitBuchstabe(c);
    if (!riss) {
        throw std::runtime_error(std::string("unknown view ") + c);
    }
    return *riss;
}

// The "-" keeps the number of words on a "W" line fixed. `Worte` splits at spaces, so an empty
// field would shift the ones after it.
std::string buchstaben(const std::vector<Riss>& views) {
    std::string out;
    for (Riss r : views) {
        out += namen(r).buchstabe;
    }
    return out.empty() ? "-" : out;
}

// Reverses `buchstaben` and keeps the order of the letters.
std::vector<Riss> risseVon(const std::string& s) {
    std::vector<Riss> out;
    if (s != "-") {
        for (char c : s) {
            out.push_back(rissVon(c));
        }
    }
    return out;
}

// In 1/256 px, the grid the line drawings are snapped to: exact, and short.
constexpr double kRaster = 256;

// Rounds to the nearest grid step: 1.5 px becomes 384, while a coordinate off the grid loses its
// finer part.
std::string zahl(double v) {
    return std::to_string(std::llround(v * kRaster));
}

// Dividing by a power of two brings grid values back without rounding error: 384 gives 1.5 again.
double zahlVon(long long v) {
    return double(v) / kRaster;
}

// A view's extent in its picture, written once per picture and view ("B").
std::string ausdehnung(const Linie& l) {
    return "B " + l.bild + " " + namen(l.riss).buchstabe + " " + zahl(l.ausdehnungVon.x) + " " +
           zahl(l.ausdehnungVon.y) + " " + zahl(l.ausdehnungBis.x) + " " + zahl(l.ausdehnungBis.y) + "\n";
}

// Serves both as the file record and as the key by which `fuege` recognises equal witnesses, so
// changing the format also changes what counts as equal. The extents are written apart by
// `ausdehnung` and play no part in that comparison.
std::string geschrieben(const Widerlegung& w) {
    // The number of lines goes in front so that `lies` knows how many "L" records belong to this
    // witness.
    std::string out = "W " + std::to_string(int(w.grund)) + " " + buchstaben(w.andere) + " " +
                      buchstaben(w.deineFalschen) + " " + std::to_string(w.linien.size()) + "\n";
    for (const Linie& l : w.linien) {
        out += "L " + l.bild + " " + namen(l.riss).buchstabe + " " + std::to_string(int(l.rolle)) + " " +
               zahl(l.von.x) + " " + zahl(l.von.y) + " " + zahl(l.bis.x) + " " + zahl(l.bis.y) + " " +
               (l.strichliert ? "1" : "0") + "\n";
    }
    return out;
}

} // namespace

int Hinweise::fuege(const Widerlegung& w) {
    if (index_.size() != widerlegungen_.size()) { // read, not built: index what was read
        index_.clear();
        // `lies` fills the list but not the index; without this step a witness already read would
        // be added a second time.
        for (std::size_t i = 0; i < widerlegungen_.size(); ++i) {
            index_.emplace(geschrieben(widerlegungen_[i]), int(i));
        }
    }
    // The list's size before the append is the next free number. With three witnesses stored, a
    // new one gets 3, and one equal to witness 1 gets 1 back with nothing added.
    const auto [it, fresh] = index_.try_emplace(geschrieben(w), int(widerlegungen_.size()));
    if (fresh) {
        widerlegungen_.push_back(w);
    }
    return it->second;
}

// Replaces an earlier entry under the same key. The numbers are not checked here; `fenster` checks
// them when it looks one up.
void Hinweise::setzeFenster(const std::string& key, std::vector<std::pair<Riss, int>> selektoren,
                            std::vector<int> nummern) {
    fenster_[key] = {std::move(selektoren), std::move(nummern)};
}

void Hinweise::setzeQuiz(const std::string& key, int nummer) {
    quiz_[key] = nummer;
}

// Treats the candidates as digits of one number, the first selector being the highest digit, and
// uses it as the index into `nummern`. A key, choice or number that does not fit yields none
// rather than an error.
std::optional<Widerlegung> Hinweise::fenster(const std::string& key, const std::vector<Wahl>& wahl) const {
    const auto it = fenster_.find(key);
    if (it == fenster_.end() || wahl.size() != it->second.selektoren.size()) {
        return std::nullopt;
    }
    std::size_t index = 0;
    for (const auto& selektor : it->second.selektoren) {
        const Riss riss = selektor.first;
        const int max = selektor.second;
        // Searching by view instead of position is what makes the order of `wahl` irrelevant.
        const auto w =
            std::find_if(wahl.begin(), wahl.end(), [riss](const Wahl& x) { return x.riss == riss; });
        if (w == wahl.end() || w->kandidat < 1 || w->kandidat > max) {
            return std::nullopt;
        }
        // Candidates count from 1, digits from 0. With three selectors of 15 and candidates 2, 1,
        // 3 the index grows from 1 to 15 to 227, that is (1 * 15 + 0) * 15 + 2. Each factor must
        // be this selector's own count.
        index = index * std::size_t(max) + std::size_t(w->kandidat - 1);
    }
    // A table shorter than the number of choices reads as "no witness" for the choices past its
    // end.
    const int n = index < it->second.nummern.size() ? it->second.nummern[index] : -1;
    if (n < 0 || std::size_t(n) >= widerlegungen_.size()) {
        return std::nullopt;
    }
    return widerlegungen_[std::size_t(n)];
}

// A missing key, a negative number and a number past the end of the list all give none.
std::optional<Widerlegung> Hinweise::quiz(const std::string& key) const {
    const auto it = quiz_.find(key);
    if (it == quiz_.end() || it->second < 0 || std::size_t(it->second) >= widerlegungen_.size()) {
        return std::nullopt;
    }
    return widerlegungen_[std::size_t(it->second)];
}

// Witnesses come first and in list order, so their numbers survive the round trip through `lies`.
// The other records follow in the key order of the maps, so equal content gives equal text.
std::string Hinweise::schreibe() const {
    std::string out = std::string(kKopf) + "\n";
    // Windows of one program may name different pictures alike (BR02 of two windows): a "B"
    // holds for the lines after it, until the next for that picture and view.
    std::map<std::pair<std::string, Riss>, std::string> extents;
    for (const Widerlegung& w : widerlegungen_) {
        for (const Linie& l : w.linien) {
            // A pair not met before starts as an empty string, which differs from any record, so
            // its extent gets written the first time.
            std::string& written = extents[{l.bild, l.riss}];
            if (written != ausdehnung(l)) {
                written = ausdehnung(l);
                out += written;
            }
        }
        // Follows the extents of its lines, since `lies` refuses an "L" whose picture and view
        // have no "B" yet.
        out += geschrieben(w);
    }
    for (const auto& [key, f] : fenster_) {
        out += "F " + key;
        for (const auto& [riss, max] : f.selektoren) {
            out += std::string(" ") + namen(riss).buchstabe + ":" + std::to_string(max);
        }
        out += " =";
        // Folds equal neighbours into runs: 7, 7, 7, -1, 4 becomes "7*3 - 4". The index moves on
        // by whole runs, so the loop header has no step.
        for (std::size_t i = 0; i < f.nummern.size();) {
            std::size_t j = i;
            while (j < f.nummern.size() && f.nummern[j] == f.nummern[i]) {
                ++j;
            }
            out += " " + (f.nummern[i] < 0 ? std::string("-") : std::to_string(f.nummern[i]));
            if (j - i > 1) {
                out += "*" + std::to_string(j - i);
            }
            i = j;
        }
        out += "\n";
    }
    for (const auto& [key, n] : quiz_) {
        out += "Q " + key + " = " + std::to_string(n) + "\n";
    }
    return out;
}

namespace {

// The words of one line, one at a time. Plain parsing: the browser edition's WebAssembly stays
// small without the streams library.
class Worte {
public:
    // Keeps a view, not a copy: the line must outlive this object and the words taken from it.
    explicit Worte(std::string_view line) : rest_(line) {}
    [[nodiscard]] std::optional<std::string_view> wort() {
        while (!rest_.empty() && rest_.front() == ' ') {
            rest_.remove_prefix(1);
        }
        if (rest_.empty()) {
            return std::nullopt;
        }
        // The last word has no space after it; `find` then gives `npos`, which the minimum cuts
        // down to the rest of the line.
        const std::size_t end = std::min(rest_.find(' '), rest_.size());
        const std::string_view w = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return w;
    }
    // Uses up the word even when it is not a number.
    template <typename T> [[nodiscard]] std::optional<T> zahl() {
        const auto w = wort();
        if (!w) {
            return std::nullopt;
        }
        T v{};
        const auto [ptr, ec] = std::from_chars(w->data(), w->data() + w->size(), v);
        // The whole word has to be consumed: "12x" would otherwise pass as 12.
        if (ec != std::errc() || ptr != w->data() + w->size()) {
            return std::nullopt;
        }
        return v;
    }

private:
    std::string_view rest_;
};

// For parts of a word that `Worte::zahl` cannot reach, such as the count after "*". Throws if
// characters are left over, without naming the line.
template <typename T> T zahlAus(std::string_view w) {
    T v{};
    if (std::from_chars(w.data(), w.data() + w.size(), v).ptr != w.data() + w.size()) {
        throw std::runtime_error("keine Zahl: " + std::string(w));
    }
    return v;
}

} // namespace

// Reads in one pass with two pieces of state: `linesLeft`, the "L" records the last "W" still
// expects, and `extents`, the latest "B" per picture and view.
Hinweise Hinweise::lies(std::string_view text) {
    Hinweise h;
    int number = 0;
    auto fail = [&](const std::string& what) {
        throw std::runtime_error("Zeile " + std::to_string(number) + ": " + what);
    };
    std::size_t linesLeft = 0;
    std::map<std::pair<std::string, Riss>, std::pair<Punkt, Punkt>> extents;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // Skips the line break too; the minimum covers a last line that has none.
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        if (number == 1) {
            if (line != kKopf) {
                fail("kein Kopf");
            }
            continue;
        }
        Worte words(line);
        const std::string_view kind = words.wort().value_or("");
        if (kind == "W") {
            const auto grund = words.zahl<int>();
            const auto andere = words.wort();
            const auto deine = words.wort();
            const auto n = words.zahl<std::size_t>();
            // The reason is checked before it is cast to the enum, and a new "W" may not begin
            // while the previous one still lacks lines.
            if (!grund || !andere || !deine || !n || *grund < 0 || *grund > int(Grund::SchraegerAbstand) ||
                linesLeft != 0) {
                fail("W");
            }
            h.widerlegungen_.push_back(
                {Grund(*grund), {}, risseVon(std::string(*andere)), risseVon(std::string(*deine))});
            linesLeft = *n;
        } else if (kind == "B" || kind == "L") {
            const auto bild = words.wort();
            const auto riss = words.wort();
            // A "B" has no role word. The fixed 0 stands in for it so that both kinds can share
            // the checks below.
            const auto rolle = kind == "L" ? words.zahl<int>() : std::optional<int>(0);
            std::array<long long, 4> v{};
            for (long long& x : v) {
                const auto z = words.zahl<long long>();
                x = z.value_or(0);
                if (!z) {
                    fail(std::string(kind));
                }
            }
            if (!bild || !riss || riss->size() != 1 || !rolle) {
                fail(std::string(kind));
            }
            const std::pair<std::string, Riss> key{std::string(*bild), rissVon(riss->front())};
            if (kind == "B") {
                // Overwrites the earlier extent for the lines to come. Lines already read hold
                // their own copy and keep the old one.
                extents[key] = {Punkt{zahlVon(v[0]), zahlVon(v[1])}, Punkt{zahlVon(v[2]), zahlVon(v[3])}};
                continue;
            }
            const auto strichliert = words.zahl<int>();
            const auto extent = extents.find(key);
            // An "L" needs a "W" that still expects lines and an earlier "B" for its picture and
            // view, because its extent is copied from there.
            if (!strichliert || *rolle < 0 || *rolle > int(Rolle::GewaehltRichtig) || linesLeft == 0 ||
                extent == extents.end()) {
                fail("L");
            }
            Linie l;
            l.bild = key.first;
            l.riss = key.second;
            l.rolle = Rolle(*rolle);
            l.von = {zahlVon(v[0]), zahlVon(v[1])};
            l.bis = {zahlVon(v[2]), zahlVon(v[3])};
            l.strichliert = *strichliert != 0;
            l.ausdehnungVon = extent->second.first;
            l.ausdehnungBis = extent->second.second;
            h.widerlegungen_.back().linien.push_back(std::move(l));
            --linesLeft;
        } else if (kind == "F") {
            // The key is two words, window class and body number. They are joined again below with
            // one space, just as `fensterKey` builds it.
            const auto key = words.wort();
            const auto body = words.wort();
            if (!key || !body) {
                fail("F");
            }
            Fenster f;
            for (auto word = words.wort(); word && *word != "="; word = words.wort()) {
                // The shortest valid word is like "G:5": one letter, the colon, at least one
                // digit.
                if (word->size() < 3 || (*word)[1] != ':') {
                    fail("F");
                }
                f.selektoren.emplace_back(rissVon(word->front()), zahlAus<int>(word->substr(2)));
            }
            for (auto word = words.wort(); word; word = words.wort()) {
                const std::size_t star = word->find('*');
                // Without a star `find` gives `npos`, and `substr` then returns the whole word.
                const std::string_view id = word->substr(0, star);
                const int count = star == std::string_view::npos ? 1 : zahlAus<int>(word->substr(star + 1));
                // Unfolds the run: "7*12" appends twelve entries of 7, "-*3" three of -1.
                f.nummern.insert(f.nummern.end(), std::size_t(count), id == "-" ? -1 : zahlAus<int>(id));
            }
            h.fenster_[std::string(*key) + " " + std::string(*body)] = std::move(f);
        } else if (kind == "Q") {
            // A quiz key contains spaces itself, so this record is cut at the last " = " rather
            // than split into words.
            const std::size_t eq = line.rfind(" = ");
            if (eq == std::string_view::npos) {
                fail("Q");
            }
            h.quiz_[std::string(line.substr(2, eq - 2))] = zahlAus<int>(line.substr(eq + 3));
        } else if (!kind.empty()) {
            // Blank lines have an empty kind and are passed over; an unknown kind is an error.
            fail("unbekannt: " + std::string(kind));
        }
    }
    // Empty text never enters the loop, where the header is checked, so it has to be refused here.
    if (number == 0) {
        fail("kein Kopf");
    }
    return h;
}

// `leicht` matters only with `nachSchwierigkeit` set; otherwise both difficulties share one key.
std::string fensterKey(const std::string& klasse, bool nachSchwierigkeit, bool leicht, int koerper) {
    return klasse + (nachSchwierigkeit ? (leicht ? "/leicht" : "/schwer") : "") + " " +
           std::to_string(koerper);
}

// The order of the pictures is part of the key, so storing and looking up must list them alike.
// The "|" keeps given and chosen pictures apart.
std::string quizKey(int art, const std::vector<std::string>& gegeben,
                    const std::vector<std::string>& gewaehlt) {
    std::string out = std::to_string(art);
    for (const std::string& g : gegeben) {
        out += " " + g;
    }
    out += " |";
    for (const std::string& g : gewaehlt) {
        out += " " + g;
    }
    return out;
}

} // namespace kavento::hinweise
