/*
 * Builds geometry from the "shape", "objectAdd" and "shapeAdd" statements. createShape reads a
 * kind's arguments, in describe mode as well, and while executing makes the shape in the current
 * group's pool; "shape" then stores it in a symbol, and the two adding commands join a shape with
 * a surface and a blend. Maps, fibre packs and expressions that a shape depends on are registered
 * with the same group, so that they last as long as the shape. Since "objectAdd" has a surface
 * after the shape's own arguments, readers of optional trailing arguments must put back what is
 * not theirs.
 */
#include "commands/cmd_shapes.h"

#include <array>
#include <cstring>
#include <vector>

#include "commands/commandargs.h"
#include "commands/cmd_groups.h"
#include "core/strings.h"
#include "engine/script/keywordlists.h"
#include "engine/script/expressioncontext.h"
#include "engine/script/parserinterface.h"
#include "engine/script/scopelookup.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "geometry/shapes/displace.h"
#include "geometry/shapes/fibers.h"
#include "geometry/shapes/implicit.h"
#include "geometry/shapes/planar.h"
#include "geometry/shapes/polygon.h"
#include "geometry/shapes/quadrics.h"
#include "geometry/shapes/quadrics2.h"
#include "geometry/shapes/triangles.h"
#include "raytrace/scene/instances.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/surface.h"
#include "shading/objects/clipmap.h"

namespace {

Vec3f toVec(const float v[3]) { return Vec3f{v[0], v[1], v[2]}; }

// Reads one x, y, z argument, with zeros as the starting value. The name is given after the read
// because describeArg applies to the argument just read; the other small readers here keep the
// same order.
Vec3f readPoint(ZorvScriptParser& p, const char* name)
{
    float v[3] = {0, 0, 0};
    p.readXyz(v);
    if (name) p.describeArg(0, name);
    return toVec(v);
}

// defaultText is what help shows and nothing more: it does not change the value returned. A caller
// with an optional argument has to supply the real default itself.
double readNumberNamed(ZorvScriptParser& p, const char* name, const char* defaultText = nullptr)
{
    const double v = p.readNumber();
    if (name) p.describeArg(0, name);
    if (defaultText) p.describeArg(2, defaultText);
    return v;
}

int32_t readIntNamed(ZorvScriptParser& p, const char* name, const char* defaultText = nullptr)
{
    int32_t v = 0;
    p.readIntArg(v, name);
    if (defaultText) p.describeArg(2, defaultText);
    return v;
}

uint64_t readUvIndex(ZorvScriptParser& p)
{
    const uint64_t v = p.readUInt64();
    p.describeArg(0, "uvIndex");
    return v;
}

// The optional UV index after the corners. Under "objectAdd" the surface
// follows, so the index is taken only when the next argument is a number:
// the reader tries it and, when it is none, goes back to where it was.
uint64_t readOptionalUvIndex(ZorvScriptParser& p)
{
    // With nothing left to read the index is 0, the same as the default text described below.
    if (!p.hasMoreArgs()) return 0;
    // Describing has to show the argument whatever comes next, and after an error there is no use
    // in trying and going back, so both take the plain read.
    if (p.isDescribeMode() || !p.isOk()) {
        const uint64_t v = readUvIndex(p);
        p.describeArg(2, "0");
        return v;
    }
    // In "objectAdd uvTriangle, ..., matte, solid" the word matte does not read as a number.
    // Restoring the cursor leaves it for the surface reader, and clearing the error is just as
    // necessary, or the statement would fail although the index is optional.
    ParserInterface* r = p.currentReader();
    const char* at = r->cursor();
    double v = 0;
    if (!r->readDouble(v) || !r->isOk()) {
        r->setCursor(at);
        r->clearError();
        return 0;
    }
    // Negative values and NaN give 0; values past the range saturate.
    if (!(v > 0)) return 0;
    // The constant is 2 to the power 64, the first value too large for the result. The test must
    // come before the conversion, because converting a double outside the range of the integer
    // type is undefined in C++. Smaller values lose their fraction: 2.9 gives 2.
    if (v >= 18446744073709551616.0) return UINT64_MAX;
    return uint64_t(v);
}

// The trailing arguments that help shows with a default (the fractals'):
// each is taken while it is there, and once one is left out the rest keep
// their defaults. Under "objectAdd" the surface follows, so an argument is
// left out when no argument follows or when the next one does not read as
// the argument's type but does as a surface; any other argument that does
// not read keeps its error. Describing reads every one (one form, with the
// defaults shown).
class TrailingDefaults {
public:
    explicit TrailingDefaults(ZorvScriptParser& p) : p_(p) {}

    // Sets target to what readArg returns when the argument is there and
    // reads; otherwise target keeps its default.
    template <class T, class Read>
    void read(T& target, Read readArg)
    {
        // Describing reads the argument for its name and default text and drops the value, so the
        // target keeps its default. The presence flag is still true then, which is why help lists
        // the whole form.
        if (p_.isDescribeMode() || !p_.isOk()) {
            if (present_) readArg();
            return;
        }
        // Once one argument is missing, later calls return here without reading, so a surface that
        // was recognised earlier is not tried again as each later argument.
        if (!present_ || !p_.hasMoreArgs()) {
            present_ = false;
            return;
        }
        ParserInterface* r = p_.currentReader();
        const char* at = r->cursor();
        // The value is held back until the reader confirms it, so a failed read cannot overwrite
        // the default.
        const T value = readArg();
        if (r->isOk()) {
            target = value;
            return;
        }
        // The failed text is tried again as a surface. In "mandelBulb, axes, 64, matte, solid" the
        // 64 becomes the iterations, matte fails as the escape radius but reads as a surface, and
        // the remaining parameters keep their defaults.
        r->setCursor(at);
        r->clearError();
        const bool surfaceNext = p_.readSurfaceArg("Surface required") != nullptr && r->isOk();
        // Trying the surface was just a test, so its cursor movement and its error are undone for
        // both outcomes: the surface must still be there for the command, and a bad argument must
        // be readable once more.
        r->setCursor(at);
        r->clearError();
        if (surfaceNext) present_ = false;
        else readArg();   // again, for its own message
    }

private:
    ZorvScriptParser& p_;
    // Goes from true to false and never back, because arguments are positional: nothing can follow
    // one that was left out. One object therefore serves one statement.
    bool present_ = true;
};

// A coordinate system: origin and the rotation with its axes scaled.
struct Frame {
    // The rows of the matrix are the first, second and third axis, and their lengths count: the
    // ellipsoid takes its radii from them and the elliptic forms scale the second.
    Vec3f origin;
    Mat3f axes;
};

Frame readFrame(ZorvScriptParser& p, const char* name)
{
    // Starts from the origin and the unit axes, and the nine numbers are taken row by row: index 5
    // goes to row 1, column 2.
    float position[3] = {0, 0, 0}, matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    p.readCoordSysFrame(position, matrix);
    p.describeArg(0, name);
    Frame f;
    f.origin = toVec(position);
    for (int i = 0; i < 9; ++i) f.axes.m[i / 3][i % 3] = matrix[i];
    return f;
}

// The three corners of a triangle keyword.
void readCorners(ZorvScriptParser& p, Vec3f v[3])
{
    v[0] = readPoint(p, "vertex0");
    v[1] = readPoint(p, "vertex1");
    v[2] = readPoint(p, "vertex2");
}

// Passes a null on, so a failed allocation can go straight from the factory through here to
// createShape, which reports it.
template <class T>
T* setupUv(T* t, const Vec3f v[3], uint64_t uv)
{
    if (t) t->setup(v[0], v[1], v[2], uv);
    return t;
}

// The corners are set up before the normals are stored, and the normals are normalised last, so
// the statement may give them at other lengths than 1.
template <class T>
T* setupInterpolated(T* t, const Vec3f v[3], uint64_t uv, const Vec3f n[3])
{
    if (!t) return nullptr;
    t->setup(v[0], v[1], v[2], uv);
    t->vn0 = n[0];
    t->vn1 = n[1];
    t->vn2 = n[2];
    t->normalizeNormals();
    return t;
}

// The elliptic forms: the frame's second axis times rx / ry stretches a
// circular section of radius rx to semi-axes rx and ry.
Shape* buildElliptic(ZorvScriptParser& p, int32_t kind, ShapePool* pool)
{
    Frame f = readFrame(p, "ori");
    const double rx = readNumberNamed(p, "rx");
    const double ry = readNumberNamed(p, "ry");
    const double rz = readNumberNamed(p, "rz");
    const double l = readNumberNamed(p, "l");
    if (!p.isExecuting() || !pool) return nullptr;
    // An rx of 4 and an ry of 2 give a factor of 2 for the second axis. The other two axes stay as
    // they are, and from here on the shape is handled as a round one of radius rx.
    const float stretch = float(rx / ry);
    f.axes.setRow(1, f.axes.row(1) * stretch);
    // The three kinds differ just in the class and in the end radius they pass, so they share the
    // reading above and part here.
    if (kind == kw::ShapeKinds::ElipParaboloid) {
        sh_paraboloid* s = newParaboloid(*pool);
        if (s) s->set(f.origin, f.axes, float(rx), float(rz), float(l));
        return s;
    }
    sh_cone* s = newCone(*pool);
    // elipTube keeps both radii at rx; its rz is read and not used.
    if (s) s->set(f.origin, f.axes, float(rx), kind == kw::ShapeKinds::ElipCone ? float(rz) : float(rx), float(l));
    return s;
}

// The displacement map of a displaced shape, or null with the refusal
// reported: a map needs two samples along each axis to have a pyramid and
// a finite stretch.
DisplaceMap* usableDisplaceMap(ZorvScriptParser& p, const ObjectRef& ref)
{
    // A reference that holds nothing gives null in the cast as well, so a missing map and an
    // object of another class end in the same message.
    auto* map = dynamic_cast<DisplaceMap*>(ref.targetObject());
    if (!map) {
        p.reportError("Displace map required");
        return nullptr;
    }
    if (!map->usable()) {
        p.reportError("Displace map needs at least 2 samples along each axis");
        return nullptr;
    }
    // The pyramid has to exist before the callers run setup with this map, so it is built after
    // the size check and before the map is handed out.
    if (!map->buildPyramid()) {
        p.reportErrorCode(parseNoMemory);
        return nullptr;
    }
    return map;
}

// A displaced shape is rendered from its map's pyramid: the group's shape
// init set holds the map (counted) and rebuilds the pyramid before a render
// once the samples changed, so neither a deleted symbol nor a changed map
// leaves the shape reading freed or stale data.
Shape* registered(ZorvScriptParser& p, ObjectHolder* group, Shape* shape)
{
    // A null shape is passed on without a message, and a shape whose maps could not be registered
    // is answered as null so that it is not used for rendering.
    if (!shape) return nullptr;
    if (!group->registerShapeMaps(shape)) {
        p.reportErrorCode(parseNoMemory);
        return nullptr;
    }
    return shape;
}

Shape* buildDisplacedQuad(ZorvScriptParser& p, ObjectHolder* group)
{
    help(p, "Quadrilateral with displacement which consist of two quads (low and high displacement levels, 8 "
            "vertices total). Flag 1 enables smoothing, flag 2 makes quad double sided");
    // The flags are bits that can be added: 1 smooths, 2 makes the quad double sided, and 3 does
    // both.
    const int32_t flags = readIntNamed(p, "flags");
    ObjectRef ref;
    p.readDisplaceMapArg(ref);
    p.describeArg(0, "displaceMap");
    Vec3f corners[8];
    // The corners have to be the last thing read, because the short forms are recognised just by
    // no argument being left. They therefore suit "shape", where nothing follows the corners;
    // under "objectAdd", where a surface follows, the full eight are needed.
    readDisplacedQuad(p, corners);
    if (!p.isExecuting() || !group) return nullptr;
    DisplaceMap* map = usableDisplaceMap(p, ref);
    if (!map) return nullptr;
    ShpDisplaceQuad* q = newDisplaceQuad(group->shapePool());
    if (!q) return nullptr;
    // The map was already found usable and has its pyramid, so a failure at this stage is reported
    // as a lack of memory.
    if (!q->setup(map, corners, (flags & 1) != 0, (flags & 2) != 0)) {
        p.reportErrorCode(parseNoMemory);
        return nullptr;
    }
    return registered(p, group, q);
}

// dTriangle, dTriangleSs, dIntTriangle, dIntTriangleSs: the even keywords
// are double-sided, the last two interpolate their normals.
Shape* buildDisplacedTriangle(ZorvScriptParser& p, int32_t kind, ObjectHolder* group)
{
    static const char* const helps[] = {"Triangle with displacement", "Single sided triangle with displacement",
                                        "Triangle with displacement and normal interpolation",
                                        "Single sided triangle with displacement and normal interpolation"};
    // The index relies on the four keywords being numbered one after another in the order of this
    // table, starting at dTriangle. Moving or inserting a keyword there means changing this table
    // too.
    help(p, helps[kind - kw::ShapeKinds::DTriangle]);
    // The lower triangle's corners (no displacement), then the upper one's
    // (full displacement), each with its place in the map.
    static const char* const corners[6] = {"lower0", "lower1", "lower2", "upper0", "upper1", "upper2"};
    static const char* const uvNames[3] = {"uv0", "uv1", "uv2"};
    Vec3f points[6];
    // The order fixes the layout that setup receives: entries 0 to 2 are the lower corners and 3
    // to 5 the upper ones above them.
    for (int i = 0; i < 6; ++i) points[i] = readPoint(p, corners[i]);
    ObjectRef ref;
    p.readDisplaceMapArg(ref);
    p.describeArg(0, "displaceMap");
    float uv[3][2] = {{0, 0}, {0, 0}, {0, 0}};
    // There are three map positions for six points because a lower corner and the upper one above
    // it share the same place in the map.
    for (int i = 0; i < 3; ++i) {
        p.readXy(uv[i]);
        p.describeArg(0, uvNames[i]);
    }
    if (!p.isExecuting() || !group) return nullptr;
    DisplaceMap* map = usableDisplaceMap(p, ref);
    if (!map) return nullptr;
    ShpDisplaceTriangle* t = newDisplaceTriangle(group->shapePool());
    if (!t) return nullptr;
    // Two independent choices make up the four keywords: these two tests take them apart again,
    // and both have to be looked at when a variant is added.
    const bool smooth = kind == kw::ShapeKinds::DIntTriangle || kind == kw::ShapeKinds::DIntTriangleSs;
    const bool twoSided = kind == kw::ShapeKinds::DTriangle || kind == kw::ShapeKinds::DIntTriangle;
    // With a usable map whose pyramid exists, setup fails only for uvs that
    // meet no part of the map: such a triangle is kept and never hit.
    t->setup(map, points, uv, smooth, twoSided);
    return registered(p, group, t);
}

// A fibre shape over a pack and eight points (the lower, then the upper
// quad). The group keeps the pack for as long as its pool holds the shape.
Shape* buildFibers(ZorvScriptParser& p, ObjectHolder* group)
{
    help(p, "The fibres of fiberPack grown between a lower (root) quad of four corners and an upper (tip) quad of four "
            "corners.");
    ObjectRef pack;
    // The reference keeps the pack alive while the corners are read; the typed pointer is for
    // setup. A null pointer stops the build below.
    auto* fibres = static_cast<FiberPack*>(p.readFiberPackArg(pack));
    p.describeArg(0, "fiberPack");
    static const char* const corners[8] = {"lower0", "lower1", "lower2", "lower3",
                                           "upper0", "upper1", "upper2", "upper3"};
    Vec3f points[8];
    for (int i = 0; i < 8; ++i) points[i] = readPoint(p, corners[i]);
    if (!p.isExecuting() || !p.isOk() || !group || !fibres) return nullptr;
    // The pack is given to the group before the shape exists, so there is never a shape in the
    // pool whose pack is not held. A failure returns null, for which createShape has the message.
    if (!group->addInitable(pack, 0)) return nullptr;
    sh_fibers* s = newFibers(group->shapePool());
    if (s) s->setup(fibres, points);
    return s;
}

// The fractals and the expression shapes. An expression shape's factory
// holds the text and the numbers its names read now; the group keeps it
// for as long as its pool holds the shape.
Shape* buildImplicit(ZorvScriptParser& p, int32_t kind, ObjectHolder* group)
{
    // The group is needed for more than its pool here, since it also has to hold the factory of an
    // expression shape.
    const bool acting = p.isExecuting() && group;
    switch (kind) {
    case kw::ShapeKinds::MandelBulb: {
        help(p, "Mandel Bulb fractal");
        const Frame f = readFrame(p, "axes");
        // These are the values that apply when arguments are left out. The texts in the reads
        // below repeat them for help, and the two have to be kept the same.
        int32_t iterations = 32, steps = 1000;
        double escape = 100, exponent = 2, error = 1e-05, maxStep = 1, minStep = 0.001, stepPower = 1.4;
        // One object for the whole list, because it remembers that an argument was left out. The
        // order of the calls is the order of the arguments in the statement.
        TrailingDefaults optional(p);
        optional.read(iterations, [&] { return readIntNamed(p, "iterations", "32"); });
        optional.read(escape, [&] { return readNumberNamed(p, "escape_radius", "100"); });
        optional.read(exponent, [&] { return readNumberNamed(p, "exponent", "2"); });
        optional.read(steps, [&] { return readIntNamed(p, "max_ray_iterations", "1000"); });
        optional.read(error, [&] { return readNumberNamed(p, "error", "1e-05"); });
        optional.read(maxStep, [&] { return readNumberNamed(p, "maxstep", "1"); });
        optional.read(minStep, [&] { return readNumberNamed(p, "minstep", "0.001"); });
        optional.read(stepPower, [&] { return readNumberNamed(p, "steppower", "1.4"); });
        // An optional argument that reads neither as its type nor as a surface keeps its error, so
        // the state of the parser is checked before a shape is made from half the values.
        if (!acting || !p.isOk()) return nullptr;
        sh_mandelbrot* s = newMandelbrot(group->shapePool());
        if (s)
            s->setup(f.origin, f.axes, iterations, float(escape), float(exponent), steps, float(error), float(maxStep),
                     float(minStep), float(stepPower));
        return s;
    }
    case kw::ShapeKinds::QJulia: {
        help(p, "Quaternion Julia set fractal placed by axes: axisw gives the fourth components of the axes, iterations "
                "and escape_radius bound the iteration, c is the Julia constant (real, i, j, k). A point's x is the real part, "
                "its y and z the i and j parts; the k part is 0 unless axisw gives it.");
        const Frame f = readFrame(p, "axes");
        Vec3f axisW{0, 0, 0};
        int32_t iterations = 32;
        double escape = 100;
        TrailingDefaults optional(p);
        optional.read(axisW, [&] {
            const Vec3f v = readPoint(p, "axisw");
            p.describeArg(2, "(0,0,0)");
            return v;
        });
        optional.read(iterations, [&] { return readIntNamed(p, "iterations", "32"); });
        optional.read(escape, [&] { return readNumberNamed(p, "escape_radius", "100"); });
        // An std::array and not a plain array, because the reader for optional arguments returns
        // its value from a function and assigns it, which a plain array does not allow.
        std::array<float, 4> c{-1.0f, 0.2f, 0.0f, 0.0f};
        optional.read(c, [&] {
            std::array<float, 4> v{};
            // The four numbers go to a local first, so the defaults in c are replaced as a whole
            // or not at all.
            p.readColorAlpha(v.data(), "xyzw", -1);
            p.describeArg(0, "c");
            p.describeArg(2, "(-1,0.2,0,0)");
            return v;
        });
        if (!acting || !p.isOk()) return nullptr;
        sh_qjulia* s = newQJulia(group->shapePool());
        if (s) s->setup(f.origin, f.axes, axisW, iterations, float(escape), c.data());
        return s;
    }
    // The remaining kinds are isoSurface and distanceField, as createShape sends just four kinds
    // here. They read the same single argument and differ in the shape built from the factory.
    default: {
        help(p, kind == kw::ShapeKinds::IsoSurface
                    ? "Surface where the expression of x, y, z and time is zero (negative inside, positive outside); "
                      "numbers its other names read are taken when the shape is made."
                    : "As isoSurface, but the expression is a distance to the surface, which the rays march along.");
        OwnedString expression;
        p.readNamedString(expression, "expression");
        if (!acting || !p.isOk()) return nullptr;
        // This lookup is a local that ends with the case, so names in the expression have to be
        // resolved while the factory is being constructed and not during a later render.
        ScopeStackLookup scope(p.scopeStack());
        auto* factory = new (std::nothrow) ScriptExpressionFactory(expression.c_str(), &scope);
        if (!factory) return nullptr;
        ObjectRef held;
        // The reference is taken before the group is asked, so that the factory is freed when the
        // group refuses it. When the group accepts it, the factory outlives this function and the
        // shape can use it.
        held.assignCounted(factory);
        if (!group->addInitable(held, 0)) return nullptr;
        ShapePool& pool = group->shapePool();
        if (kind == kw::ShapeKinds::IsoSurface) return newIsoSurface(pool, factory);
        return newDistanceField(pool, factory);
    }
    }
}

}  // namespace

// Fills the lower corners in 0 to 3 and the upper ones in 4 to 7 from no argument, five points,
// six or eight. The upper corner 4 + i always stands over the lower corner i, and missing ones are
// derived from the offsets already known.
void readDisplacedQuad(ZorvScriptParser& p, Vec3f c[8])
{
    static const Vec3f unit[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const Vec3f up{0, 0, 1};
    // Without arguments the quad spans -1 to 1 in x and y, with the lower level at z = 0 and the
    // upper one at z = 1.
    if (!p.hasMoreArgs()) {
        for (int i = 0; i < 4; ++i) {
            c[i] = unit[i];
            c[4 + i] = unit[i] + up;
        }
        return;
    }
    static const char* const lower[4] = {"c0", "c1", "c2", "c3"};
    for (int i = 0; i < 4; ++i) c[i] = readPoint(p, lower[i]);
    c[4] = readPoint(p, "t0");
    // With t0 alone, the whole upper quad is the lower one shifted by this offset: c0 = (0, 0, 0)
    // and t0 = (0, 0, 2) put the corner above c3 = (0, 1, 0) at (0, 1, 2).
    const Vec3f d0 = c[4] - c[0];
    if (!p.hasMoreArgs()) {
        for (int i = 1; i < 4; ++i) c[4 + i] = c[i] + d0;
        return;
    }
    c[5] = readPoint(p, "t1");
    if (!p.hasMoreArgs()) {
        // With two upper points, corner 2 takes the offset of corner 1 and corner 3 that of corner
        // 0. If t0 rises by 1 and t1 by 2, corners 0 and 3 rise by 1 and corners 1 and 2 by 2, so
        // the height changes from one side of the quad to the opposite one.
        c[6] = c[2] + (c[5] - c[1]);
        c[7] = c[3] + d0;
        return;
    }
    c[6] = readPoint(p, "t2");
    c[7] = readPoint(p, "t3");
}

// Reads the arguments of one kind and answers the new shape, or null when describing or after a
// failure. The cases follow one pattern: read and describe everything, leave if not acting, then
// allocate from the pool and set up. A case leaves result null when its allocation fails, and the
// checks after the switch turn that into a message, so a new case needs none of its own.
Shape* createShape(ZorvScriptParser& p, int32_t kind)
{
    // The shape is made in the group that is current now, and the pool keeps it. The pointer
    // answered is therefore not to be deleted by the caller.
    ObjectHolder* group = p.currentObjectHolder();
    ShapePool* pool = group ? &group->shapePool() : nullptr;
    Shape* result = nullptr;
    // Reading goes on even without a pool, so that the statement is consumed and described in
    // full; this test just guards the building.
    auto acting = [&] { return p.isExecuting() && pool != nullptr; };
    switch (kind) {
    case kw::ShapeKinds::Wall: {
        help(p, "Infinite plane through point, perpendicular to normal.");
        const Vec3f point = readPoint(p, "point");
        const Vec3f normal = readPoint(p, "normal");
        if (!acting()) break;
        if (sh_flatsurface* s = newFlatSurface(*pool)) {
            // The normal comes first here although the statement gives the point first.
            s->set(normal, point);
            result = s;
        }
        break;
    }
    case kw::ShapeKinds::Sphere: {
        help(p, "Sphere around center of the given radius (0 or more).");
        const Vec3f centre = readPoint(p, "center");
        const double r = readNumberNamed(p, "radius");
        // The ray test would find no surface: nothing would show, silently.
        if (p.isExecuting() && r < 0) p.reportError("Sphere radius is negative: give a radius of 0 or more");
        if (!acting()) break;
        if (sh_sphere* s = newSphere(*pool)) {
            s->set(centre, float(r));
            result = s;
        }
        break;
    }
    case kw::ShapeKinds::Triangle:
    case kw::ShapeKinds::TriangleSs: {
        help(p, kind == kw::ShapeKinds::TriangleSs ? "Single sided triangle" : "Triangle between three corner points, seen from both sides.");
        Vec3f v[3];
        readCorners(p, v);
        if (!acting()) break;
        // Both factories answer a kind of sh_triangle, so the corners can be set through one
        // pointer. A null skips that and is left in result for the check at the end.
        sh_triangle* t = kind == kw::ShapeKinds::Triangle ? newTriangle(false, *pool) : newTriangleSs(false, *pool);
        if (t) t->setPoints(v[0], v[1], v[2]);
        result = t;
        break;
    }
    case kw::ShapeKinds::UvTriangle:
    case kw::ShapeKinds::UvTriangleSs: {
        help(p, kind == kw::ShapeKinds::UvTriangleSs ? "Single sided triangle with UV maps support"
                                                     : "Triangle seen from both sides that carries UV coordinates; "
                                                       "uvIndex is the id its hits give the UV lookup (0 by default).");
        Vec3f v[3];
        readCorners(p, v);
        // The double-sided form has an optional index; the single-sided one requires it.
        const uint64_t uv = kind == kw::ShapeKinds::UvTriangleSs ? readUvIndex(p) : readOptionalUvIndex(p);
        if (!acting()) break;
        if (kind == kw::ShapeKinds::UvTriangle) result = setupUv(newUvTriangle(false, *pool), v, uv);
        else result = setupUv(newUvTriangleSs(false, *pool), v, uv);
        break;
    }
    case kw::ShapeKinds::IntTriangle:
    case kw::ShapeKinds::IntTriangleSs: {
        help(p, kind == kw::ShapeKinds::IntTriangle ? "Triangle with interpolated normal across corners"
                                         : "Single sided triangle with interpolated normal across corners");
        Vec3f v[3], n[3];
        readCorners(p, v);
        // The index is required in both forms here, because the three normals stand after it.
        const uint64_t uv = readUvIndex(p);
        n[0] = readPoint(p, "normal0");
        n[1] = readPoint(p, "normal1");
        n[2] = readPoint(p, "normal2");
        if (!acting()) break;
        if (kind == kw::ShapeKinds::IntTriangle) result = setupInterpolated(newIntTriangle(false, *pool), v, uv, n);
        else result = setupInterpolated(newIntTriangleSs(false, *pool), v, uv, n);
        break;
    }
    case kw::ShapeKinds::Polygon: {
        help(p, "Flat polygon through the list of points (at least three).");
        // The points arrive as a flat list of floats in the parser, three for each point.
        const int32_t n = p.readPointList(false, false);
        p.describeArg(0, "points");
        if (!acting()) break;
        std::vector<Vec3f> points;
        // The second condition stops at the last complete point if the list is shorter than the
        // count says: with ten floats and a count of 4, the fourth point would need index 11, so
        // three points are taken.
        for (int32_t i = 0; i < n && size_t(i) * 3 + 2 < p.points.size(); ++i)
            points.push_back(Vec3f{p.points[i * 3], p.points[i * 3 + 1], p.points[i * 3 + 2]});
        if (points.size() < 3) {
            p.reportError("Polygon needs at least 3 points");
            break;
        }
        result = newPolygon(*pool, points.data(), int32_t(points.size()));
        break;
    }
    case kw::ShapeKinds::Tube: {
        help(p, "Tube of radius r along the third axis of the coordinate system ori, from its origin to the length len.");
        const Frame f = readFrame(p, "ori");
        const double r = readNumberNamed(p, "r");
        const double len = readNumberNamed(p, "len");
        if (!acting()) break;
        if (sh_cone* s = newCone(*pool)) {
            // A tube is a cone with the same radius at both ends.
            s->set(f.origin, f.axes, float(r), float(r), float(len));
            result = s;
        }
        break;
    }
    case kw::ShapeKinds::Cone:
    case kw::ShapeKinds::Paraboloid: {
        help(p, kind == kw::ShapeKinds::Cone
                    ? "Cone along the third axis of the coordinate system ori: radius r1 at its origin, r2 at the length "
                      "len."
                    : "Paraboloid along the third axis of the coordinate system ori: radius r1 at its origin, r2 at the "
                      "length len; the radius at height z is sqrt(r1^2 + (r2^2 - r1^2) z^2 / len^2), so the sides curve "
                      "as a hyperbola, and are straight, as a cone's, when r1 is 0.");
        const Frame f = readFrame(p, "ori");
        const double r1 = readNumberNamed(p, "r1");
        const double r2 = readNumberNamed(p, "r2");
        const double len = readNumberNamed(p, "len");
        if (!acting()) break;
        // The two classes take the same arguments in the same order and differ in the curve of the
        // side, so they are read together and part here.
        if (kind == kw::ShapeKinds::Cone) {
            if (sh_cone* s = newCone(*pool)) {
                s->set(f.origin, f.axes, float(r1), float(r2), float(len));
                result = s;
            }
        } else if (sh_paraboloid* s = newParaboloid(*pool)) {
            s->set(f.origin, f.axes, float(r1), float(r2), float(len));
            result = s;
        }
        break;
    }
    case kw::ShapeKinds::Circle: {
        help(p, "Flat disc of the given radius centred at position, facing direction.");
        const Vec3f position = readPoint(p, "position");
        const Vec3f direction = readPoint(p, "direction");
        const double r = readNumberNamed(p, "radius");
        if (!acting()) break;
        if (sh_circle* s = newCircle(*pool)) {
            s->set(position, direction, float(r));
            result = s;
        }
        break;
    }
    case kw::ShapeKinds::Rectangle: {
        help(p, "Parallelogram with one corner at cornerPosition and the edges deltaX and deltaY from it; uvIndex is the id "
                "its hits give the UV lookup (0 by default).");
        const Vec3f corner = readPoint(p, "cornerPosition");
        const Vec3f dx = readPoint(p, "deltaX");
        const Vec3f dy = readPoint(p, "deltaY");
        const uint64_t uv = readOptionalUvIndex(p);
        if (!acting()) break;
        if (sh_rectangle* s = newRectangle(*pool)) {
            s->set(corner, dx, dy, uv);
            result = s;
        }
        break;
    }
    case kw::ShapeKinds::Ellipsoid: {
        help(p, "Ellipsoid centred at the origin of ori whose three axes, with their lengths, are its radii.");
        const Frame f = readFrame(p, "ori");
        if (!acting()) break;
        if (sh_ellipsoid* s = newEllipsoid(*pool)) {
            // The axes are passed with their lengths, since those are the radii: a second axis of
            // length 3 gives a radius of 3 along it.
            s->set(f.origin, f.axes.row(0), f.axes.row(1), f.axes.row(2));
            result = s;
        }
        break;
    }
    case kw::ShapeKinds::Or2:
        help(p, "Builds no shape (objectAdd warns and adds no object).");
        break;   // builds nothing, without a message
    case kw::ShapeKinds::ElipTube:
    case kw::ShapeKinds::ElipCone:
    case kw::ShapeKinds::ElipParaboloid:
        help(p, kind == kw::ShapeKinds::ElipTube
                    ? "Tube of elliptic section along the third axis of ori: semi-axes rx (first axis) and ry (second "
                      "axis), length l; rz is not used."
                : kind == kw::ShapeKinds::ElipCone
                    ? "Cone of elliptic section along the third axis of ori: semi-axes rx and ry at its origin, the "
                      "first shrinking or growing to rz (the second in proportion) at the length l."
                    : "Paraboloid of elliptic section along the third axis of ori: semi-axes rx and ry at its origin, "
                      "the first becoming rz (the second in proportion) at the length l, curving as the paraboloid's sides.");
        result = buildElliptic(p, kind, pool);
        break;
    case kw::ShapeKinds::TestShape:
        help(p, "Debug/testing new shapes");
        if (acting()) result = newTestShape(*pool);
        break;
    case kw::ShapeKinds::ClipMap: {
        help(p, "The shape with holes cut where clipTexture is transparent.");
        // The shape to be clipped is an existing one, taken from its symbol, and the clip map is a
        // further shape that refers to it.
        auto* inner = static_cast<Shape*>(p.readShapeArg("Shape required"));
        p.describeArg(0, "shape");
        auto* texture = static_cast<Texture*>(p.readTextureArg("Texture required"));
        p.describeArg(0, "clipTexture");
        if (acting() && inner && texture) result = newClipMap(*pool, inner, texture);
        break;
    }
    case kw::ShapeKinds::And2:
    case kw::ShapeKinds::Sub2: {
        // and2 keeps what lies in both shapes, sub2 the first without the second.
        help(p, kind == kw::ShapeKinds::Sub2 ? "The part of shape that lies outside subtractedShape."
                                             : "The part that lies inside both shapeA and shapeB.");
        // For sub2 the order of the arguments matters, so help names the second one as the part
        // taken away; for and2 the two are equal partners.
        const bool sub = kind == kw::ShapeKinds::Sub2;
        auto* a = static_cast<Shape*>(p.readShapeArg("Shape required"));
        p.describeArg(0, sub ? "shape" : "shapeA");
        auto* b = static_cast<Shape*>(p.readShapeArg("Shape required"));
        p.describeArg(0, sub ? "subtractedShape" : "shapeB");
        if (!acting() || !a || !b) break;
        if (kind == kw::ShapeKinds::And2) result = newAnd(*pool, a, b);
        else result = newSub(*pool, a, b);
        break;
    }
    case kw::ShapeKinds::DQuad:
        // The displaced, fibre, fractal and expression kinds get the group and not just its pool,
        // because it also has to hold the object their shape depends on.
        result = buildDisplacedQuad(p, group);
        break;
    case kw::ShapeKinds::DTriangle:
    case kw::ShapeKinds::DTriangleSs:
    case kw::ShapeKinds::DIntTriangle:
    case kw::ShapeKinds::DIntTriangleSs:
        result = buildDisplacedTriangle(p, kind, group);
        break;
    case kw::ShapeKinds::Fibers:
        result = buildFibers(p, group);
        break;
    case kw::ShapeKinds::MandelBulb:
    case kw::ShapeKinds::IsoSurface:
    case kw::ShapeKinds::DistanceField:
    case kw::ShapeKinds::QJulia:
        result = buildImplicit(p, kind, group);
        break;
    default:
        // An unknown word already recorded "Unknown enum string"; a number
        // without a kind comes only from a binary command buffer.
        if (kind > 0 && p.isExecuting()) p.reportErrorCode(parseUnknownSymbol);
        break;
    }
    // When an error ended the execution after a shape was made, the shape is not handed out and no
    // further message is added.
    if (result && !p.isExecuting()) return nullptr;
    // Shapes live in a group's pool: without one (no render scene) nothing
    // can be built, which must not pass for success.
    if (!pool && p.isExecuting() && kind >= 1 && kind != kw::ShapeKinds::Or2) p.reportError("No object group");
    // Catches a null that has no message of its own, such as a failed allocation in one of the
    // cases above or a group that did not take a fibre pack. The kind or2 is left out because its
    // null is intended.
    if (!result && acting() && kind != kw::ShapeKinds::Or2 && kind >= 1) p.reportError("No memory");
    return p.isExecuting() ? result : nullptr;
}

// ---------------------------------------------------------------------------
// Commands

int32_t cmdShape(ZorvScriptParser& p, int32_t)
{
    help(p, "Declares a shape without adding it to the scene; 'shapeAdd' adds it to the current object group\n"
            "example:\nshape ball, sphere, (0, 0, 0), 1;");
    // The symbol is declared before the kind is read because the name stands first in the
    // statement. It is therefore there even when the shape then fails, and holds null in that
    // case.
    ScriptSymbol* symbol = p.declareShapeSymbol();
    p.describeArg(0, "name");
    const int32_t kind = p.readEnum(kwShapeKinds, nullptr);
    Shape* shape = createShape(p, kind);
    if (!p.isExecuting() || !symbol) return commandDone;
    ScriptSymbolCore* core = symbolCore(symbol);
    core->setObject(shape);
    // The shape lies in the pool of the current group, so the symbol records that group along with
    // the pointer.
    core->setOwnerGroup(p.currentObjectHolder());
    return commandDone;
}

namespace {

// Adds the object when executing; the group must not carry an object set.
void addObject(ZorvScriptParser& p, Shape* shape, Surface* surface, void* blend, const char* attachedMessage)
{
    if (!p.isExecuting()) return;
    ObjectHolder* g = p.currentObjectHolder();
    if (!g) {
        p.reportError("No object group");
        return;
    }
    // A group that shows an attached object set takes no single objects. This is checked before
    // anything is changed, and the caller supplies the wording.
    if (g->objectSource()) {
        p.reportError(attachedMessage);
        return;
    }
    // A missing shape or surface had its message when it was read, so it is dropped quietly. A
    // null blend is not stopped here and goes on to the group.
    if (!shape || !surface) return;
    // The group is marked before the object goes in, so the mark is set even when adding fails.
    markGroupChanged(g);
    if (!g->addObject(shape, surface, blend, -1)) p.reportError("Failed to add object to scene");
}

}  // namespace

int32_t cmdObjectAdd(ZorvScriptParser& p, int32_t)
{
    help(p, "Creates shape and adds object to current object group (low level API for geometry handling)\n"
            "example:\ntexture grey, color, (0.7, 0.7, 0.7, 1);\nsurface matte, diffuse, grey;\nblend solid, default;\nobjectAdd sphere, (0, 0, 0), 1, matte, solid;");
    const int32_t kind = p.readEnum(kwShapeKinds, nullptr);
    // This consumes exactly the arguments of the shape and leaves the cursor at the surface, which
    // is the reason why the optional readers above go back when they meet something else.
    Shape* shape = createShape(p, kind);
    auto* surface = static_cast<Surface*>(p.readSurfaceArg("Surface required"));
    p.describeArg(0, "surface");
    void* blend = p.readBlendArg("Blend required");
    p.describeArg(0, "blend");
    // The kind or2 answers null on purpose. It is caught after the surface and the blend were
    // read, so the whole statement is consumed, and before addObject, which would drop the null
    // shape without a word.
    if (p.isExecuting() && kind == kw::ShapeKinds::Or2) {
        warnLine(p, "objectAdd: shape 'or2' builds no shape; no object was added");
        return commandDone;
    }
    addObject(p, shape, surface, blend, kMsgGroupHasObjectSet);
    return commandDone;
}

int32_t cmdShapeAdd(ZorvScriptParser& p, int32_t)
{
    help(p, "Adds object to current object group from previously created shape\n"
            "example:\ntexture grey, color, (0.7, 0.7, 0.7, 1);\nsurface matte, diffuse, grey;\nblend solid, default;\nshape ball, sphere, (0, 0, 0), 1;\nshapeAdd ball, matte, solid;");
    // The shape was built by an earlier statement, so unlike "objectAdd" there is nothing optional
    // between it and the surface, and the three arguments can be read straight on.
    auto* shape = static_cast<Shape*>(p.readShapeArg("Shape required"));
    p.describeArg(0, "shape");
    auto* surface = static_cast<Surface*>(p.readSurfaceArg("Surface required"));
    p.describeArg(0, "surface");
    void* blend = p.readBlendArg("Blend required");
    p.describeArg(0, "blend");
    addObject(p, shape, surface, blend, kMsgGroupHasObjectSet);
    return commandDone;
}
