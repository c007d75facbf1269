// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The body behind a closed quiz task: the quiz shows pictures of numbered sets, the bodies say
// which pictures they give.

#include "Boundary.h"
#include "quiz/core/Aufgaben.h"

#include <optional>
#include <vector>

namespace kavento::koerper {

struct TaskBody {
    int body = 0;
    std::vector<Riss> views; // the views the task showed, in the order of its pictures
};

// The first body of the catalogue that gives all the task's pictures, with their views; none if
// the task has no pictures or no body gives them all. A task with a Frontalriss names one body;
// a Grundriss with an Aufriss may be given by two (the quiz's tables do not say which one a task
// was made from), and either turns into exactly the task's pictures.
[[nodiscard]] std::optional<TaskBody> quizTaskBody(const BoundarySet& set,
                                                   const std::vector<quiz::Picture>& pictures);

} // namespace kavento::koerper
