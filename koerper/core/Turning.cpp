// SPDX-License-Identifier: GPL-3.0-or-later
#include "Turning.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kavento::koerper {
namespace {

// Sine and cosine, exact at whole quarter turns, so that a resting view's projection is the
// picture's to the last bit.
std::pair<double, double> sineCosine(double degrees) {
    const double quarters = degrees / 90;
    if (quarters == std::round(quarters)) {
        static constexpr std::array<std::pair<double, double>, 4> kQuarter{
            {{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
        const long q = ((long(quarters) % 4) + 4) % 4;
        return kQuarter[std::size_t(q)];
    }
    const double r = degrees * std::numbers::pi / 180;
    return {std::sin(r), std::cos(r)};
}

double eased(double t) {
    return t * t * (3 - 2 * t);
}

} // namespace

Pose viewPose(Riss view) {
    switch (view) {
    case Riss::Aufriss:
        return {0, 0, 0};
    case Riss::Grundriss:
        return {0, 90, 0};
    case Riss::Kreuzriss:
        return {-90, 0, 0};
    case Riss::Frontalriss:
        break;
    }
    return {0, 0, 1};
}

Pose startPose() {
    return {-30, 20, 0};
}

Projection poseProjection(const Pose& pose, double scale, const Point2& centre, const Vec3& middle) {
    // From the Aufriss (right x, up z, the eye at -y): tilt the eye up about the right axis, then
    // turn everything about the vertical.
    const auto [sp, cp] = sineCosine(pose.pitch);
    // Plain names: the browser build's compiler (clang 14) lets no lambda capture a structured
    // binding.
    const auto yaw = sineCosine(pose.yaw);
    const double sy = yaw.first;
    const double cy = yaw.second;
    const auto turn = [sy, cy](const Vec3& v) { return Vec3{cy * v.x - sy * v.y, sy * v.x + cy * v.y, v.z}; };
    const Vec3 right = turn({1, 0, 0});
    const Vec3 up = turn({0, sp, cp});
    const Vec3 eye = turn({0, -cp, sp});
    // The Frontalriss's shear in the eye's frame: depth (away from the eye) moves a point up and
    // to the lean's side by kDepthStep per unit.
    const double k = pose.oblique * drawing::kDepthStep;
    Projection p;
    p.right = pose.oblique == 0 ? right : drawing::plus(right, eye, -drawing::kObliqueLean * k);
    p.up = pose.oblique == 0 ? up : drawing::plus(up, eye, -k);
    p.scale = scale;
    const Point2 m{scale * drawing::dot(p.right, middle), -scale * drawing::dot(p.up, middle)};
    p.origin = {std::round(centre.x - m.x), std::round(centre.y - m.y)};
    return p;
}

int drawingSide(const Boundary& body, int scale) {
    return std::max(320, int(std::ceil(2 * (1 + drawing::kDepthStep) * body.reach() * scale)) + 16);
}

drawing::Bitmap poseDrawing(const Boundary& body, const Pose& pose, int scale, double devicePixelRatio) {
    const int side = drawingSide(body, scale);
    const int w = int(std::ceil(side * devicePixelRatio));
    const int h = w;
    const Projection projection =
        poseProjection(pose, scale * devicePixelRatio, {w / 2.0, h / 2.0}, body.middle());
    drawing::Bitmap bitmap(w, h);
    drawing::rasterise(canonicalLines(body, projection), bitmap);
    return bitmap;
}

std::string windowTitle(const std::string& program, int body) {
    const std::string number = program.empty() ? std::string("0") : program.substr(program.size() - 1);
    return "Kavento " + number + ": Körper " + std::to_string(body);
}

std::string Turning::announcement(int body) const {
    return "Körper " + std::to_string(body) + ", " + description();
}

Turning::Turning(std::vector<Riss> views) : views_(std::move(views)), pose_(startPose()) {}

std::optional<Riss> Turning::restingView() const {
    if (moving_) {
        return std::nullopt;
    }
    for (const Riss view : views_) {
        if (pose_ == viewPose(view)) {
            return view;
        }
    }
    return std::nullopt;
}

std::string Turning::description() const {
    if (const auto view = restingView()) {
        return namen(*view).titel;
    }
    if (!moving_ && pose_ == startPose()) {
        return "Startansicht";
    }
    return moving_ ? "dreht sich" : "frei gedreht";
}

void Turning::startTurn(const Pose& target) {
    from_ = pose_;
    to_ = target;
    elapsed_ = 0;
    moving_ = !(from_ == to_);
}

void Turning::turnTo(Riss view) {
    if (std::find(views_.begin(), views_.end(), view) != views_.end()) {
        startTurn(viewPose(view));
    }
}

void Turning::home() {
    startTurn(startPose());
}

bool Turning::advance(double milliseconds) {
    if (!moving_) {
        return false;
    }
    elapsed_ = std::min(kTurnMilliseconds, elapsed_ + milliseconds);
    if (elapsed_ >= kTurnMilliseconds) {
        pose_ = to_; // exactly, so that the view rests on the picture's projection
        moving_ = false;
        return false;
    }
    const double t = eased(elapsed_ / kTurnMilliseconds);
    pose_ = {from_.yaw + t * (to_.yaw - from_.yaw), from_.pitch + t * (to_.pitch - from_.pitch),
             from_.oblique + t * (to_.oblique - from_.oblique)};
    return true;
}

void Turning::turnFreely(double yawDegrees, double pitchDegrees) {
    moving_ = false;
    pose_.yaw = std::clamp(pose_.yaw + yawDegrees, kYawMin, kYawMax);
    pose_.pitch = std::clamp(pose_.pitch + pitchDegrees, kPitchMin, kPitchMax);
    pose_.oblique = std::max(0.0, pose_.oblique - (std::abs(yawDegrees) + std::abs(pitchDegrees)) / 30);
}

void Turning::drag(double dx, double dy) {
    // Dragging right turns the body's front to the right, as a hand on it would.
    turnFreely(-dx * kDragDegreesPerPixel, dy * kDragDegreesPerPixel);
}

void Turning::key(int dx, int dy) {
    turnFreely(-dx * kKeyDegrees, dy * kKeyDegrees);
}

} // namespace kavento::koerper
