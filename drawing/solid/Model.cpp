// SPDX-License-Identifier: GPL-3.0-or-later
// Open CASCADE side of the engine: modelling and exact hidden-line removal. No Qt here.
#include "solid/Model.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <ElCLib.hxx>
#include <ElSLib.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <GProp_GProps.hxx>
#include <GeomLib_IsPlanarSurface.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_HLRToShape.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <Poly_Triangulation.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax2.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>

#include "flat/Frames.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

namespace kavento::drawing {
namespace {

// Turns a catalogue body into one Open CASCADE solid and derives from it line drawings, bitmaps,
// checks and plain boundary data. build applies the body's steps in order and refuses a solid that
// breaks the room's rules; Model then keeps the shape for its lifetime. For a picture, view runs
// hidden-line removal and maps the result to pixels, and draw shifts, optionally lints and
// rasterises it. checkVisibility compares those lines with rays cast through the same shape.
// Errors in a body or picture surface as CatalogueError with the catalogue's file and line.
// kTolerance is the smallest length or volume still counted as something.
constexpr double kTolerance = 1e-6;

std::string bodyName(const Body& body) {
    return body.label();
}

gp_XYZ toXyz(const Vec3& v) {
    return {v.x, v.y, v.z};
}

// The plane the exact hidden-line removal projects onto, derived from the view's projection:
// normal towards the viewer, 2D coordinates along X (the picture's rightward row, which is
// perpendicular to the sight ray) and along N x X. Open CASCADE's projector cannot shear, so the
// Frontalriss runs orthographically along its oblique ray, which sees exactly what it sees.
gp_Ax2 viewAxes(const ViewProjection& projection) {
    return gp_Ax2(gp::Origin(), gp_Dir(toXyz(projection.towardsViewer())),
                  gp_Dir(toXyz(projection.drawingPlane().right)));
}

// From the projection plane's 2D coordinates to the drawing plane's: the plane's axes map to
// their images, and so does every point on it.
std::function<gp_Pnt2d(double, double)> toDrawingPlane(const ViewProjection& projection) {
    const gp_Ax2 axes = viewAxes(projection);
    const DrawingPlane plane = projection.drawingPlane();
    const gp_XYZ right = toXyz(plane.right);
    const gp_XYZ up = toXyz(plane.up);
    const gp_XYZ x = axes.XDirection().XYZ();
    const gp_XYZ y = axes.YDirection().XYZ();
    // fx and fy are the drawing-plane images of the projection plane's two unit vectors, found by
    // dotting each with the plane's right and up rows. A point (3, 2) then lands at 3 * fx + 2 *
    // fy plus the plane's offset at the origin.
    const gp_Pnt2d fx(right.Dot(x), up.Dot(x));
    const gp_Pnt2d fy(right.Dot(y), up.Dot(y));
    const double r0 = plane.rightAtOrigin;
    const double u0 = plane.upAtOrigin;
    // Everything is captured by value, because the returned function outlives these locals.
    return [fx, fy, r0, u0](double u, double v) {
        return gp_Pnt2d(fx.X() * u + fy.X() * v + r0, fx.Y() * u + fy.Y() * v + u0);
    };
}

// The first two numbers are the extent along the axis; the rest are corner pairs in the other two
// coordinates, in x, y, z order. With axis 0, the numbers 0 10 0 0 4 0 0 3 give the triangle (y,
// z) = (0, 0), (4, 0), (0, 3) at x = 0, pushed to x = 10. An odd number left at the end is not
// read.
TopoDS_Shape prism(const std::vector<double>& n, int axis) {
    BRepBuilderAPI_MakePolygon polygon;
    const double from = n[0];
    const double to = n[1];
    for (std::size_t i = 2; i + 1 < n.size(); i += 2) {
        const double a = n[i];
        const double b = n[i + 1];
        switch (axis) {
        case 0:
            polygon.Add(gp_Pnt(from, a, b));
            break;
        case 1:
            polygon.Add(gp_Pnt(a, from, b));
            break;
        default:
            polygon.Add(gp_Pnt(a, b, from));
            break;
        }
    }
    // Close adds the edge from the last corner back to the first, so the catalogue need not repeat
    // a corner.
    polygon.Close();
    if (!polygon.IsDone()) {
        throw std::runtime_error("das Vieleck ist entartet");
    }
    // The second argument accepts only a flat wire, so corners that do not bound a plane face are
    // refused here.
    BRepBuilderAPI_MakeFace face(polygon.Wire(), true);
    if (!face.IsDone()) {
        throw std::runtime_error("das Vieleck liegt nicht in einer Ebene oder ist entartet");
    }
    gp_Vec extent(0, 0, 0);
    // Coordinates of a gp_Vec count from 1 while axis counts from 0. The length keeps its sign, so
    // a second number below the first extrudes backwards, and only a length near zero is refused.
    extent.SetCoord(axis + 1, to - from);
    if (std::abs(to - from) < kTolerance) {
        throw std::runtime_error("das Prisma hat keine Länge");
    }
    return BRepPrimAPI_MakePrism(face.Face(), extent).Shape();
}

TopoDS_Wire rectangle(double x, double y, double z, double dx, double dy) {
    BRepBuilderAPI_MakePolygon polygon(gp_Pnt(x, y, z), gp_Pnt(x + dx, y, z), gp_Pnt(x + dx, y + dy, z),
                                       gp_Pnt(x, y + dy, z), true);
    return polygon.Wire();
}

// Reads the step's numbers by position, with no check of how many there are. Reasons for refusal
// are thrown as bare runtime_error texts; build adds the file, the line and the body's name.
TopoDS_Shape primitive(const Step& step) {
    const std::vector<double>& n = step.numbers;
    switch (step.primitive) {
    case Primitive::Box:
        if (n[3] <= 0 || n[4] <= 0 || n[5] <= 0) {
            throw std::runtime_error("ein Quader braucht positive Maße");
        }
        return BRepPrimAPI_MakeBox(gp_Pnt(n[0], n[1], n[2]), n[3], n[4], n[5]).Shape();
    case Primitive::PrismX:
        return prism(n, 0);
    case Primitive::PrismY:
        return prism(n, 1);
    case Primitive::PrismZ:
        return prism(n, 2);
    case Primitive::Frustum: {
        if (n[3] <= 0 || n[4] <= 0 || n[5] <= 0 || n[8] < 0 || n[9] < 0) {
            throw std::runtime_error("ein Pyramidenstumpf braucht positive Maße");
        }
        // The flags ask for a closed solid and for ruled sides, which run straight from the base
        // rectangle to the top instead of being smoothed.
        BRepOffsetAPI_ThruSections loft(true, true);
        loft.AddWire(rectangle(n[0], n[1], n[2], n[3], n[4]));
        // Numbers 6 and 7 place the top, 8 and 9 size it. A top of 0 by 0 is a pyramid's apex, a
        // top with both sizes positive is a second rectangle, and a top with just one zero would
        // shrink to a line, so it is refused.
        if (n[8] == 0 && n[9] == 0) {
            loft.AddVertex(BRepBuilderAPI_MakeVertex(gp_Pnt(n[6], n[7], n[2] + n[5])).Vertex());
        } else if (n[8] > 0 && n[9] > 0) {
            loft.AddWire(rectangle(n[6], n[7], n[2] + n[5], n[8], n[9]));
        } else {
            throw std::runtime_error("die Deckfläche ist entartet");
        }
        loft.Build();
        return loft.Shape();
    }
    case Primitive::Cylinder:
        if (n[3] <= 0 || n[4] <= 0) {
            throw std::runtime_error("ein Zylinder braucht positive Maße");
        }
        // The cylinder stands upright on the given centre, radius first, then height. boundary
        // accepts only vertical, complete cylinder faces, so a primitive with another axis would
        // need changes there too.
        return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(n[0], n[1], n[2]), gp::DZ()), n[3], n[4]).Shape();
    case Primitive::Plane: {
        const gp_Vec normal(n[3], n[4], n[5]);
        if (normal.Magnitude() < kTolerance) {
            throw std::runtime_error("die Normale der Ebene ist null");
        }
        const gp_Pnt point(n[0], n[1], n[2]);
        const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(point, gp_Dir(normal))).Face();
        // The half-space is the side that holds the reference point, here one unit along the
        // normal. Cutting with it removes the material the normal points into: point (0, 0, 5)
        // with normal (0, 0, 1) takes away all above z = 5.
        return BRepPrimAPI_MakeHalfSpace(face, point.Translated(gp_Vec(gp_Dir(normal)))).Solid();
    }
    }
    // A logic_error is not caught by build's handlers, so a primitive without a case surfaces as a
    // programming error and not as a fault in the catalogue.
    throw std::logic_error("unknown primitive");
}

int solidCount(const TopoDS_Shape& shape) {
    int count = 0;
    for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next()) {
        ++count;
    }
    return count;
}

double volumeOf(const TopoDS_Shape& shape) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    // With the default density of 1 the mass is the volume.
    return props.Mass();
}

// Each step works on what the earlier ones left. Failures inside a step are reported at that
// step's line, while the checks on the finished solid are reported at the body's line.
TopoDS_Shape build(const Catalogue& catalogue, const Body& body) {
    TopoDS_Shape shape;
    for (const Step& step : body.steps) {
        try {
            const TopoDS_Shape part = primitive(step);
            if (step.operation == Operation::Solid) {
                // A Solid step replaces whatever was there, so it has to come before the first
                // step that adds or cuts.
                shape = part;
            } else if (step.operation == Operation::Add) {
                BRepAlgoAPI_Fuse fuse(shape, part);
                if (!fuse.IsDone() || fuse.HasErrors()) {
                    throw std::runtime_error("die Vereinigung schlägt fehl");
                }
                shape = fuse.Shape();
            } else {
                BRepAlgoAPI_Cut cut(shape, part);
                if (!cut.IsDone() || cut.HasErrors()) {
                    throw std::runtime_error("der Schnitt schlägt fehl");
                }
                shape = cut.Shape();
            }
            // Tested after each step so that the error names the step that emptied the body, for
            // example a cut that swallows the whole block, and not a later one.
            if (solidCount(shape) == 0 || volumeOf(shape) < kTolerance) {
                throw std::runtime_error(step.operation == Operation::Solid ? "die Grundform hat kein Volumen"
                                                                            : "danach bleibt nichts übrig");
            }
        } catch (const Standard_Failure& failure) {
            // Open CASCADE's Standard_Failure is no std::runtime_error, so it needs its own
            // handler to end in the same kind of message.
            throw CatalogueError(catalogue.file, step.line,
                                 bodyName(body) + " lässt sich nicht bilden: " + failure.GetMessageString());
        } catch (const std::runtime_error& error) {
            throw CatalogueError(catalogue.file, step.line,
                                 bodyName(body) + " lässt sich nicht bilden: " + error.what());
        }
    }
    // Fused and cut pieces leave seams on coplanar faces; one face per plane draws no seam.
    ShapeUpgrade_UnifySameDomain unify(shape, true, true, false);
    unify.Build();
    shape = unify.Shape();
    // Counted only at the end: a body may lie in pieces between steps, as when two separate blocks
    // are joined by a third, but the finished one must be a single solid.
    if (solidCount(shape) != 1) {
        throw CatalogueError(catalogue.file, body.line,
                             bodyName(body) + " zerfällt in " + std::to_string(solidCount(shape)) + " Teile");
    }
    // Marks edges whose faces meet within 1e-3 radians of tangency as smooth. Hidden-line removal
    // then does not class them as sharp, and boundary skips them through BRep_Tool::Continuity.
    BRepLib::EncodeRegularity(shape, 1e-3);

    Bnd_Box bounds;
    // The two flags leave out triangulations and shape tolerances, so the box fits the geometry
    // itself. An ordinary padded box could miss the tight slack below.
    BRepBndLib::AddOptimal(shape, bounds, false, false);
    double x0, y0, z0, x1, y1, z1;
    bounds.Get(x0, y0, z0, x1, y1, z1);
    constexpr double kSlack = 1e-4;
    std::ostringstream problem;
    // The chain reports the first problem only, and its order matters. Once z0 is pinned to the
    // floor and y1 to the back wall, the last test needs to look only at both ends of x, the front
    // and the top.
    if (std::abs(z0) > kSlack) {
        problem << " steht nicht auf dem Boden (unten bei z = " << z0 << ")";
    } else if (std::abs(y1 - catalogue.depth) > kSlack) {
        problem << " steht nicht an der Rückwand (hinten bei y = " << y1 << " statt " << catalogue.depth
                << ")";
    } else if (x0 < -kSlack || y0 < -kSlack || x1 > catalogue.width + kSlack ||
               z1 > catalogue.height + kSlack) {
        problem << " ragt aus dem Raum " << catalogue.width << " x " << catalogue.depth << " x "
                << catalogue.height;
    }
    if (!problem.str().empty()) {
        throw CatalogueError(catalogue.file, body.line, bodyName(body) + problem.str());
    }
    return shape;
}

// A straight edge arrives as a line, or as a flat curve when a circle is seen edge-on.
void collect(const TopoDS_Shape& edges, LineKind kind, const std::function<gp_Pnt2d(double, double)>& place,
             LineDrawing& out) {
    // Hidden-line removal hands back a null shape when it has no edges of the requested kind, and
    // exploring one must be avoided.
    if (edges.IsNull()) {
        return;
    }
    for (TopExp_Explorer e(edges, TopAbs_EDGE); e.More(); e.Next()) {
        const BRepAdaptor_Curve curve(TopoDS::Edge(e.Current()));
        const gp_Pnt first = curve.Value(curve.FirstParameter());
        const gp_Pnt last = curve.Value(curve.LastParameter());
        auto toPoint = [&](const gp_Pnt& p) {
            // These edges already lie in the projection plane, so X and Y are its 2D coordinates
            // and Z carries nothing.
            const gp_Pnt2d q = place(p.X(), p.Y());
            return Point2{q.X(), q.Y()};
        };
        if (curve.GetType() == GeomAbs_Line) {
            out.pieces.push_back({toPoint(first), toPoint(last), kind});
            continue;
        }
        // Curves become chains of points that stray at most 1e-3 from the curve, measured in the
        // projection plane before place is applied.
        GCPnts_QuasiUniformDeflection sampler(curve, 1e-3);
        std::vector<Point2> points;
        if (sampler.IsDone()) {
            for (int i = 1; i <= sampler.NbPoints(); ++i) {
                points.push_back(toPoint(sampler.Value(i)));
            }
        }
        if (points.size() < 2) {
            continue;
        }
        const Point2 a = points.front();
        const Point2 b = points.back();
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        // Ends that coincide exactly, as on a closed curve, leave no chord to measure against.
        // Such a curve stays a curve, and the division by len below is never reached.
        bool straight = len > 0;
        for (const Point2& p : points) {
            if (!straight) {
                break;
            }
            // The cross product over the chord's length is the point's distance from the chord, in
            // the output's units. With a = (0, 0), b = (10, 0) and p = (5, 0.002) it is 0.02 / 10
            // = 0.002, above 1e-3, so the piece stays a curve.
            straight = std::abs((p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x)) / len < 1e-3;
        }
        if (straight) {
            out.pieces.push_back({a, b, kind});
        } else {
            out.curves.push_back({std::move(points), kind});
        }
    }
}

TopoDS_Shape mirrored(const TopoDS_Shape& shape, Mirror mirror) {
    if (mirror == Mirror::None) {
        return shape;
    }
    Bnd_Box bounds;
    BRepBndLib::AddOptimal(shape, bounds, false, false);
    double x0, y0, z0, x1, y1, z1;
    bounds.Get(x0, y0, z0, x1, y1, z1);
    // Mirroring about the middle of the bounding box keeps the body's extents, so the floor, back
    // wall and room checks that build made still hold afterwards.
    const gp_Pnt middle((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
    const gp_Dir normal = mirror == Mirror::X ? gp::DX() : mirror == Mirror::Y ? gp::DY() : gp::DZ();
    gp_Trsf t;
    // With a gp_Ax2 the mirror is the plane through the middle with this normal. A gp_Ax1 would
    // instead turn the body half way round the axis.
    t.SetMirror(gp_Ax2(middle, normal));
    return BRepBuilderAPI_Transform(shape, t, true).Shape();
}

// Hidden lines as a view's mistake: drawn like visible ones, or left out.
LineDrawing withHidden(LineDrawing raw, HiddenLines hidden) {
    // Dashed falls through both branches and leaves the kinds alone. The drawing is brought to
    // canonical form last, so that step works with the final kinds and without lines that have
    // been dropped.
    if (hidden == HiddenLines::Solid) {
        for (Piece& p : raw.pieces) {
            p.kind = LineKind::Visible;
        }
        for (Polyline& c : raw.curves) {
            c.kind = LineKind::Visible;
        }
    } else if (hidden == HiddenLines::Omitted) {
        std::erase_if(raw.pieces, [](const Piece& p) { return p.kind == LineKind::Hidden; });
        std::erase_if(raw.curves, [](const Polyline& c) { return c.kind == LineKind::Hidden; });
    }
    return canonicalise(raw);
}

// A planar face as the loops of its boundary in its plane's coordinates, for crossing rays.
struct PlanarFace {
    gp_Pln plane;
    std::vector<std::vector<gp_Pnt2d>> loops;

    // Adds where the ray crosses the face (its boundary included) beyond `from`; a ray parallel
    // to the plane crosses nothing.
    void cross(const gp_Lin& ray, double from, std::vector<double>& out) const {
        // Solves for the ray parameter t at which the ray meets the plane, then tests that point
        // against the loops. For the plane z = 5 and a ray going straight up from z = 1, t is 4.
        // Both directions are unit vectors, so t is a length in model units.
        const gp_Dir& n = plane.Axis().Direction();
        const double along = n.Dot(ray.Direction());
        if (std::abs(along) < 1e-12) {
            return;
        }
        const double t = n.XYZ().Dot(plane.Location().XYZ() - ray.Location().XYZ()) / along;
        if (t < from) {
            return;
        }
        double u, v;
        // u and v are taken in the frame of the same plane in which planarFaces stored the loops,
        // so the two can be compared directly.
        ElSLib::Parameters(plane, ElCLib::Value(t, ray), u, v);
        // One flag runs over all loops by the even-odd rule: a point in a hole is flipped by the
        // outer loop and again by the hole's, and ends up outside.
        bool in = false;
        for (const std::vector<gp_Pnt2d>& loop : loops) {
            // j starts at the last corner, so the first pass tests the closing edge. This relies
            // on loops not being empty, which planarFaces ensures by refusing those with fewer
            // than three corners.
            for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
                const gp_Pnt2d& a = loop[i];
                const gp_Pnt2d& b = loop[j];
                const double dx = b.X() - a.X();
                const double dy = b.Y() - a.Y();
                const double squared = dx * dx + dy * dy;
                // Fraction of the edge nearest to the point, clamped to its ends. An edge of zero
                // length is tested as its single corner.
                const double k =
                    squared > 0 ? std::clamp(((u - a.X()) * dx + (v - a.Y()) * dy) / squared, 0.0, 1.0) : 0;
                if (std::hypot(a.X() + k * dx - u, a.Y() + k * dy - v) < 1e-7) {
                    out.push_back(t); // on the boundary
                    // Leaving at once records one crossing for this face, however many of its
                    // edges meet at the point.
                    return;
                }
                // An edge counts when its ends lie on different sides of v and it crosses to the
                // right of u. Comparing with > on both ends counts a corner at exactly v
                // consistently, and it also means dy is not zero here. For the edge (4, 0) to (4,
                // 3) and the point (1, 1), 1 < 4 flips the flag.
                if ((a.Y() > v) != (b.Y() > v) && u < a.X() + (v - a.Y()) * dx / dy) {
                    in = !in;
                }
            }
        }
        if (in) {
            out.push_back(t);
        }
    }
};

// The faces as polygons, or nothing when a face is curved or bounded by a curve.
std::optional<std::vector<PlanarFace>> planarFaces(const TopoDS_Shape& shape) {
    std::vector<PlanarFace> out;
    for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face face = TopoDS::Face(f.Current());
        const BRepAdaptor_Surface surface(face);
        if (surface.GetType() != GeomAbs_Plane) {
            // One such face gives up the polygons for the whole body, because crossingsAlong uses
            // either the polygons or the intersector, never a mix. A flat face stored as another
            // surface type counts as curved here.
            return std::nullopt;
        }
        PlanarFace planar{surface.Plane(), {}};
        for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) {
            std::vector<gp_Pnt2d> loop;
            // The wire explorer follows the edges in connected order, which a plain
            // TopExp_Explorer does not promise. Taking the current vertex of each edge gives each
            // corner once, in order round the loop.
            for (BRepTools_WireExplorer e(TopoDS::Wire(w.Current()), face); e.More(); e.Next()) {
                if (BRepAdaptor_Curve(e.Current()).GetType() != GeomAbs_Line) {
                    return std::nullopt;
                }
                double u, v;
                ElSLib::Parameters(planar.plane, BRep_Tool::Pnt(e.CurrentVertex()), u, v);
                loop.emplace_back(u, v);
            }
            if (loop.size() < 3) {
                return std::nullopt;
            }
            planar.loops.push_back(std::move(loop));
        }
        out.push_back(std::move(planar));
    }
    return out;
}

} // namespace

// The catalogue and the body are borrowed, not owned: later calls read them for projections, names
// and error lines, so both must outlive the Model. The members for rays are caches that even const
// methods of Model fill, so calls to checkVisibility on one Model must not overlap.
struct Model::Impl {
    const Catalogue* catalogue;
    const Body* body;
    TopoDS_Shape shape;
    // For casting rays against the solid, built on first use: the faces as polygons when all are
    // planar with straight edges (exact and fast), else Open CASCADE's intersector.
    std::unique_ptr<IntCurvesFace_ShapeIntersector> rays{};
    // Stays empty both before the first ray and when a face or edge is not straight;
    // crossingsAlong takes empty to mean the intersector.
    std::optional<std::vector<PlanarFace>> polygons{};
    // Built only when the two rays of isInside disagree.
    std::unique_ptr<BRepClass3d_SolidClassifier> inside{};

    // Whether the ray from a point of the surface towards the viewer runs through the solid's
    // interior: between two of its crossings with the surface (or the point and the first) lies
    // a point inside. Along a face seen edge-on the ray lies on the surface, not inside.
    [[nodiscard]] bool covered(const gp_Pnt& from, const gp_Dir& towardsViewer) {
        // rays doubles as the sign that both ways of casting are prepared. crossingsAlong and
        // isInside rely on this having run, so they must be reached through covered.
        if (!rays) {
            rays = std::make_unique<IntCurvesFace_ShapeIntersector>();
            rays->Load(shape, kTolerance);
            polygons = planarFaces(shape);
        }
        const gp_Lin ray(from, towardsViewer);
        // Starting with 0, the point itself, makes the stretch up to the first crossing one of the
        // gaps tested. Beyond the last crossing the ray has left the solid, so nothing needs
        // testing there.
        std::vector<double> crossings{0};
        for (const double w : crossingsAlong(ray, 0)) {
            crossings.push_back(w);
        }
        std::ranges::sort(crossings);
        for (std::size_t i = 1; i < crossings.size(); ++i) {
            // Crossings arrive face by face, hence the sort, and a hit on a shared edge is
            // reported by each face; gaps up to 1e-4 are such repeats and are skipped. For 0, 0,
            // 3, 5 the points at 1.5 and 4 are tested, and one inside the solid is enough.
            if (crossings[i] - crossings[i - 1] > 1e-4 &&
                isInside(ElCLib::Value((crossings[i - 1] + crossings[i]) / 2, ray))) {
                return true;
            }
        }
        return false;
    }

    [[nodiscard]] std::vector<double> crossingsAlong(const gp_Lin& ray, double from) {
        std::vector<double> out;
        if (polygons) {
            for (const PlanarFace& face : *polygons) {
                face.cross(ray, from, out);
            }
            return out;
        }
        // The upper bound stands in for an endless ray; it only has to exceed any body's size.
        rays->Perform(ray, from, 1e7);
        for (int i = 1; i <= rays->NbPnt(); ++i) {
            out.push_back(rays->WParameter(i));
        }
        return out;
    }

    // Inside when rays in two directions no edge of the catalogues' grid lies along both cross
    // the surface an odd number of times; on the surface is not inside. Where they disagree (one
    // passed through an edge) Open CASCADE's classifier decides.
    [[nodiscard]] bool isInside(const gp_Pnt& p) {
        int odd = 0;
        for (const gp_Dir& d : {gp_Dir(0.3717, 0.5233, 0.7663), gp_Dir(-0.6121, 0.2897, 0.7358)}) {
            // Starting slightly behind the point makes a crossing at the point itself show up,
            // which the next test uses to recognise a point on the surface.
            const std::vector<double> w = crossingsAlong(gp_Lin(p, d), -1e-6);
            if (std::ranges::any_of(w, [](double t) { return std::abs(t) < 1e-6; })) {
                return false;
            }
            odd += int(w.size() % 2);
        }
        if (odd == 1) {
            if (!inside) {
                inside = std::make_unique<BRepClass3d_SolidClassifier>(shape);
            }
            inside->Perform(p, 1e-5);
            // Only a state of IN counts, so a point the classifier finds on the surface is again
            // not inside.
            return inside->State() == TopAbs_IN;
        }
        return odd == 2;
    }

    // Hidden-line removal in the view's projection plane; `place` maps the plane's 2D
    // coordinates to the output's.
    LineDrawing lines(const ViewProjection& projection,
                      const std::function<gp_Pnt2d(double, double)>& place) const {
        // The order is fixed: shape and projector first, then Update to project the edges, then
        // Hide to split them into seen and hidden parts, and only then can results be extracted.
        Handle(HLRBRep_Algo) algo = new HLRBRep_Algo();
        algo->Add(shape);
        algo->Projector(HLRAlgo_Projector(viewAxes(projection)));
        algo->Update();
        algo->Hide();
        HLRBRep_HLRToShape result(algo);
        LineDrawing raw;
        // The flags of CompoundOfEdges are visible and in 3D; false for the latter gives the flat
        // edges that collect expects. Sharp edges and outlines, such as the sides of a cylinder,
        // are fetched once as visible and once as hidden. Smooth edges are not requested and so
        // are not drawn.
        collect(result.CompoundOfEdges(HLRBRep_Sharp, true, false), LineKind::Visible, place, raw);
        collect(result.CompoundOfEdges(HLRBRep_OutLine, true, false), LineKind::Visible, place, raw);
        collect(result.CompoundOfEdges(HLRBRep_Sharp, false, false), LineKind::Hidden, place, raw);
        collect(result.CompoundOfEdges(HLRBRep_OutLine, false, false), LineKind::Hidden, place, raw);
        return raw;
    }

    [[nodiscard]] ViewProjection projection(Riss view, int anchorX, int anchorY) const {
        return viewProjection(*catalogue, view, anchorX, anchorY);
    }
};

// build runs in the initialiser, so a body that cannot be formed throws CatalogueError here and no
// Model comes into being.
Model::Model(const Catalogue& catalogue, const Body& body)
    : impl_(std::make_unique<Impl>(Impl{&catalogue, &body, build(catalogue, body)})) {}
Model::Model(const Catalogue& catalogue, const Body& body, Mirror mirror)
    : impl_(std::make_unique<Impl>(Impl{&catalogue, &body, mirrored(build(catalogue, body), mirror)})) {}
// Defaulted here and not where the class is declared, because destroying or moving the unique_ptr
// needs the complete Impl.
Model::~Model() = default;
Model::Model(Model&&) noexcept = default;
Model& Model::operator=(Model&&) noexcept = default;

LineDrawing Model::obliqueLines() const {
    // The drawing plane itself, in model units: the title pictures place it at their own scale.
    const ViewProjection oblique = impl_->projection(Riss::Frontalriss, 0, 0);
    return canonicalise(impl_->lines(oblique, toDrawingPlane(oblique)));
}

LineDrawing Model::view(const PictureSpec& picture) const {
    return view(picture.view, picture.anchorX, picture.anchorY);
}

LineDrawing Model::view(Riss view, int anchorX, int anchorY, HiddenLines hidden) const {
    const ViewProjection projection = impl_->projection(view, anchorX, anchorY);
    const auto plane = toDrawingPlane(projection);
    const auto place = [plane, &projection](double u, double v) {
        const gp_Pnt2d p = plane(u, v);
        // Pixel rows grow downwards while the drawing plane's up grows upwards, so the vertical
        // part is subtracted. With anchorY 100, scale 2 and p.Y 30 the point lands in row 40.
        return gp_Pnt2d(projection.anchorX + projection.scale * p.X(),
                        projection.anchorY - projection.scale * p.Y());
    };
    return withHidden(impl_->lines(projection, place), hidden);
}

Bitmap Model::picture(const PictureSpec& picture) const {
    const int number = picture.numberOf(*impl_->body);
    // A 0 from numberOf stands for no number of the picture's own, and the body's number is used
    // in its place.
    return this->picture(picture, number != 0 ? number : impl_->body->number);
}

Bitmap Model::picture(const PictureSpec& picture, int k, HiddenLines hidden) const {
    return draw(picture, k, hidden, false, nullptr).designed;
}

Renditions Model::renditions(const PictureSpec& picture, int k, HiddenLines hidden) const {
    return draw(picture, k, hidden, true, nullptr);
}

Model::CheckedPicture Model::checkedPicture(const PictureSpec& picture, int k, HiddenLines hidden,
                                            bool scaled, const ReadabilityLimits& limits) const {
    CheckedPicture checked;
    // Passing the address of the findings is what switches the checks on in draw; the other
    // callers pass null and pay nothing for them.
    checked.drawn = draw(picture, k, hidden, scaled, &checked.findings, limits);
    return checked;
}

namespace {

// The views a picture draws, each at its anchor.
std::vector<Layer> layersOf(const PictureSpec& picture, const PictureBox& box) {
    // A picture with a single view is wrapped as one layer at the box's anchor, so callers can
    // loop over layers without telling the two kinds apart.
    return picture.composite() ? picture.layers
                               : std::vector<Layer>{{picture.view, box.anchorX, box.anchorY}};
}

PixelShift placement(const PictureSpec& picture, const PictureBox& box, const LineDrawing& drawn) {
    // The shift depends on the lines actually drawn, so hiding or leaving out lines can move a
    // centred picture.
    return picture.centred ? centringShift(drawn, box.width, box.height) : PixelShift{};
}

} // namespace

LineDrawing Model::drawnLines(const PictureSpec& picture, int k, HiddenLines hidden) const {
    const PictureBox box = picture.box(k);
    LineDrawing out;
    for (const Layer& layer : layersOf(picture, box)) {
        const LineDrawing drawn = view(layer.view, layer.anchorX, layer.anchorY, hidden);
        // Uses the same shift as draw, so these lines lie where the bitmap shows them. A change to
        // the placement has to reach both.
        LineDrawing placed = shifted(drawn, placement(picture, box, drawn));
        out.pieces.insert(out.pieces.end(), placed.pieces.begin(), placed.pieces.end());
        out.curves.insert(out.curves.end(), placed.curves.begin(), placed.curves.end());
    }
    return out;
}

// The views are computed, placed and linted once, then drawn at the designed size and, if asked,
// at every scale.
Renditions Model::draw(const PictureSpec& picture, int k, HiddenLines hidden, bool scaled,
                       std::vector<ReadabilityFinding>* findings, const ReadabilityLimits& limits) const {
    const PictureBox box = picture.box(k);
    const std::vector<Layer> layers = layersOf(picture, box);
    // Kept in step with layers: views[i] is the placed drawing of layers[i], which the rasterising
    // loop below relies on to name the view that does not fit.
    std::vector<LineDrawing> views;
    for (const Layer& layer : layers) {
        const LineDrawing drawn = view(layer.view, layer.anchorX, layer.anchorY, hidden);
        // A freely placed Frontalriss is the only drawing whose place no table fixes.
        const bool free = !picture.composite() && layer.view == Riss::Frontalriss;
        const PixelShift shift = placement(picture, box, drawn);
        LineDrawing placed = shifted(drawn, shift);
        if (findings != nullptr) {
            const bool oblique = !impl_->projection(layer.view, layer.anchorX, layer.anchorY).orthographic();
            // faces, edges and checkVisibility work at the layer's unshifted anchor, so the line
            // checks are given drawn and not placed. Mixing the two would compare points that
            // differ by the shift.
            std::vector<ReadabilityFinding> found =
                faceFindings(faces(layer.view, layer.anchorX, layer.anchorY), oblique, limits);
            for (ReadabilityFinding& f : lineFindings(drawn, limits)) {
                found.push_back(std::move(f));
            }
            if (oblique) {
                for (ReadabilityFinding& f :
                     joinedEdgeFindings(edges(layer.view, layer.anchorX, layer.anchorY), limits)) {
                    found.push_back(std::move(f));
                }
            }
            // Hidden lines drawn solid or left out are a candidate's meant mistake: the check reads
            // the view as drawn right.
            VisibilityCheck visibility =
                hidden == HiddenLines::Dashed
                    ? checkVisibility(layer.view, layer.anchorX, layer.anchorY, drawn)
                    : checkVisibility(layer.view, layer.anchorX, layer.anchorY);
            for (ReadabilityFinding& f : visibility.findings) {
                found.push_back(std::move(f));
            }
            // Moves the findings so far to where the picture really shows them. The centring
            // findings come from placed, which is already shifted, and must therefore be added
            // after this loop.
            for (ReadabilityFinding& f : found) {
                f.where.x += shift.x;
                f.where.y += shift.y;
            }
            if (free) {
                for (ReadabilityFinding& f : centringFindings(placed, box.width, box.height, limits)) {
                    found.push_back(std::move(f));
                }
            }
            for (ReadabilityFinding& f : found) {
                // Several views share one picture, so the message is prefixed with the view's
                // name.
                if (picture.composite()) {
                    f.what = std::string(namen(layer.view).wort) + ": " + f.what;
                }
                findings->push_back(std::move(f));
            }
        }
        views.push_back(std::move(placed));
    }
    // Each scale gets a fresh frame and a new rasterising of the same lines; no bitmap is resized.
    // A frame that cannot be made is blamed on the picture's line in the catalogue, a drawing that
    // leaves the bitmap on the body's line.
    const auto at = [&](double scale) {
        Bitmap bitmap;
        try {
            bitmap = pictureFrame(picture.frame, box.width, box.height, scale);
        } catch (const std::invalid_argument& error) {
            throw CatalogueError(impl_->catalogue->file, picture.line, picture.name(k) + ": " + error.what());
        }
        for (std::size_t i = 0; i < layers.size(); ++i) {
            try {
                rasterise(views[i], bitmap, scale);
            } catch (const std::out_of_range&) {
                throw CatalogueError(
                    impl_->catalogue->file, impl_->body->line,
                    bodyName(*impl_->body) + " passt nicht in " + picture.name(k) + " (" +
                        std::to_string(box.width) + " x " + std::to_string(box.height) +
                        (picture.composite() ? std::string(", ") + namen(layers[i].view).wort : "") + ")");
            }
        }
        return bitmap;
    };
    // The designed picture is scale 1. The scaled bitmaps stay empty unless asked for; otherwise
    // scaled[i] belongs to kScales[i].
    Renditions out{at(1.0), {}};
    if (scaled) {
        for (std::size_t i = 0; i < kScales.size(); ++i) {
            out.scaled[i] = at(kScales[i]);
        }
    }
    return out;
}

std::vector<ProjectedFace> Model::faces(Riss view, int anchorX, int anchorY) const {
    const ViewProjection projection = impl_->projection(view, anchorX, anchorY);
    const auto toPixels = [&projection](const gp_Pnt& p) {
        return projection.toPixels({p.X(), p.Y(), p.Z()});
    };
    const gp_Dir towardsViewer(toXyz(projection.towardsViewer()));
    std::vector<ProjectedFace> out;
    for (TopExp_Explorer e(impl_->shape, TopAbs_FACE); e.More(); e.Next()) {
        const TopoDS_Face face = TopoDS::Face(e.Current());
        const BRepAdaptor_Surface surface(face);
        if (surface.GetType() != GeomAbs_Plane) {
            // Only flat faces are returned, since the nearness below can be an affine function of
            // the pixels only for a plane.
            continue;
        }
        gp_Dir normal = surface.Plane().Axis().Direction();
        // The plane's normal belongs to the surface; a reversed face uses its other side, so
        // flipping makes the normal point out of the solid.
        if (face.Orientation() == TopAbs_REVERSED) {
            normal.Reverse();
        }
        ProjectedFace projected;
        // The cosine between the outward normal and the direction to the viewer: positive when the
        // face is turned to the viewer, 0 when seen edge-on, negative when turned away.
        projected.facing = normal.Dot(towardsViewer);
        // The projection is affine, so the nearness of the plane's points is an affine function of
        // their pixels: fitted through three points of the plane.
        const gp_Pln plane = surface.Plane();
        const gp_Pnt o = plane.Location();
        const std::array<gp_Pnt, 3> p3{o, o.Translated(gp_Vec(plane.XAxis().Direction())),
                                       o.Translated(gp_Vec(plane.YAxis().Direction()))};
        std::array<Point2, 3> px;
        std::array<double, 3> near{};
        for (std::size_t i = 0; i < 3; ++i) {
            px[i] = toPixels(p3[i]);
            near[i] = p3[i].XYZ().Dot(towardsViewer.XYZ());
        }
        // Twice the signed area of the three points' triangle in pixels. It vanishes when the
        // plane is seen edge-on; no function of the pixels exists then, and the nearness fields
        // keep their defaults.
        const double det =
            (px[1].x - px[0].x) * (px[2].y - px[0].y) - (px[2].x - px[0].x) * (px[1].y - px[0].y);
        if (std::abs(det) > 1e-9) {
            // Cramer's rule for the slope per pixel. For pixels (0, 0), (2, 0), (0, 2) with
            // nearness 1, 3, 1, det is 4, nearX is 2 * 2 / 4 = 1, nearY is 0 and near0 is 1, so
            // pixel (2, 0) gives 3 again.
            projected.nearX =
                ((near[1] - near[0]) * (px[2].y - px[0].y) - (near[2] - near[0]) * (px[1].y - px[0].y)) / det;
            projected.nearY =
                ((px[1].x - px[0].x) * (near[2] - near[0]) - (px[2].x - px[0].x) * (near[1] - near[0])) / det;
            projected.near0 = near[0] - projected.nearX * px[0].x - projected.nearY * px[0].y;
        }
        // Only the outer wire is walked, so holes do not appear in the outline. A straight edge
        // adds its two ends, a curved one 17 points.
        for (TopExp_Explorer w(BRepTools::OuterWire(face), TopAbs_EDGE); w.More(); w.Next()) {
            const BRepAdaptor_Curve curve(TopoDS::Edge(w.Current()));
            const bool straight = curve.GetType() == GeomAbs_Line;
            const int samples = straight ? 1 : 16;
            for (int i = 0; i <= samples; ++i) {
                const double t =
                    curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * i / samples;
                projected.outline.push_back(toPixels(curve.Value(t)));
            }
        }
        out.push_back(std::move(projected));
    }
    return out;
}

Model::VisibilityCheck Model::checkVisibility(Riss view, int anchorX, int anchorY) const {
    // Drawn with Dashed because the check needs hidden lines present and marked as hidden.
    return checkVisibility(view, anchorX, anchorY, this->view(view, anchorX, anchorY, HiddenLines::Dashed));
}

// Tests the kinds given by hidden-line removal against rays. Points are spread along each straight
// piece, the body's edges drawn at each point are looked up, and covered tells which of them the
// solid hides. Curves are not tested themselves; they only rule out points too close to them.
Model::VisibilityCheck Model::checkVisibility(Riss view, int anchorX, int anchorY,
                                              const LineDrawing& drawn) const {
    // A point this close to another line or to an end may lie on edges other than its line's.
    constexpr double kClearOfOthers = 1.5; // pixels
    constexpr double kOnEdge = 0.1;        // pixels: an edge drawn at a point passes this close
    constexpr double kSpacing = 4.0;       // pixels between checked points
    const ViewProjection projection = impl_->projection(view, anchorX, anchorY);
    const Vec3 t = projection.towardsViewer();
    const gp_Dir towardsViewer(t.x, t.y, t.z);
    const std::vector<ProjectedEdge> bodyEdges = edges(view, anchorX, anchorY);
    VisibilityCheck out;
    for (const Piece& piece : drawn.pieces) {
        const double length = std::hypot(piece.b.x - piece.a.x, piece.b.y - piece.a.y);
        // Both ends keep 1.5 pixels clear and the points lie at least 4 apart. A length of 15
        // leaves 12, which gives 4 points at 1.5, 5.5, 9.5 and 13.5. From 3 up to 7 pixels there
        // is one point, in the middle; a piece of 3 or less has none.
        const int count = static_cast<int>(std::floor((length - 2 * kClearOfOthers) / kSpacing)) + 1;
        for (int i = 0; i < count && length > 2 * kClearOfOthers; ++i) {
            const double along =
                count == 1 ? length / 2 : kClearOfOthers + i * (length - 2 * kClearOfOthers) / (count - 1);
            const Point2 p{piece.a.x + (piece.b.x - piece.a.x) * along / length,
                           piece.a.y + (piece.b.y - piece.a.y) * along / length};
            const bool crowded =
                std::ranges::any_of(drawn.pieces,
                                    [&](const Piece& other) {
                                        // The piece is left out by comparing values, not
                                        // addresses, so an identical copy of it does not crowd it
                                        // either.
                                        return !(other == piece) &&
                                               distanceToSegment(p, other.a, other.b) < kClearOfOthers;
                                    }) ||
                std::ranges::any_of(drawn.curves, [&](const Polyline& c) {
                    for (std::size_t k = 1; k < c.points.size(); ++k) {
                        if (distanceToSegment(p, c.points[k - 1], c.points[k]) < kClearOfOthers) {
                            return true;
                        }
                    }
                    return false;
                });
            if (crowded) {
                continue;
            }
            int drawnHere = 0;
            int inSight = 0;
            for (const ProjectedEdge& e : bodyEdges) {
                const double dx = e.b.x - e.a.x;
                const double dy = e.b.y - e.a.y;
                const double squared = dx * dx + dy * dy;
                // An edge seen end-on shrinks to a point in the picture, has no fraction to
                // compute and is passed over.
                if (squared < 1e-12 || distanceToSegment(p, e.a, e.b) > kOnEdge) {
                    continue;
                }
                const double u = std::clamp(((p.x - e.a.x) * dx + (p.y - e.a.y) * dy) / squared, 0.0, 1.0);
                // A parallel projection keeps ratios along a line, so the edge's point drawn at p
                // lies at the same fraction of it.
                const gp_Pnt q(e.model[0][0] + u * (e.model[1][0] - e.model[0][0]),
                               e.model[0][1] + u * (e.model[1][1] - e.model[0][1]),
                               e.model[0][2] + u * (e.model[1][2] - e.model[0][2]));
                // Several edges can be drawn on the same spot, one behind the other, so all of
                // them are counted before the line is judged.
                ++drawnHere;
                if (!impl_->covered(q, towardsViewer)) {
                    ++inSight;
                }
            }
            // No straight edge of the body is drawn here, as on the outline of a curved face, so
            // there is nothing to judge and the point is not counted.
            if (drawnHere == 0) {
                continue;
            }
            ++out.points;
            // A solid line is right as soon as one edge at the point is in sight; a dashed line is
            // right only when none is. Either finding ends the piece, so a wrong line is reported
            // once and not at each of its points.
            if (piece.kind == LineKind::Visible && inSight == 0) {
                out.findings.push_back(
                    {"Sichtbarkeit: ausgezogene Linie, aber jede Kante dort ist verdeckt", p});
                break;
            }
            if (piece.kind == LineKind::Hidden && inSight > 0) {
                out.findings.push_back(
                    {"Sichtbarkeit: strichlierte Linie, aber eine Kante dort ist sichtbar", p});
                break;
            }
        }
    }
    return out;
}

std::vector<ProjectedEdge> Model::edges(Riss view, int anchorX, int anchorY) const {
    const ViewProjection projection = impl_->projection(view, anchorX, anchorY);
    TopTools_IndexedMapOfShape all;
    // The map holds each edge once, although the two faces that share it would each offer it to a
    // plain explorer.
    TopExp::MapShapes(impl_->shape, TopAbs_EDGE, all);
    std::vector<ProjectedEdge> out;
    for (int i = 1; i <= all.Extent(); ++i) {
        const BRepAdaptor_Curve curve(TopoDS::Edge(all(i)));
        if (curve.GetType() != GeomAbs_Line) {
            continue;
        }
        const gp_Pnt a = curve.Value(curve.FirstParameter());
        const gp_Pnt b = curve.Value(curve.LastParameter());
        // The pixel ends and the model ends are stored in the same order; checkVisibility depends
        // on that when it carries a fraction from the picture over to the model.
        ProjectedEdge edge{projection.toPixels({a.X(), a.Y(), a.Z()}),
                           projection.toPixels({b.X(), b.Y(), b.Z()}),
                           {{a.X(), a.Y(), a.Z()}, {b.X(), b.Y(), b.Z()}}};
        out.push_back(edge);
    }
    return out;
}

namespace {

// A line, or a curve of another kind (a lofted side's edge) that runs straight.
bool straight(const BRepAdaptor_Curve& curve) {
    if (curve.GetType() == GeomAbs_Line) {
        return true;
    }
    const gp_Pnt a = curve.Value(curve.FirstParameter());
    const gp_Pnt b = curve.Value(curve.LastParameter());
    const gp_Vec ab(a, b);
    // Ends that meet mean a closed or vanishing curve, which is not straight and would give a
    // division by zero below.
    if (ab.Magnitude() < kTolerance) {
        return false;
    }
    // Seven inner points, at the eighths of the parameter range, must lie within 1e-7 of the line
    // through the ends. The cross product over the chord's length is that distance.
    for (int i = 1; i < 8; ++i) {
        const gp_Pnt p =
            curve.Value(curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * i / 8);
        if (gp_Vec(a, p).Crossed(ab).Magnitude() / ab.Magnitude() > 1e-7) {
            return false;
        }
    }
    return true;
}

} // namespace

// Restates the solid as numbered corners, flat faces with their loops, upright cylinders, edges
// and circles. Anything that does not fit, such as a partial cylinder or a slanted circle, throws
// CatalogueError at the body's line, so a returned Boundary covers the whole surface.
koerper::Boundary Model::boundary() const {
    const TopoDS_Shape& shape = impl_->shape;
    koerper::Boundary out;
    out.body = impl_->body->number;
    out.gives = impl_->body->gives;
    const auto fail = [this](const std::string& what) {
        throw CatalogueError(impl_->catalogue->file, impl_->body->line, bodyName(*impl_->body) + ": " + what);
    };
    // Corners are numbered by their place, so that the edges and loops of adjacent faces share
    // them exactly.
    const auto corner = [&out](const gp_Pnt& p) {
        const Vec3 v{p.X(), p.Y(), p.Z()};
        for (std::size_t i = 0; i < out.vertices.size(); ++i) {
            const Vec3 d = minus(out.vertices[i], v);
            // Compares the squared distance, so corners closer than 1e-7 share one number. The
            // first point seen keeps its coordinates.
            if (dot(d, d) < 1e-14) {
                return int(i);
            }
        }
        out.vertices.push_back(v);
        return int(out.vertices.size() - 1);
    };
    const auto circleOf = [&fail](const BRepAdaptor_Curve& curve) {
        const gp_Circ circle = curve.Circle();
        // The axis must be vertical, either way up, and the parameter range a full turn.
        if (std::abs(std::abs(circle.Axis().Direction().Z()) - 1) > 1e-9 ||
            std::abs(curve.LastParameter() - curve.FirstParameter() - 2 * M_PI) > 1e-9) {
            fail("ein Kreisbogen, der kein ganzer waagrechter Kreis ist");
        }
        const gp_Pnt c = circle.Location();
        return koerper::Circle{{c.X(), c.Y(), c.Z()}, circle.Radius()};
    };
    for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next()) {
        const TopoDS_Face face = TopoDS::Face(e.Current());
        const BRepAdaptor_Surface surface(face);
        const bool reversed = face.Orientation() == TopAbs_REVERSED;
        if (surface.GetType() == GeomAbs_Cylinder) {
            const gp_Cylinder cylinder = surface.Cylinder();
            if (std::abs(std::abs(cylinder.Axis().Direction().Z()) - 1) > 1e-9 ||
                std::abs(surface.LastUParameter() - surface.FirstUParameter() - 2 * M_PI) > 1e-9) {
                fail("eine Zylinderfläche, die nicht ganz und senkrecht ist");
            }
            Bnd_Box bounds;
            // The cylinder's location may lie anywhere on its axis, so the foot and the height are
            // read from the face's own extent in z.
            BRepBndLib::AddOptimal(face, bounds, false, false);
            double x0, y0, z0, x1, y1, z1;
            bounds.Get(x0, y0, z0, x1, y1, z1);
            const gp_Pnt c = cylinder.Location();
            // The surface's normal points away from the axis; a reversed face points inwards.
            const bool outwards = cylinder.Direct() != reversed;
            out.cylinders.push_back({{c.X(), c.Y(), z0}, cylinder.Radius(), z1 - z0, !outwards});
            continue;
        }
        // A lofted frustum's sides are ruled surfaces that happen to be flat.
        gp_Pln plane;
        if (surface.GetType() == GeomAbs_Plane) {
            plane = surface.Plane();
        } else {
            // The allowed deviation from flatness grows with the room's height but does not fall
            // below 1e-6.
            const GeomLib_IsPlanarSurface flat(BRep_Tool::Surface(face),
                                               1e-6 * std::max(1.0, impl_->catalogue->height));
            if (!flat.IsPlanar()) {
                fail("eine Fläche, die weder eben noch zylindrisch ist");
            }
            plane = flat.Plan();
        }
        gp_Dir normal = plane.Axis().Direction();
        if (reversed) {
            normal.Reverse();
        }
        koerper::Face f;
        f.normal = {normal.X(), normal.Y(), normal.Z()};
        // Points p of the face satisfy normal . p = offset. It is computed after the normal is
        // turned outwards so that the signs agree: a top face at z = 5 has normal (0, 0, 1) and
        // offset 5.
        f.offset = normal.XYZ().Dot(plane.Location().XYZ());
        const TopoDS_Wire outer = BRepTools::OuterWire(face);
        // The outer wire is put first, so loops[0] is the outer boundary and the rest are holes.
        std::vector<TopoDS_Wire> wires{outer};
        for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) {
            if (!w.Current().IsSame(outer)) {
                wires.push_back(TopoDS::Wire(w.Current()));
            }
        }
        for (const TopoDS_Wire& wire : wires) {
            koerper::Loop loop;
            int arcs = 0;
            for (BRepTools_WireExplorer w(wire, face); w.More(); w.Next()) {
                const BRepAdaptor_Curve curve(w.Current());
                if (curve.GetType() == GeomAbs_Circle) {
                    const koerper::Circle c = circleOf(curve);
                    loop.circle = true;
                    loop.centre = c.centre;
                    loop.radius = c.radius;
                    ++arcs;
                } else if (straight(curve)) {
                    loop.corners.push_back(corner(BRep_Tool::Pnt(w.CurrentVertex())));
                } else {
                    fail("eine Kante, die weder gerade noch ein Kreis ist");
                }
            }
            // A round loop has to consist of one full circle alone, since a Loop holds either one
            // circle or a list of corners.
            if (loop.circle && (arcs != 1 || !loop.corners.empty())) {
                fail("eine Fläche, die Kreisbögen und Strecken in einem Rand hat");
            }
            // Corners that merged under one number can follow each other; neighbouring repeats
            // would be edges of no length.
            loop.corners.erase(std::unique(loop.corners.begin(), loop.corners.end()), loop.corners.end());
            f.loops.push_back(std::move(loop));
        }
        out.faces.push_back(std::move(f));
    }
    TopTools_IndexedDataMapOfShapeListOfShape facesOfEdge;
    TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, facesOfEdge);
    for (int i = 1; i <= facesOfEdge.Extent(); ++i) {
        const TopoDS_Edge edge = TopoDS::Edge(facesOfEdge.FindKey(i));
        const TopTools_ListOfShape& faces = facesOfEdge.FindFromIndex(i);
        // In a closed solid an edge lies between two faces. When it belongs to just one, first and
        // last are the same, and the continuity between two faces is not asked for.
        const TopoDS_Face first = TopoDS::Face(faces.First());
        const TopoDS_Face last = TopoDS::Face(faces.Last());
        // A cylinder's seam lies within one face; a smooth join draws no line either.
        if (BRep_Tool::IsClosed(edge, first) ||
            (!first.IsSame(last) && BRep_Tool::Continuity(edge, first, last) >= GeomAbs_G1)) {
            continue;
        }
        const BRepAdaptor_Curve curve(edge);
        if (curve.GetType() == GeomAbs_Circle) {
            out.circles.push_back(circleOf(curve));
        } else if (straight(curve)) {
            TopoDS_Vertex a, b;
            TopExp::Vertices(edge, a, b);
            // The faces have already registered their corners, so this normally finds existing
            // numbers, and edges and loops refer to the same vertices.
            out.edges.push_back({corner(BRep_Tool::Pnt(a)), corner(BRep_Tool::Pnt(b))});
        } else {
            fail("eine Kante, die weder gerade noch ein Kreis ist");
        }
    }
    return out;
}

std::vector<Facet> Model::facets() const {
    // The constructor does the meshing and stores the triangles in the shape, where the loop below
    // reads them. Chords stray at most 0.02 model units from the surface, and neighbouring ones
    // turn by at most 0.2 radians.
    BRepMesh_IncrementalMesh mesh(impl_->shape, 0.02, false, 0.2, false);
    std::vector<Facet> out;
    for (TopExp_Explorer e(impl_->shape, TopAbs_FACE); e.More(); e.Next()) {
        const TopoDS_Face face = TopoDS::Face(e.Current());
        TopLoc_Location location;
        const Handle(Poly_Triangulation) triangulation = BRep_Tool::Triangulation(face, location);
        if (triangulation.IsNull()) {
            continue;
        }
        const bool reversed = face.Orientation() == TopAbs_REVERSED;
        for (int t = 1; t <= triangulation->NbTriangles(); ++t) {
            int i1, i2, i3;
            triangulation->Triangle(t).Get(i1, i2, i3);
            // Triangles follow the surface's own side; swapping two corners on a reversed face
            // makes both the winding and the cross product below point outwards.
            if (reversed) {
                std::swap(i2, i3);
            }
            // Nodes are stored in the face's local frame, and the location carries them to the
            // body's place.
            const gp_Pnt p1 = triangulation->Node(i1).Transformed(location.Transformation());
            const gp_Pnt p2 = triangulation->Node(i2).Transformed(location.Transformation());
            const gp_Pnt p3 = triangulation->Node(i3).Transformed(location.Transformation());
            const gp_Vec n = gp_Vec(p1, p2).Crossed(gp_Vec(p1, p3));
            // A sliver without area has no normal, and gp_Dir throws on a vector of zero length.
            if (n.Magnitude() < 1e-12) {
                continue;
            }
            const gp_Dir d(n);
            out.push_back(
                Facet{{{{p1.X(), p1.Y(), p1.Z()}, {p2.X(), p2.Y(), p2.Z()}, {p3.X(), p3.Y(), p3.Z()}}},
                      {d.X(), d.Y(), d.Z()}});
        }
    }
    return out;
}

double Model::volume() const {
    return volumeOf(impl_->shape);
}

} // namespace kavento::drawing
