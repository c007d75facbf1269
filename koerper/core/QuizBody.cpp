// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuizBody.h"

#include <map>
#include <string>

namespace kavento::koerper {

// Keys each picture's number by its set's bildname and pairs the matching body's number with the
// views; a second picture from the same set overwrites the first number yet still adds its view.
std::optional<TaskBody> quizTaskBody(const BoundarySet& set, const std::vector<quiz::Picture>& pictures) {
    std::map<std::string, int> gives;
    TaskBody task;
    for (const quiz::Picture& p : pictures) {
        gives[namen(p.set).bildname] = p.number;
        task.views.push_back(namen(p.set).riss);
    }
    const Boundary* body = set.giving(gives);
    if (body == nullptr) {
        return std::nullopt;
    }
    task.body = body->body;
    return task;
}

} // namespace kavento::koerper
