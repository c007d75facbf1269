// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the body turns: a pose is a turn about the vertical, a tilt towards the viewer and how far
// the projection has sheared into the Frontalriss's oblique one. Each view is one pose, reached
// smoothly in about a second; free turning by drag or arrow keys stays within bounds that always
// show the body from the front half, so that a pupil cannot lose it.

#include "Lines.h"
#include "flat/Bitmap.h"

#include <optional>
#include <string>
#include <vector>

namespace kavento::koerper {

struct Pose {
    double yaw = 0;     // degrees about the vertical; -90 looks from the left
    double pitch = 0;   // degrees the eye is raised; 90 looks from above
    double oblique = 0; // 0 orthographic, 1 the Frontalriss's shear
    friend bool operator==(const Pose&, const Pose&) = default;
};

// Free turning stays within these.
constexpr double kYawMin = -135;
constexpr double kYawMax = 45;
constexpr double kPitchMin = -30;
constexpr double kPitchMax = 90;
// A turn into a view takes this long.
constexpr double kTurnMilliseconds = 1000;
// An arrow key turns this far; a drag this far per pixel.
constexpr double kKeyDegrees = 5;
constexpr double kDragDegreesPerPixel = 0.4;

[[nodiscard]] Pose viewPose(Riss view);
// The pose the window opens in: from the front left and above, so that three faces show.
[[nodiscard]] Pose startPose();

// The projection of a pose at `scale` pixels per unit, the body's middle on the pixel `centre`
// (moved to whole pixels, so that a resting view puts the corners on pixel centres as the
// pictures do). At a view's pose it has exactly that view's right and up.
[[nodiscard]] Projection poseProjection(const Pose& pose, double scale, const Point2& centre,
                                        const Vec3& middle);

// The side of the square drawing in logical pixels at `scale` pixels per unit: the body fits
// whatever the pose (the Frontalriss's shear lengthens a line by at most 1 + kDepthStep).
[[nodiscard]] int drawingSide(const Boundary& body, int scale);

// The drawing of a pose, black on white, at that many device pixels per logical one; the body's
// middle on the drawing's.
[[nodiscard]] drawing::Bitmap poseDrawing(const Boundary& body, const Pose& pose, int scale,
                                          double devicePixelRatio);

// The window's title: "Kavento 3: Körper 7".
[[nodiscard]] std::string windowTitle(const std::string& program, int body);

// The pupil's turning, driven by the window's clock and input.
class Turning {
public:
    // The views the task shows: the only ones to turn into.
    explicit Turning(std::vector<Riss> views);

    [[nodiscard]] const std::vector<Riss>& views() const { return views_; }
    [[nodiscard]] Pose pose() const { return pose_; }
    [[nodiscard]] bool moving() const { return moving_; }
    // The view whose pose the body rests in, if any.
    [[nodiscard]] std::optional<Riss> restingView() const;
    // What a screen reader says of the pose: the view's name, the start view, or a turned one.
    [[nodiscard]] std::string description() const;

    // The drawing's name for a screen reader: "Körper 7, Aufriss".
    [[nodiscard]] std::string announcement(int body) const;

    // Starts the turn into a view the task shows (else nothing happens).
    void turnTo(Riss view);
    // Starts the turn back to the start view.
    void home();
    // The clock: moves the turn on by that many milliseconds; false once it rests.
    bool advance(double milliseconds);
    // Free turning: a drag by pixels, or an arrow key (dx, dy each -1, 0 or 1). Either stops a
    // turn in progress where it is, and eases any shear back out.
    void drag(double dx, double dy);
    void key(int dx, int dy);

private:
    void turnFreely(double yawDegrees, double pitchDegrees);
    void startTurn(const Pose& target);

    std::vector<Riss> views_;
    Pose pose_;
    Pose from_;
    Pose to_;
    double elapsed_ = 0;
    bool moving_ = false;
};

} // namespace kavento::koerper
