// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/core/Durchgang.h"

#include <algorithm>
#include <stdexcept>

namespace kavento::quiz {
namespace {

// The numbers 1 to N in the order they are first drawn: draw from 1 to N, keep a number that is
// still free, repeat until none is left. Hits on used numbers are simply drawn again, so the
// sequence of draws (and thus a seeded run) is the one the pupil's program has always made.
template <int N> std::array<int, N> drawOrder(Random& random) {
    std::array<bool, N + 1> frei{};
    std::fill(frei.begin() + 1, frei.end(), true);
    std::array<int, N> order{};
    int k = 0;
    while (k < N) {
        const int r = random.from1To(N);
        if (frei[static_cast<std::size_t>(r)]) {
            frei[static_cast<std::size_t>(r)] = false;
            order[static_cast<std::size_t>(k++)] = r;
        }
    }
    return order;
}

template <std::size_t Columns>
void mischeZeilen(const Table<Columns>& quelle, Table<Columns>& ziel, Random& random) {
    const auto order = drawOrder<kAufgabenProDurchgang>(random);
    for (std::size_t k = 0; k < order.size(); ++k) {
        ziel[k] = quelle[static_cast<std::size_t>(order[k] - 1)];
    }
}

// Candidate shuffle of every row; the candidates are the four columns from firstColumn (from 1).
template <std::size_t Columns>
void mischeKandidaten(Table<Columns>& tabelle, int firstColumn, Random& random) {
    const auto first = static_cast<std::size_t>(firstColumn - 1);
    for (auto& zeile : tabelle) {
        std::array<std::int32_t, 4> c{};
        std::copy_n(zeile.begin() + static_cast<std::ptrdiff_t>(first), c.size(), c.begin());
        const auto order = drawOrder<4>(random);
        for (std::size_t i = 0; i < order.size(); ++i) {
            zeile[first + i] = c[static_cast<std::size_t>(order[i] - 1)];
        }
    }
}

} // namespace

std::span<const std::int32_t> Durchgaenge::zeile(int art, int n) const {
    return zeileDerArt(art, n, durchgang1, durchgang2, durchgang3, durchgang4);
}

void mischeAufgaben1(Durchgaenge& durchgaenge, Random& random) {
    mischeZeilen(aufgaben1, durchgaenge.durchgang1, random);
}

void mischeAufgaben2(Durchgaenge& durchgaenge, Random& random) {
    mischeZeilen(aufgaben2, durchgaenge.durchgang2, random);
    mischeKandidaten(durchgaenge.durchgang2, tableShape(2).firstCandidateColumn, random);
}

void mischeAufgaben3(Durchgaenge& durchgaenge, Random& random) {
    mischeZeilen(aufgaben3, durchgaenge.durchgang3, random);
    mischeKandidaten(durchgaenge.durchgang3, tableShape(3).firstCandidateColumn, random);
}

void mischeAufgaben4(Durchgaenge& durchgaenge, Random& random) {
    mischeZeilen(aufgaben4, durchgaenge.durchgang4, random);
    mischeKandidaten(durchgaenge.durchgang4, tableShape(4).firstCandidateColumn, random);
}

void mischeAufgaben(int art, Durchgaenge& durchgaenge, Random& random) {
    switch (art) {
    case 1:
        return mischeAufgaben1(durchgaenge, random);
    case 2:
        return mischeAufgaben2(durchgaenge, random);
    case 3:
        return mischeAufgaben3(durchgaenge, random);
    case 4:
        return mischeAufgaben4(durchgaenge, random);
    default:
        throw std::out_of_range("quiz kind must be 1 to 4");
    }
}

} // namespace kavento::quiz
