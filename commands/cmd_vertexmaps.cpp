/*
 * Script statements that make and edit shared scene data: vertex maps, displacement maps, shadow
 * maps and fiber packs. A handler reads and describes its arguments even when the parser is not
 * executing, and builds or changes objects only past the isExecuting check. The creating
 * statements put the new object into a counted ObjectRef and attach that to the declared symbol;
 * later statements find the object again through the symbol. The row writers share one order: read
 * the index and data, check the dimension, check that the rows fit, drop the map's temporary
 * buffers, then write row by row.
 */
#include "commands/cmd_vertexmaps.h"

#include <cmath>
#include <new>
#include <string>

#include "commands/cmd_files.h"
#include "commands/cmd_render.h"
#include "commands/commandargs.h"
#include "commands/sharedobjects.h"
#include "core/cextfs.h"
#include "core/stream.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/scripthost.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"
#include "geometry/shapes/displace.h"
#include "geometry/shapes/fibers.h"
#include "image/bitmapholder.h"
#include "lights/shadowmap.h"
#include "raytrace/scene/objectholder.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshsampling.h"
#include "render/preview.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "shading/objects/meshgridsampler.h"

namespace {

// The largest dimension a script may ask of a map: rows pass through
// buffers of that many values.
constexpr int32_t kMaxDimension = 1 << 16;

// A row index: a whole number from 0 on, reported with the hint "uint".
bool readIndex(ZorvScriptParser& p, uint64_t& out, const char* name)
{
    // The number is read and described before the executing check, so the argument list stays in
    // step and its hints are available when nothing runs. A false result means either that nothing
    // executes or that an error was just reported; callers add no message of their own.
    const double v = p.readNumber();
    p.describeArg(1, "uint");
    p.describeArg(0, name);
    if (!p.isExecuting()) return false;
    // The range test is written as a negated conjunction so that not-a-number fails it too. The
    // upper bound is 2 to the 64th, exclusive, because converting a larger double to uint64_t is
    // undefined. The floor test refuses fractions: 2.5 floors to 2 and is rejected.
    if (!(v >= 0.0 && v < 18446744073709551616.0) || std::floor(v) != v) {
        p.reportErrorCode(parseBadArgument);
        return false;
    }
    out = static_cast<uint64_t>(v);
    return true;
}

// Whether rows first .. first + n - 1 may be written: a fixed-size map ends
// at its count, the universal map grows to take them.
bool rowsFit(ZorvScriptParser& p, VertexMap& m, uint64_t first, uint64_t n)
{
    if (dynamic_cast<VmapUniversal*>(&m)) {
        // Even a map that grows needs first + n to stay within 64 bits; otherwise the row numbers
        // would wrap round to the start of the map.
        if (n > UINT64_MAX - first) {
            p.reportErrorCode(parseBadArgument);
            return false;
        }
        return true;
    }
    // Comparing n with the rows left avoids computing first + n, which could overflow. With 4 rows
    // and first = 3 there is 1 row left, so n = 1 passes and n = 2 is refused. A start at or past
    // the end is refused even when n is 0.
    if (first >= m.elementCount() || n > m.elementCount() - first) {
        p.reportErrorCode(parseBadArgument);
        return false;
    }
    return true;
}

// Every sample of row i gets the values (one sample for a row never set).
// False when a universal map could not make the row.
bool setElement(VertexMap& m, uint64_t i, const double* values)
{
    // A universal map's row exists only once it was given samples; the map
    // counts it from then on.
    if (auto* u = dynamic_cast<VmapUniversal*>(&m)) {
        // The row is looked up again after setSamples because it may not have existed before; a
        // row still missing or without samples then means that it could not be made.
        const VmapUniversal::Row* r = u->row(i);
        if (!r || r->samples < 1) u->setSamples(i, 1);
        r = u->row(i);
        if (!r || r->samples < 1) return false;
        // The count only ever rises here. Writing row 5 of an empty universal map sets the count
        // to 6, although rows 0 to 4 were given no samples by this call.
        if (u->count <= i) u->count = i + 1;
    }
    int32_t n = m.samples(i);
    if (n < 1) {
        m.setSamples(i, 1);
        n = 1;
    }
    // The same values go into each motion sample, so a row with 3 samples holds three equal copies
    // and does not move over time. A row that had different samples before loses that motion.
    for (int32_t s = 0; s < n; ++s) m.setValue(i, s, values);
    return true;
}

void failedRow(ZorvScriptParser& p) { p.reportErrorCode(parseNoMemory); }


// Declares the symbol first and shares the map second. When sharing fails, the name therefore
// exists without an object, and a later statement using it gets a missing-map error rather than an
// unknown name.
void declareMap(ZorvScriptParser& p, const char* name, VertexMap* map)
{
    ScriptSymbol* symbol = p.declareVertexMapSymbol(name);
    ObjectRef ref = shareWithScene(p, SharedKind::vertexMap, map, name);
    if (ref.empty()) {
        p.reportErrorCode(parseNoMemory);
        return;
    }
    if (ScriptSymbolCore* core = symbolCore(symbol)) core->setShared(ref);
}

}  // namespace

// Reads a vertex map argument and returns the map held by ref. The pointer is only borrowed, so
// the caller keeps ref in scope for as long as it uses the map. The result may be null, both when
// nothing executes and after an error, so callers test it. The handlers here pass dimension 0 and
// do their own dimension checks afterwards.
VertexMap* readVertexMapArgDim(ZorvScriptParser& p, ObjectRef& ref, int32_t dimension, const char* name)
{
    p.readVertexMapArg(ref, dimension);
    p.describeArg(0, name);
    VertexMap* m = vertexMapOf(ref);
    if (!p.isExecuting()) return m;
    // The reader checks the dimension; it reports only symbols of another
    // kind, not a vertex-map symbol that holds some other object.
    if (!m && p.isOk()) p.reportError("Vertex map required");
    return m;
}

// Reads the sampling method with its arguments and builds a new point map from the mesh, which the
// caller then owns. Null comes back when nothing executes, after an error, or for a null mesh; the
// last adds no message here, so the caller reports a missing mesh itself.
VertexMap* readMeshGrab(ZorvScriptParser& p, MeshExt* mesh, int32_t dimension)
{
    const int32_t method = p.readEnum(kwMeshVertexmapGrab, nullptr);
    switch (method) {
    case kw::MeshVertexmapGrab::DiscretizePoints:
        help(p, "Converts mesh to points by subdividing each mesh polygon.");
        break;
    case kw::MeshVertexmapGrab::SamplePoints:
        help(p, "Converts mesh to points by randomly sampling mesh surface.");
        break;
    case kw::MeshVertexmapGrab::GridSamplePoints:
        help(p, "Converts mesh to points by casting rays into mesh from given cast plane.");
        break;
    default: break;
    }
    const double density = p.readNumber();
    p.describeArg(0, "density");
    double time = 0.5;
    if (p.hasMoreArgs()) {
        time = p.readNumber();
        p.describeArg(0, "time");
        p.describeArg(2, "0.5");
    }
    int32_t accuracy = 1;
    // Optional arguments are positional, and this one exists only for random sampling. For the
    // grid method the argument after the time is the plane instead, so the method has to be known
    // before reading on.
    if (method == kw::MeshVertexmapGrab::SamplePoints && p.hasMoreArgs()) {
        p.readIntArg(accuracy, "accuracy");
        p.describeArg(2, "1");
    }
    // The identity axes are the cast plane used when the statement gives none.
    float plane[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (method == kw::MeshVertexmapGrab::GridSamplePoints && p.hasMoreArgs()) {
        p.readAxesMatrix(plane);
        p.describeArg(0, "plane");
    }
    if (!p.isExecuting() || !p.isOk() || !mesh) return nullptr;
    // The first test is negated so that not-a-number fails along with zero and negatives. The
    // upper limit lies just under the largest float, so the conversions to float below cannot give
    // infinity.
    if (!(density > 0.0) || !std::isfinite(density) || density > 3.4e38) {
        p.reportErrorCode(parseBadArgument);
        return nullptr;
    }
    PGTextStream* log = p.logStream();
    VertexMap* map = nullptr;
    // Samples beyond memory fail the statement, not the engine.
    try {
        switch (method) {
        case kw::MeshVertexmapGrab::DiscretizePoints: map = tessellatePoints(*mesh, float(density), dimension, float(time), log); break;
        case kw::MeshVertexmapGrab::SamplePoints: map = samplePoints(*mesh, float(density), accuracy, dimension, float(time), log); break;
        case kw::MeshVertexmapGrab::GridSamplePoints: {
            Mat3f axes;
            // The nine numbers are stored row by row: k = 5 goes to row 5 / 3 = 1, column 5 % 3 =
            // 2.
            for (int k = 0; k < 9; ++k) axes.m[k / 3][k % 3] = plane[k];
            zinstance* z = parserInstance(&p);
            // Without an engine instance the grid is sampled with no thread group and a thread
            // count of 1.
            map = gridSamplePoints(*mesh, z ? z->threadGroup() : nullptr, z ? z->threadCount() : 1, axes, float(density),
                                   dimension, log);
            break;
        }
        default: break;
        }
    } catch (const std::bad_alloc&) {
        p.reportErrorCode(parseNoMemory);
        return nullptr;
    }
    // Running out of memory has already returned above, so a null map here means that the sampler
    // refused the mesh or its arguments, or that the method was none of the three.
    if (!map) p.reportErrorCode(parseTypeMismatch);
    return map;
}

// ---------------------------------------------------------------- "vertexMap"

int32_t cmdVertexMap(ZorvScriptParser& p, int32_t)
{
    help(p, "Creates vertexMap object.\nexample:\nvertexMap uvs, 2, fixedSize, 3;\nvertex2d uvs, 0, (0, 0);\n"
            "vertex2d uvs, 1, (1, 0);\nvertex2d uvs, 2, (0, 1);");
    char name[256] = {0};
    p.readSymbolName(name);
    int32_t dim = 0;
    p.readIntArg(dim, "dim");
    int32_t type = 0;
    double count = 0;
    int32_t samples = 1;
    VertexMap* grabbed = nullptr;
    if (p.hasMoreArgs()) {
        type = p.readEnum(kwVertexMapTypes, nullptr);
        if (type == kw::VertexMapTypes::FixedSize) {
            help(p, "Makes a map of stop entries of dim values each (dim 1 to 65536); animSamples of 2 or more keeps that many "
                    "motion samples of every entry for motion blur.");
            count = p.readNumber();
            p.describeArg(1, "uint");
            p.describeArg(0, "stop");
            if (p.hasMoreArgs()) {
                p.readIntArg(samples, "animSamples");
                p.describeArg(2, "1");
            }
        } else if (type == kw::VertexMapTypes::GrabMesh) {
            void* source = p.readMeshArg("Mesh required");
            p.describeArg(0, "mesh");
            // The untyped pointer must first become the base class it is taken to point to; only
            // from there can dynamic_cast check that the object really is a MeshExt. A mesh of
            // another class gives null and a type mismatch below.
            MeshExt* mesh = source ? dynamic_cast<MeshExt*>(static_cast<autoobject*>(source)) : nullptr;
            if (p.isExecuting() && p.isOk() && !mesh) p.reportErrorCode(parseTypeMismatch);
            if (p.isExecuting() && p.isOk() && mesh && !mesh->unshareCornerNormals()) p.reportErrorCode(parseNoMemory);
            // The call is made even without a usable mesh, so that the remaining arguments are
            // still read and described. A dimension outside 1 to 65536 is passed on as 0.
            grabbed = readMeshGrab(p, mesh, dim > 0 && dim <= kMaxDimension ? dim : 0);
            if (!grabbed) return commandDone;
        }
    }
    if (!p.isExecuting()) return commandDone;
    if (grabbed) {
        declareMap(p, name, grabbed);
        return commandDone;
    }
    // The size checks apply to maps made empty here; a grabbed map has already left above. The
    // count must be a whole number below 2 to the 53rd, the range in which a double holds whole
    // numbers exactly, so the conversion to uint64_t loses nothing. A count of 0 is allowed, and
    // not-a-number fails the negated range test.
    if (dim < 1 || dim > kMaxDimension || !(count >= 0.0 && count < 9007199254740992.0) ||
        std::floor(count) != count) {
        p.reportErrorCode(parseBadArgument);
        return commandDone;
    }
    VertexMap* map = nullptr;
    if (type == kw::VertexMapTypes::FixedSize) {
        // Every entry's values (and motion samples) are checked against the
        // memory limit before the map is made.
        memlimit::takeRefusal();
        // Values per entry are samples times dim: 2 motion samples of a 3-dimensional entry are 6
        // floats. Sample counts below 1 are taken as 1, and the product is formed in 64 bits so
        // that two large ints cannot overflow it.
        const uint64_t each = memlimit::bytesOf(uint64_t(samples < 1 ? 1 : samples) * uint64_t(dim), sizeof(float));
        if (!memlimit::fits(memlimit::bytesOf(static_cast<uint64_t>(count), each),
                            vertexMapWhat(static_cast<uint64_t>(count), dim))) {
            reportNoMemory(p);
            return commandDone;
        }
        // Fewer than 2 samples need no motion storage. With motion, dimension 3 has its own class,
        // whose sample counts are set row by row after the resize; other dimensions take the count
        // in the constructor.
        if (samples < 2)
            map = new (std::nothrow) VmapNDim();
        else if (dim == 3)
            map = new (std::nothrow) VmapMb3Dim();
        else
            map = new (std::nothrow) VmapMbNDim(samples);
        // A size past the memory limit is refused with the size and the limit.
        memlimit::takeRefusal();
        // A false result counts as a failure only when entries were asked for, so an empty map is
        // still declared. The map has no owner yet at this point and must be deleted here.
        if (map && !map->resize(dim, static_cast<uint64_t>(count)) && count > 0) {
            delete map;
            reportNoMemory(p);
            return commandDone;
        }
        // A motion-blur 3-D map keeps its own sample list per row.
        if (map && samples >= 2 && dim == 3)
            for (uint64_t i = 0; i < map->elementCount(); ++i) map->setSamples(i, samples);
    } else {
        map = new (std::nothrow) VmapUniversal(dim);
    }
    if (!map) {
        p.reportErrorCode(parseNoMemory);
        return commandDone;
    }
    declareMap(p, name, map);
    return commandDone;
}

// ---------------------------------------------------------------- "vertexMapOp"

namespace {

// A vertex map's rows as the preview's point records, at a time.
class VertexMapPoints : public PreviewPointTable {
public:
    // The table only refers to the map, so it must not outlive it; the show operation keeps both
    // on its stack for the length of the display call.
    explicit VertexMapPoints(const VertexMap& m) : map(m) {}
    int32_t count() const override
    {
        // The preview counts points in 32 bits. A map of 3000000000 rows is shown as its first
        // 2147483647 instead of wrapping to a negative count.
        return map.elementCount() > uint64_t(INT32_MAX) ? INT32_MAX : int32_t(map.elementCount());
    }
    int32_t channels() const override { return map.dimension(); }
    bool record(int32_t i, float time, float* out) const override
    {
        map.getFloats(time, uint64_t(i), out);
        return true;
    }

private:
    const VertexMap& map;
};

}  // namespace

int32_t cmdVertexMapOp(ZorvScriptParser& p, int32_t)
{
    help(p, "Vertex map operations\nexample:\nvertexMap uvs, 2, fixedSize, 2;\nvertexMapOp uvs, resize, 4;");
    ObjectRef ref;
    VertexMap* map = readVertexMapArgDim(p, ref, 0, "vertexMap");
    const int32_t op = p.readEnum(kwVertexMapOps, nullptr);
    switch (op) {
    case kw::VertexMapOps::Show: {
        help(p, "Visualizes vertex map on screen.");
        const char* names[] = {"position", "normals", "color", "weight"};
        const char* defaults[] = {"0", "-1", "-1", "-1"};
        double time = 0.5;
        // Only the position has a column by default; -1 leaves the others without one.
        int32_t columns[4] = {0, -1, -1, -1};
        double c[3] = {1, 1, 1};
        if (p.hasMoreArgs()) {
            time = p.readNumber();
            p.describeArg(0, "time");
            p.describeArg(2, "0.5");
        }
        // The columns are positional, so reading stops at the first one missing and the rest keep
        // their defaults. After the time, the arguments 0, 3 give position column 0 and normals
        // column 3, while color and weight stay at -1.
        for (int k = 0; k < 4; ++k) {
            if (!p.hasMoreArgs()) break;
            p.readIntArg(columns[k], names[k]);
            p.describeArg(2, defaults[k]);
        }
        if (p.hasMoreArgs()) {
            p.readRgb(c);
            p.describeArg(0, "defaultColor");
            p.describeArg(2, "1,1,1");
        }
        if (!p.isExecuting() || !map) break;
        Scene* scene = renderScene(p);
        RenderView* view = scene ? (scene->currentView() ? scene->currentView() : scene->defaultView()) : nullptr;
        // The columns are checked against the map's dimension before the view is looked at, so a
        // bad column is reported even when there is no window to draw in.
        if (!Preview::pointChannelsFit(map->dimension(), columns[0], columns[1], columns[2], columns[3])) {
            p.reportError("Vertex map has bad args");
            break;
        }
        // A view without a window has nothing to show the points in.
        if (!view || !view->hasFrame()) break;
        const VertexMapPoints points(*map);
        const float colour[4] = {float(c[0]), float(c[1]), float(c[2]), 1.0f};
        bool broken = false;
        // The callback records a user break in broken as well as returning it, so that a display
        // stopped on request is told apart from one that failed and gives no error.
        const bool shown = view->preview()->displayPoints(points, float(time), columns[0], columns[1], columns[2],
                                                          columns[3], colour, [&p, &broken] {
                                                              return broken = p.loopBreak();
                                                          });
        if (!shown && !broken) p.reportError("Vertex map has bad args");
        break;
    }
    case kw::VertexMapOps::Resize: {
        help(p, "Changes size of a vertex map");
        uint64_t n = 0;
        memlimit::takeRefusal();
        // A bad size has already been reported by readIndex, which then stops the chain before the
        // resize. The dimension is kept, and a false result for size 0 is not an error.
        if (readIndex(p, n, "size") && map && !map->resize(map->dimension(), n) && n > 0) reportNoMemory(p);
        break;
    }
    case kw::VertexMapOps::Flush:
        help(p, "Removes temporary buffers attached to vertex map");
        if (p.isExecuting() && map) map->flushTemporary();
        break;
    case kw::VertexMapOps::SaveScript: {
        help(p, "Saves vertexmap in Zorv script file.");
        OwnedString file, variable("vtx");
        p.readStringArg(file);
        p.describeArg(0, "filename");
        if (p.hasMoreArgs()) {
            p.readStringArg(variable);
            p.describeArg(0, "vertexMapVariableName");
            p.describeArg(2, "vtx");
        }
        if (!p.isExecuting() || !map) break;
        cext_stream* s = openScriptSave(p, file.c_str());
        // A file that could not be opened skips the export. Otherwise the export's result is
        // handed to cextEndWrite, so a failed export and a failed finish of the write end in the
        // same message.
        if (!s || !cextEndWrite(s, map->exportScript(*s, variable.c_str())))
            reportWriteError(p, "Failed to export vertex map");
        break;
    }
    default: break;
    }
    return commandDone;
}

// ---------------------------------------------------------------- row writers

int32_t cmdVertex2d(ZorvScriptParser& p, int32_t)
{
    help(p, "Changes data of 2-dimensional vertexMap\nexample:\nvertexMap uvs, 2, fixedSize, 2;\nvertex2d uvs, 0, (0, 0);\n"
            "vertex2d uvs, 1, (1, 0.5);");
    ObjectRef ref;
    VertexMap* map = readVertexMapArgDim(p, ref, 0, "vertexMap");
    uint64_t index = 0;
    const bool indexOk = readIndex(p, index, "index");
    float xy[2] = {0, 0};
    p.readXy(xy);
    p.describeArg(0, "data");
    if (!p.isExecuting() || !map || !indexOk) return commandDone;
    if (map->dimension() != 2) {
        p.reportError("Vertex map must have dim==2");
        return commandDone;
    }
    if (!rowsFit(p, *map, index, 1)) return commandDone;
    // Temporary buffers are dropped before the row changes, so that none made from the old values
    // stays attached. This comes after the last check, so a refused statement leaves the map
    // untouched.
    map->flushTemporary();
    const double v[2] = {xy[0], xy[1]};
    if (!setElement(*map, index, v)) failedRow(p);
    return commandDone;
}

// Writes consecutive rows from the index on, one per point read: three points at index 4 set rows
// 4, 5 and 6.
int32_t cmdVertex3d(ZorvScriptParser& p, int32_t)
{
    help(p, "Changes data of 3-dimensional vertexMap. Supports animated 3d vertex maps.\nexample:\n"
            "vertexMap corners, 3, fixedSize, 2;\nvertex3d corners, 0, (0, 0, 0);\nvertex3d corners, 1, (1, 2, 3);");
    ObjectRef ref;
    VertexMap* map = readVertexMapArgDim(p, ref, 0, "vertexMap");
    uint64_t index = 0;
    const bool indexOk = readIndex(p, index, "index");
    p.readPointList(true, false);
    p.describeArg(0, "data");
    if (!p.isExecuting() || !map || !indexOk) return commandDone;
    if (map->dimension() != 3 || !map->as3D()) {
        p.reportErrorCode(parseTypeMismatch);
        return commandDone;
    }
    const uint64_t n = p.points.size() / 3;
    // The whole range is checked before the first write, so a list too long for a fixed-size map
    // changes nothing. Only a universal map that fails to make a row can stop halfway, and the
    // rows written until then stay.
    if (!rowsFit(p, *map, index, n)) return commandDone;
    map->flushTemporary();
    for (uint64_t k = 0; k < n; ++k) {
        const double v[3] = {p.points[3 * k], p.points[3 * k + 1], p.points[3 * k + 2]};
        if (!setElement(*map, index + k, v)) {
            failedRow(p);
            break;
        }
    }
    return commandDone;
}

// Writes a flat list of numbers as consecutive rows, cut into pieces of the map's dimension, so
// unlike the 2-d and 3-d writers it serves maps of other dimensions as well.
int32_t cmdVertexData(ZorvScriptParser& p, int32_t)
{
    help(p,
         "Changes vertexMap data. This command can change multiple vertices starting from 'index' when there is "
         "more data then for single vertex.\nexample:\nvertexMap p, 3, fixedSize, 2;\n"
         "vertexData p, 0, {0, 0, 0, 1, 0, 0};");
    ObjectRef ref;
    VertexMap* map = readVertexMapArgDim(p, ref, 0, "vertexMap");
    uint64_t index = 0;
    const bool indexOk = readIndex(p, index, "index");
    if (p.isExecuting() && map && indexOk && !dynamic_cast<VmapUniversal*>(map) && index < map->elementCount() &&
        map->dimension() > 0) {
        // Room for as many values as the map has rows from the index on
        // (the most a statement may bring), so that a long list is read
        // without growing its storage step by step.
        const uint64_t room = map->elementCount() - index;
        // Capping the rows at max_size / dimension keeps the product below from overflowing. For a
        // 3-dimensional map of 1000 rows and index 900, the room is 100 rows and 300 numbers are
        // reserved.
        const uint64_t most = uint64_t(p.numbers.max_size()) / uint64_t(map->dimension());
        p.numbers.clear();
        try {
            p.numbers.reserve(size_t((room < most ? room : most) * uint64_t(map->dimension())));
        } catch (...) {
            // Without the room the list grows as it is read.
        }
    }
    p.readNumberList(true, false);
    p.describeArg(0, "data");
    if (!p.isExecuting() || !map || !indexOk) return commandDone;
    const size_t n = p.numbers.size();
    const int32_t m = map->dimension();
    // The test for m < 1 stands before the remainder, which would otherwise divide by zero. Seven
    // numbers for a 3-dimensional map leave a remainder of 1 and are refused as a whole; an empty
    // list is refused too.
    if (n == 0 || m < 1 || n % size_t(m) != 0) {
        std::string text = "Data length of " + std::to_string(n) + " is not multiplication of vertex map dimension (" +
                           std::to_string(m) + ")";
        p.reportError(text.c_str());
        return commandDone;
    }
    const uint64_t rows = n / size_t(m);
    if (!rowsFit(p, *map, index, rows)) return commandDone;
    map->flushTemporary();
    for (uint64_t r = 0; r < rows; ++r)
        if (!setElement(*map, index + r, &p.numbers[size_t(r * uint64_t(m))])) {
            failedRow(p);
            break;
        }
    return commandDone;
}

// ---------------------------------------------------------------- "displaceMap"

namespace {

// The integer part of a map size; sizes beyond the int range or below 1 give 0.
int32_t mapSizePart(float v) { return v >= 1.0f && v < 2147483648.0f ? int32_t(v) : 0; }

// Holds a new map: registered with the scene's shared bitmaps under the
// symbol's name, or counted on its own without a scene. An empty reference,
// with "No memory" reported and the map freed, when it cannot be held.
ObjectRef holdNewMap(ZorvScriptParser& p, Bitmap* map, const char* name)
{
    ObjectRef ref;
    zinstance* z = parserInstance(&p);
    SceneSeam* scene = z ? z->scene() : nullptr;
    BitmapHolder* holder = scene ? scene->bitmaps() : nullptr;
    if (holder)
        ref = holder->addSymbolBitmap(map, name);
    else
        ref.assignCounted(map);
    if (ref.empty()) {
        // The map is freed only while nobody counts it. If a holder took a reference before
        // failing, deleting it here would free it a second time later.
        if (map->useCount() == 0) delete map;
        p.reportErrorCode(parseNoMemory);
    }
    return ref;
}

}  // namespace

int32_t cmdDisplaceMap(ZorvScriptParser& p, int32_t)
{
    help(p, "Declares a displacement map of the given size in samples, every height 0. A displaced shape (objectAdd "
            "dQuad, dTriangle; meshTag displaceMap) puts a sample of height 0 on its lower face and 1 on its upper "
            "face. A quad spans the map from its first corner: sample column 0 .. width - 1 along its first edge, row 0 "
            ".. height - 1 along its last. The map is a one-channel bitmap: the bitmap commands (bitmapOp clear, "
            "plot, line, circle, fill, blit, load; bitmapData) set its heights, a colour's grey level (a grey (h, h, "
            "h) gives h)\nexample (a round bump of radius 0.5 at the quad's centre, 0.5 high):\n"
            "displaceMap bumps, (17, 17);\nbitmapOp bumps, circle, (8, 8), 4, (1, 1, 1, 1);\n"
            "texture red, color, (0.8, 0.15, 0.1);\nsurface s, shaded, red;\nblend solid, default;\n"
            "objectAdd dQuad, 0, bumps, (-1, 0, -1), (1, 0, -1), (1, 0, 1), (-1, 0, 1), (-1, 0.5, -1), "
            "(1, 0.5, -1), (1, 0.5, 1), (-1, 0.5, 1), s, solid;");
    char name[256] = {0};
    p.readSymbolName(name);
    // Without a size argument the map is a single sample.
    float size[2] = {1, 1};
    if (p.hasMoreArgs()) {
        p.readXy(size);
        p.describeArg(0, "size");
    }
    if (!p.isExecuting()) return commandDone;
    DisplaceMap* map = new (std::nothrow) DisplaceMap();
    if (!map) {
        p.reportErrorCode(parseTypeMismatch);
        return commandDone;
    }
    // Sizes beyond the int range or below 1 leave no storage.
    memlimit::takeRefusal();
    // Fractions are cut off, so 17.9 gives 17 samples. A side below 1 becomes 0, which leaves the
    // map without pixels and ends in the refusal below.
    map->setSize(mapSizePart(size[0]), mapSizePart(size[1]));
    if (!map->hasPixels()) {
        delete map;
        reportNoMemory(p);
        return commandDone;
    }
    // The map is held before the symbol is declared, the reverse of declareMap: a statement that
    // fails here leaves no new name behind.
    const ObjectRef ref = holdNewMap(p, map, name);
    if (ref.empty()) return commandDone;
    ScriptSymbol* symbol = p.declareDisplaceMapSymbol(name);
    if (ScriptSymbolCore* core = symbolCore(symbol)) core->setShared(ref);
    return commandDone;
}

// ---------------------------------------------------------------- later-wave objects

int32_t cmdShadowMap(ZorvScriptParser& p, int32_t)
{
    help(p, "Declares a shadow map seen from a point, of the given size in pixels\nexample:\n"
            "shadowMap sun, (0, 5, 0), (256, 256);");
    char name[256] = {0};
    p.readSymbolName(name);
    float point[3] = {0, 0, 0};
    p.readXyz(point);
    p.describeArg(0, "point");
    float size[2] = {0, 0};
    p.readXyStore(size);
    p.describeArg(0, "size");
    if (!p.isExecuting() || !p.isOk()) return commandDone;
    zinstance* z = parserInstance(&p);
    ObjectHolder* group = p.currentObjectHolder();
    // Sizes beyond the int range or below 1 make no map.
    ShadowMap* map = new (std::nothrow) ShadowMap(group ? group->scene() : nullptr, Vec3f{point[0], point[1], point[2]},
                                                  mapSizePart(size[0]), mapSizePart(size[1]));
    // A map whose pixels cannot be had is refused here, not at the render.
    memlimit::takeRefusal();
    // Deleting a null pointer does nothing, so one branch serves both a failed construction and a
    // failed pixel allocation.
    if (!map || !map->allocate()) {
        delete map;
        reportNoMemory(p);
        return commandDone;
    }
    // The map asks for the thread group and count when it needs them, not now, so a thread count
    // changed in between is respected. The instance is captured as a plain pointer and must
    // outlive any use of this callback.
    if (z)
        map->setWorkerSource([z]() { return ShadowMapWorkers{z->threadGroup(), z->threadCount()}; });
    const ObjectRef ref = holdNewMap(p, map, name);
    if (ref.empty()) return commandDone;
    ScriptSymbol* symbol = p.declareShadowMapSymbol(name);
    if (ScriptSymbolCore* core = symbolCore(symbol)) core->setShared(ref);
    return commandDone;
}

int32_t cmdFiberPack(ZorvScriptParser& p, int32_t)
{
    help(p, "Declares an empty fiber pack (hair or grass strands); 'fiberPackOp' sets its fibers\nexample:\nfiberPack hair;");
    char name[256] = {0};
    p.readSymbolName(name);
    if (!p.isExecuting() || !p.isOk()) return commandDone;
    auto* pack = new (std::nothrow) FiberPack();
    if (!pack) {
        p.reportErrorCode(parseTypeMismatch);
        return commandDone;
    }
    // As in declareMap, the symbol exists before the pack is shared, so a failure to share leaves
    // the name declared without an object.
    ScriptSymbol* symbol = p.declareFiberPackSymbol(name);
    ObjectRef ref = shareWithScene(p, SharedKind::other, pack, name);
    if (ref.empty()) {
        p.reportErrorCode(parseNoMemory);
        return commandDone;
    }
    if (ScriptSymbolCore* core = symbolCore(symbol)) core->setShared(ref);
    return commandDone;
}

// Runs one of two operations, chosen by the keyword's number: 1 sets the footprint scale and 2
// adds a fiber. The arguments are gathered into locals first, and the pack is touched only once
// they have been read without error.
int32_t cmdFiberPackOp(ZorvScriptParser& p, int32_t)
{
    help(p, "Sets the fibers of a fiber pack made with 'fiberPack'\nexample:\nfiberPack hair;\n"
            "fiberPackOp hair, bBoxSize, 0.05;\nfiberPackOp hair, addFiber, (0.5, 0.5), 0.01, 0, (0.5, 0.5), 0.005, 1;");
    ObjectRef ref;
    auto* pack = static_cast<FiberPack*>(p.readFiberPackArg(ref));
    p.describeArg(0, "fiberPack");
    const int32_t op = p.readEnum(kwFiberpackParams, nullptr);
    if (op == 1)
        help(p, "Sets the footprint scale given to the fibers added after it (0 when size is not above 0).");
    else if (op == 2)
        help(p, "Adds a fiber from its root at A, of radius rootRadius and cap rootCap, to its tip at B, of radius "
                "tipRadius and cap tipCap; a third point C with radiusC may follow, read and not kept.");
    // One row for the root and one for the tip, each holding u, v, radius and cap in that order.
    float values[2][4] = {};
    double size = 0;
    if (op == 1) {
        size = p.readNumber();
        p.describeArg(0, "size");
    } else if (op == 2) {
        // Root and tip: (u, v), radius, cap position; a third point is read
        // and not kept.
        static const char* const names[3][3] = {
            {"A", "rootRadius", "rootCap"}, {"B", "tipRadius", "tipCap"}, {"C", "radiusC", nullptr}};
        for (int k = 0; k < 3; ++k) {
            if (k == 2 && !p.hasMoreArgs()) break;
            float xy[2];
            p.readXy(xy);
            p.describeArg(0, names[k][0]);
            const double r = p.readNumber();
            p.describeArg(0, names[k][1]);
            double cap = 0.0;
            if (k < 2) {
                cap = p.readNumber();
                p.describeArg(0, names[k][2]);
            }
            if (k < 2) {
                values[k][0] = xy[0];
                values[k][1] = xy[1];
                values[k][2] = float(r);
                values[k][3] = float(cap);
            }
        }
    }
    if (!p.isExecuting() || !p.isOk() || !pack) return commandDone;
    if (op == 1) {
        // The comparison also turns not-a-number into 0. The scale is copied into a fiber when it
        // is added, so changing it leaves earlier fibers as they were.
        pack->footprintScale = size > 0 ? float(size) : 0.0f;
    } else if (op == 2) {
        FiberRecord* f = pack->newFibre();
        if (!f) {
            p.reportErrorCode(parseTypeMismatch);
            return commandDone;
        }
        // The root fills w[0] to w[3] and the tip w[4] to w[7]. The help text's example gives 0.5,
        // 0.5, 0.01, 0 and then 0.5, 0.5, 0.005, 1, with its size of 0.05 in w[11].
        for (int k = 0; k < 4; ++k) {
            f->w[k] = values[0][k];
            f->w[4 + k] = values[1][k];
        }
        f->w[8] = 1.0f;
        f->w[9] = 0.0f;
        f->w[10] = 1.0f;
        f->w[11] = pack->footprintScale;
        if (!pack->insertFibre(f)) p.reportError("Failed to add fiber: out of memory");
    }
    return commandDone;
}
