// SPDX-License-Identifier: GPL-3.0-or-later
#include "proof/Faces.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace kavento::drawing::proof {
namespace {

using Plane = FacePlane;

// The planes spanned by two edges that leave one vertex in different directions, each once.
std::vector<Plane> spannedPlanes(const Candidates& c, double tolerance) {
    std::vector<std::vector<int>> neighbours(c.vertices.size());
    for (const auto& [i, j] : c.edges) {
        neighbours[std::size_t(i)].push_back(j);
        neighbours[std::size_t(j)].push_back(i);
    }
    std::vector<Plane> planes;
    for (std::size_t v = 0; v < c.vertices.size(); ++v) {
        const Vec3& p = c.vertices[v];
        const auto& ns = neighbours[v];
        for (std::size_t a = 0; a < ns.size(); ++a) {
            for (std::size_t b = a + 1; b < ns.size(); ++b) {
                const Vec3 ea = minus(c.vertices[std::size_t(ns[a])], p);
                const Vec3 eb = minus(c.vertices[std::size_t(ns[b])], p);
                Vec3 n = cross(ea, eb);
                const double len = std::sqrt(dot(n, n));
                // The cross product has length |ea| |eb| sin(angle), so it vanishes for parallel
                // edges, which span no plane.
                if (len < 1e-9) {
                    continue;
                }
                // Ends moved by e across the plane turn its normal by at most about
                // e (1/|ea| + 1/|eb|) / sin(angle between the edges).
                const double la = std::sqrt(dot(ea, ea));
                const double lb = std::sqrt(dot(eb, eb));
                // This is the bound above with len put in for |ea| |eb| sin(angle): edges of
                // length 3 and 4 at a right angle give 7/12, the same as 1/3 + 1/4.
                const double tilt = (la + lb) / len;
                n = {n.x / len, n.y / len, n.z / len};
                // One orientation: the first non-zero coordinate positive.
                if (n.x < -1e-12 ||
                    (std::abs(n.x) <= 1e-12 && (n.y < -1e-12 || (std::abs(n.y) <= 1e-12 && n.z < 0)))) {
                    n = {-n.x, -n.y, -n.z};
                }
                const Plane plane{n, dot(n, p), {}, p, tilt};
                // Normals match up to a distance of 1e-6 (the squared distance is compared),
                // offsets up to the tolerance. Without this merging, each pair of edges in one
                // plane would add it again, and an edge could reach the two planes that
                // pruneByFaces asks for with a single one.
                const auto same = std::ranges::find_if(planes, [&](const Plane& q) {
                    return std::abs(q.offset - plane.offset) <= tolerance &&
                           dot(minus(q.normal, plane.normal), minus(q.normal, plane.normal)) <= 1e-12;
                });
                if (same == planes.end()) {
                    planes.push_back(plane);
                } else if (plane.tilt < same->tilt) {
                    *same = plane; // the one spanned by the longer, wider edges is the surer
                }
            }
        }
    }
    return planes;
}

} // namespace

// The slack grows with the distance from the anchor: with tolerance 0.01 and tilt 0.5, a vertex 10
// units away may lie 0.01 * (1 + 5) = 0.06 off the plane.
bool FacePlane::holds(const Vec3& v, double tolerance) const {
    const Vec3 d = minus(v, anchor);
    return std::abs(dot(normal, v) - offset) <= tolerance * (1 + tilt * std::sqrt(dot(d, d)));
}

// Removing edges can leave a vertex short of directions or a plane without the edges that spanned
// it, so each round prunes and spans the planes afresh. The last round removes no edge, so the
// vertex indices in the returned planes fit the candidates as the caller gets them.
std::vector<FacePlane> pruneByFaces(Candidates& c, double tolerance) {
    std::vector<FacePlane> closed;
    for (bool changed = true; changed;) {
        prune(c);
        std::vector<Plane> planes = spannedPlanes(c, tolerance);
        closed.clear();
        // Counts are kept by position in c.edges, so that list must not change until every plane
        // has been handled.
        std::vector<int> closedIn(c.edges.size(), 0);
        for (const Plane& plane : planes) {
            auto inPlane = [&](int v) { return plane.holds(c.vertices[std::size_t(v)], tolerance); };
            std::vector<std::size_t> edges;
            for (std::size_t e = 0; e < c.edges.size(); ++e) {
                if (inPlane(c.edges[e].first) && inPlane(c.edges[e].second)) {
                    edges.push_back(e);
                }
            }
            // A face's boundary is closed: drop edges that end at a vertex with no other edge.
            for (bool dropped = true; dropped;) {
                dropped = false;
                // Degrees are counted anew in each pass because one dropped edge can expose the
                // next: a chain of three edges hanging from a loop goes one edge per pass, from
                // its free end inwards.
                std::map<int, int> degree;
                for (std::size_t e : edges) {
                    ++degree[c.edges[e].first];
                    ++degree[c.edges[e].second];
                }
                const auto before = edges.size();
                std::erase_if(edges, [&](std::size_t e) {
                    return degree[c.edges[e].first] < 2 || degree[c.edges[e].second] < 2;
                });
                dropped = edges.size() != before;
            }
            std::vector<int> vertices;
            for (std::size_t e : edges) {
                ++closedIn[e];
                vertices.push_back(c.edges[e].first);
                vertices.push_back(c.edges[e].second);
            }
            if (!vertices.empty()) {
                // Each vertex left here ends at least two edges, so it was added more than once.
                std::ranges::sort(vertices);
                vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
                closed.push_back({plane.normal, plane.offset, std::move(vertices), plane.anchor, plane.tilt});
            }
        }
        const auto before = c.edges.size();
        std::vector<std::pair<int, int>> kept;
        for (std::size_t e = 0; e < c.edges.size(); ++e) {
            if (closedIn[e] >= 2) {
                kept.push_back(c.edges[e]);
            }
        }
        c.edges = std::move(kept);
        changed = c.edges.size() != before;
    }
    return closed;
}

} // namespace kavento::drawing::proof
