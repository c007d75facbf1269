// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Hinweise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace kavento::hinweise {
namespace {

constexpr std::string_view kKopf = "kavento-warum 1";

char buchstabe(Riss r) {
    switch (r) {
    case Riss::Grundriss:
        return 'G';
    case Riss::Aufriss:
        return 'A';
    case Riss::Kreuzriss:
        return 'K';
    case Riss::Frontalriss:
        break;
    }
    return 'F';
}

Riss rissVon(char c) {
    switch (c) {
    case 'G':
        return Riss::Grundriss;
    case 'A':
        return Riss::Aufriss;
    case 'K':
        return Riss::Kreuzriss;
    case 'F':
        return Riss::Frontalriss;
    default:
        throw std::runtime_error(std::string("unknown view ") + c);
    }
}

std::string buchstaben(const std::vector<Riss>& views) {
    std::string out;
    for (Riss r : views) {
        out += buchstabe(r);
    }
    return out.empty() ? "-" : out;
}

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

std::string zahl(double v) {
    return std::to_string(std::llround(v * kRaster));
}

double zahlVon(long long v) {
    return double(v) / kRaster;
}

// A view's extent in its picture, written once per picture and view ("B").
std::string ausdehnung(const Linie& l) {
    return "B " + l.bild + " " + buchstabe(l.riss) + " " + zahl(l.ausdehnungVon.x) + " " +
           zahl(l.ausdehnungVon.y) + " " + zahl(l.ausdehnungBis.x) + " " + zahl(l.ausdehnungBis.y) + "\n";
}

std::string geschrieben(const Widerlegung& w) {
    std::string out = "W " + std::to_string(int(w.grund)) + " " + buchstaben(w.andere) + " " +
                      buchstaben(w.deineFalschen) + " " + std::to_string(w.linien.size()) + "\n";
    for (const Linie& l : w.linien) {
        out += "L " + l.bild + " " + buchstabe(l.riss) + " " + std::to_string(int(l.rolle)) + " " +
               zahl(l.von.x) + " " + zahl(l.von.y) + " " + zahl(l.bis.x) + " " + zahl(l.bis.y) + " " +
               (l.strichliert ? "1" : "0") + "\n";
    }
    return out;
}

} // namespace

int Hinweise::fuege(const Widerlegung& w) {
    const auto [it, fresh] = index_.try_emplace(geschrieben(w), int(widerlegungen_.size()));
    if (fresh) {
        widerlegungen_.push_back(w);
    }
    return it->second;
}

void Hinweise::setzeFenster(const std::string& key, std::vector<std::pair<Riss, int>> selektoren,
                            std::vector<int> nummern) {
    fenster_[key] = {std::move(selektoren), std::move(nummern)};
}

void Hinweise::setzeQuiz(const std::string& key, int nummer) {
    quiz_[key] = nummer;
}

std::optional<Widerlegung> Hinweise::fenster(const std::string& key, const std::vector<Wahl>& wahl) const {
    const auto it = fenster_.find(key);
    if (it == fenster_.end() || wahl.size() != it->second.selektoren.size()) {
        return std::nullopt;
    }
    std::size_t index = 0;
    for (const auto& selektor : it->second.selektoren) {
        const Riss riss = selektor.first;
        const int max = selektor.second;
        const auto w =
            std::find_if(wahl.begin(), wahl.end(), [riss](const Wahl& x) { return x.riss == riss; });
        if (w == wahl.end() || w->kandidat < 1 || w->kandidat > max) {
            return std::nullopt;
        }
        index = index * std::size_t(max) + std::size_t(w->kandidat - 1);
    }
    const int n = index < it->second.nummern.size() ? it->second.nummern[index] : -1;
    if (n < 0 || std::size_t(n) >= widerlegungen_.size()) {
        return std::nullopt;
    }
    return widerlegungen_[std::size_t(n)];
}

std::optional<Widerlegung> Hinweise::quiz(const std::string& key) const {
    const auto it = quiz_.find(key);
    if (it == quiz_.end() || it->second < 0 || std::size_t(it->second) >= widerlegungen_.size()) {
        return std::nullopt;
    }
    return widerlegungen_[std::size_t(it->second)];
}

std::string Hinweise::schreibe() const {
    std::string out = std::string(kKopf) + "\n";
    // Windows of one program may name different pictures alike (BR02 of two windows): a "B"
    // holds for the lines after it, until the next for that picture and view.
    std::map<std::pair<std::string, Riss>, std::string> extents;
    for (const Widerlegung& w : widerlegungen_) {
        for (const Linie& l : w.linien) {
            std::string& written = extents[{l.bild, l.riss}];
            if (written != ausdehnung(l)) {
                written = ausdehnung(l);
                out += written;
            }
        }
        out += geschrieben(w);
    }
    for (const auto& [key, f] : fenster_) {
        out += "F " + key;
        for (const auto& [riss, max] : f.selektoren) {
            out += std::string(" ") + buchstabe(riss) + ":" + std::to_string(max);
        }
        out += " =";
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

Hinweise Hinweise::lies(std::string_view text) {
    Hinweise h;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        throw std::runtime_error("Zeile " + std::to_string(number) + ": " + what);
    };
    if (!std::getline(in, line) || line != kKopf) {
        fail("kein Kopf");
    }
    ++number;
    std::size_t linesLeft = 0;
    std::map<std::pair<std::string, Riss>, std::pair<Punkt, Punkt>> extents;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "W") {
            int grund = 0;
            std::string andere, deine;
            std::size_t n = 0;
            if (!(words >> grund >> andere >> deine >> n) || grund < 0 || grund > int(Grund::Hoehe) ||
                linesLeft != 0) {
                fail("W");
            }
            h.widerlegungen_.push_back({Grund(grund), {}, risseVon(andere), risseVon(deine)});
            linesLeft = n;
        } else if (kind == "B") {
            std::string bild;
            char riss = 0;
            std::array<long long, 4> v{};
            if (!(words >> bild >> riss >> v[0] >> v[1] >> v[2] >> v[3])) {
                fail("B");
            }
            extents[{bild, rissVon(riss)}] = {Punkt{zahlVon(v[0]), zahlVon(v[1])},
                                              Punkt{zahlVon(v[2]), zahlVon(v[3])}};
        } else if (kind == "L") {
            Linie l;
            char riss = 0;
            int rolle = 0;
            int strichliert = 0;
            std::array<long long, 4> v{};
            if (!(words >> l.bild >> riss >> rolle >> v[0] >> v[1] >> v[2] >> v[3] >> strichliert) ||
                rolle < 0 || rolle > int(Rolle::GewaehltRichtig) || linesLeft == 0) {
                fail("L");
            }
            l.riss = rissVon(riss);
            const auto extent = extents.find({l.bild, l.riss});
            if (extent == extents.end()) {
                fail("L ohne B");
            }
            l.von = {zahlVon(v[0]), zahlVon(v[1])};
            l.bis = {zahlVon(v[2]), zahlVon(v[3])};
            l.ausdehnungVon = extent->second.first;
            l.ausdehnungBis = extent->second.second;
            l.rolle = Rolle(rolle);
            l.strichliert = strichliert != 0;
            h.widerlegungen_.back().linien.push_back(std::move(l));
            if (--linesLeft == 0) {
                h.index_.emplace(geschrieben(h.widerlegungen_.back()), int(h.widerlegungen_.size()) - 1);
            }
        } else if (kind == "F") {
            std::string key, body, word;
            words >> key >> body;
            Fenster f;
            while (words >> word && word != "=") {
                if (word.size() < 3 || word[1] != ':') {
                    fail("F");
                }
                f.selektoren.emplace_back(rissVon(word[0]), std::stoi(word.substr(2)));
            }
            while (words >> word) {
                const auto star = word.find('*');
                const std::string id = word.substr(0, star);
                const int count = star == std::string::npos ? 1 : std::stoi(word.substr(star + 1));
                const int n = id == "-" ? -1 : std::stoi(id);
                f.nummern.insert(f.nummern.end(), std::size_t(count), n);
            }
            h.fenster_[key + " " + body] = std::move(f);
        } else if (kind == "Q") {
            const auto eq = line.rfind(" = ");
            if (eq == std::string::npos) {
                fail("Q");
            }
            h.quiz_[line.substr(2, eq - 2)] = std::stoi(line.substr(eq + 3));
        } else if (!kind.empty()) {
            fail("unbekannt: " + kind);
        }
    }
    return h;
}

std::string fensterKey(const std::string& klasse, bool nachSchwierigkeit, bool leicht, int koerper) {
    return klasse + (nachSchwierigkeit ? (leicht ? "/leicht" : "/schwer") : "") + " " +
           std::to_string(koerper);
}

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
