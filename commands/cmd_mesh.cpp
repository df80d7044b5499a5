/*
 * Creates, fills, edits and exports polygon meshes for the script commands, and looks up mesh tags
 * for other commands. Arguments are generally read into locals first, which also yields the help
 * text, and the mesh is changed once isExecuting holds. Corner lists travel through the parser's
 * number list to addPolygon, which adds dynamic polygons; code here that walks or flips the
 * polygon array calls flushDynamicPolygons first. Meshes and maps are held by counted references,
 * and an index mode is set on the map itself. Attaching the points before adding polygons lets new
 * corners be checked against them.
 */
#include "commands/cmd_mesh.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "animation/animscene.h"
#include "commands/cmd_anim.h"
#include "commands/cmd_bitmap.h"
#include "commands/cmd_files.h"
#include "commands/commandargs.h"
#include "commands/cmd_vertexmaps.h"
#include "core/cextfs.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "engine/farmjob.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshfiles.h"
#include "geometry/mesh/meshprocessor.h"
#include "geometry/mesh/pointcloud.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/shapes/displace.h"
#include "image/bitmap.h"
#include "meshimport/meshimport.h"
#include "shading/objects/meshraytester.h"

namespace {

// Writes to the log without raising a script error, for an operation that failed but lets its
// command finish. Without a log stream the line is dropped.
void warn(ZorvScriptParser& p, const char* line)
{
    if (PGTextStream* log = p.logStream()) log->print(line).endl(lineEndFinish);
}

MeshExt* readMesh(ZorvScriptParser& p, const char* name) { return readMeshArgument(p, name); }

// An absent argument keeps the default. Switches are taken by position, so a script has to give
// the earlier ones before it can give a later one.
bool readBool(ZorvScriptParser& p, const char* name, bool byDefault)
{
    uint8_t v = byDefault ? 1 : 0;
    if (p.hasMoreArgs()) {
        p.readBoolArg(v, name);
        p.describeArg(2, byDefault ? "1" : "0");
    }
    return v != 0;
}

// A whole number in [0, limit): polygon corners and tag indices.
bool wholeIndex(double v, double limit) { return v >= 0.0 && v < limit && std::floor(v) == v; }

// A tag index as read; "Bad argument" past the tag cap or when not whole.
bool checkTagIndex(ZorvScriptParser& p, double v)
{
    // The test works on the double, before any caller casts it to an integer: 2.5, -1 and NaN all
    // fail, NaN because its comparisons are false. The error is reported here, so callers just
    // return on false.
    if (wholeIndex(v, double(Mesh::TagsHolder::kMaxTags))) return true;
    p.reportErrorCode(parseBadArgument);
    return false;
}

// The optional trailing group id and flags of a polygon.
void readPolygonTail(ZorvScriptParser& p, int32_t& group, int32_t& flags)
{
    // The flags can be given only after a group id, since both are positional. Whatever is absent
    // keeps the value that the caller put in.
    if (p.hasMoreArgs()) {
        p.readIntArg(group, "groupId");
        p.describeArg(2, "0");
        if (p.hasMoreArgs()) {
            p.readIntArg(flags, "flags");
            p.describeArg(2, "0");
        }
    }
}

// Adds the polygon of the corners in the parser's number list.
void addPolygon(ZorvScriptParser& p, MeshExt& mesh, double tag, int32_t group, int32_t flags)
{
    // The tag and the corners are checked before the mesh is touched, so a refused polygon leaves
    // no partly filled record behind.
    if (!checkTagIndex(p, tag)) return;
    // The corners are borrowed from the parser and not copied. No other number list may be read
    // between the caller's readNumberList and this point.
    const std::vector<double>& corners = p.numbers;
    // The limit is 2^64, the first value a uint64_t cannot hold, so the casts further down are
    // well defined. A corner of 1.5 is refused here and not cut to 1.
    for (double v : corners)
        if (!wholeIndex(v, 18446744073709551616.0)) {
            p.reportErrorCode(parseBadArgument);
            return;
        }
    // The corner count is passed on as an int32_t, so a longer list would not keep its size in the
    // conversion.
    if (corners.size() > size_t(INT32_MAX)) {
        p.reportErrorCode(parseBadArgument);
        return;
    }
    // A corner names a point of the mesh: an index beyond its points would
    // only size tables by that index later.
    if (const VertexMap* points = vertexMapOf(mesh.points)) {
        // With four points, corners 0 to 3 pass and 4 is refused. A mesh without a points map has
        // no count to compare with, and its corners are taken as they are.
        const uint64_t count = points->elementCount();
        for (double v : corners)
            if (static_cast<uint64_t>(v) >= count) {
                char line[160];
                // The fixed text is about 50 characters and two 64-bit numbers have at most 20
                // digits each, so the message fits in the buffer.
                std::snprintf(line, sizeof line, "Point index %llu is beyond the mesh's points (it has %llu)",
                              static_cast<unsigned long long>(v), static_cast<unsigned long long>(count));
                p.reportError(line);
                return;
            }
    }
    // The polygon is added as a dynamic one, apart from the polygons array. That is why
    // removeUnusedTags and the whole-mesh flips flush before they work on that array.
    MeshDynamicPolygon* d = mesh.addDynamicPolygon(int32_t(corners.size()));
    if (!d) {
        p.reportError("Out of memory");
        return;
    }
    // The earlier checks make these conversions exact: corners are whole and below 2^64, and the
    // tag is whole and below the tag cap.
    for (size_t k = 0; k < corners.size(); ++k) d->poly.indices[k] = static_cast<uint64_t>(corners[k]);
    d->poly.tag = int32_t(tag);
    d->poly.group = group;
    d->poly.flags = uint32_t(flags);
    mesh.modDate.touch();
}


bool importMesh(ZorvScriptParser& p, MeshExt& mesh, const OwnedString& file, int32_t layer,
                const OwnedString& object, std::string& why)
{
    zinstance* z = parserInstance(&p);
    MeshFileSource source;
    // Set as soon as one file opens and never cleared, so it tells a mesh file that was not there
    // from one that was opened and then failed. A missing companion file beside a readable mesh
    // therefore does not count as a missing input. The lambda holds this variable by reference,
    // which works because source is used no longer than this function runs.
    bool opened = false;
    source.open = [z, &opened](const char* name) {
        // With an instance, its own openFile resolves the name; without one the name is opened
        // directly for binary reading.
        cext_stream* s = z ? z->openFile(name, nullptr) : cextOpen(name, "rb");
        opened = opened || s;
        return s;
    };
    source.bitmaps = sharedBitmaps(p);
    source.log = p.logStream();
    // A relative name is found beside the scene first (then as named, then
    // on the search path); the files it names are read beside it.
    const std::string found = z ? z->findInput(file.c_str()) : std::string(file.c_str());
    // An empty object name is passed as null, so the loader sees "no name given" and not a name of
    // length zero. On failure why receives the reason, which the test below and cmdMesh compare by
    // its exact wording.
    const bool ok = loadMeshFile(mesh, source, found.c_str(), layer, object.isEmpty() ? nullptr : object.c_str(), &why);
    // A mesh file that is not there is a missing input.
    if (!ok && !opened && why != "it is not a regular file" && why != "it is a folder")
        farm::noteFailure(farm::missingInput);
    return ok;
}

// The eight corners of a displaced quad: c0..c3 below, t0..t3 above.
void readDisplacedQuad(ZorvScriptParser& p, Vec3f c[4], Vec3f t[4])
{
    // Without any corners the patch is a 2 by 2 square in the plane z = 0, centred on the origin,
    // with its upper corners one unit higher.
    static const float unit[4][3] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    for (int k = 0; k < 4; ++k) c[k] = Vec3f{unit[k][0], unit[k][1], unit[k][2]};
    if (!p.hasMoreArgs()) {
        for (int k = 0; k < 4; ++k) t[k] = c[k] + Vec3f{0, 0, 1};
        return;
    }
    const char* names[] = {"c0", "c1", "c2", "c3", "t0", "t1", "t2", "t3"};
    float v[3];
    // The first group is all or nothing: once one corner is given, c0 to c3 and t0 are all read. v
    // is cleared before each read so that no coordinate of the previous corner can remain.
    for (int k = 0; k < 5; ++k) {
        v[0] = v[1] = v[2] = 0;
        p.readXyzStore(v);
        p.describeArg(0, names[k]);
        (k < 4 ? c[k] : t[0]) = Vec3f{v[0], v[1], v[2]};
    }
    // The offset of the first corner stands in for the upper corners that are not given. With c0 =
    // (0, 0, 0) and t0 = (0, 0, 2), the other three lie 2 above their lower corners.
    const Vec3f d0 = t[0] - c[0];
    if (!p.hasMoreArgs()) {
        for (int k = 1; k < 4; ++k) t[k] = c[k] + d0;
        return;
    }
    v[0] = v[1] = v[2] = 0;
    p.readXyzStore(v);
    p.describeArg(0, names[5]);
    t[1] = Vec3f{v[0], v[1], v[2]};
    if (!p.hasMoreArgs()) {
        // With two upper corners given, the far edge copies the near one: t2 takes the offset of
        // c1 and t3 that of c0. If t0 is 2 above c0 and t1 is 3 above c1, then t2 is 3 above c2
        // and t3 is 2 above c3, which makes a slanted top.
        t[2] = c[2] + (t[1] - c[1]);
        t[3] = c[3] + d0;
        return;
    }
    // Giving t2 commits the script to t3 as well. The name index is 4 + k because the upper
    // corners start at the fifth entry.
    for (int k = 2; k < 4; ++k) {
        v[0] = v[1] = v[2] = 0;
        p.readXyzStore(v);
        p.describeArg(0, names[4 + k]);
        t[k] = Vec3f{v[0], v[1], v[2]};
    }
}

// Tags that no front or back polygon and no tags-map row names are emptied.
void removeUnusedTags(MeshExt& mesh)
{
    // Polygons still waiting as dynamic ones use tags too, so they have to be in the array before
    // the count starts.
    mesh.flushDynamicPolygons();
    Mesh::TagsHolder* tags = mesh.tagsHolder;
    if (!tags || tags->size() == 0) return;
    std::vector<bool> used(tags->size(), false);
    auto mark = [&](int64_t t) {
        // A polygon may carry a tag number for which the holder has no slot, and the test keeps
        // such a number, or a negative one, from indexing past the table.
        if (t >= 0 && uint64_t(t) < used.size()) used[size_t(t)] = true;
    };
    for (uint64_t i = 0; i < mesh.polygonCount; ++i) {
        // Removed polygons do not keep a tag alive. The front and back arrays run in parallel, and
        // each side is judged by its own Removed flag.
        if (!(mesh.polygons[i].flags & PolygonRecord::Removed)) mark(mesh.polygons[i].tag);
        if (mesh.backPolygons && !(mesh.backPolygons[i].flags & PolygonRecord::Removed))
            mark(mesh.backPolygons[i].tag);
    }
    if (VertexMap* tm = mesh.tagsMapObject()) {
        const int32_t dim = tm->dimension();
        // getIds fills one value per column into the buffer of 64, so the dimension has to lie
        // within it. Rows are counted without looking at the polygon's Removed flag.
        if (dim > 0 && dim <= 64) {
            uint64_t ids[64];
            for (uint64_t r = 0; r < tm->elementCount(); ++r) {
                tm->getIds(r, ids);
                for (int32_t k = 0; k < dim; ++k)
                    if (ids[k] < used.size()) used[size_t(ids[k])] = true;
            }
        }
    }
    // A slot is emptied in place and not taken out, because polygons refer to tags by position. If
    // tags 0 and 2 are in use out of three, slot 1 becomes null and tag 2 keeps its number.
    for (size_t i = 0; i < used.size(); ++i)
        if (!used[i] && tags->slots[i]) {
            delete tags->slots[i];
            tags->slots[i] = nullptr;
        }
    // Names of deleted tags may still sit in the lookup cache, so it is dropped before anyone can
    // find them.
    tags->dropNameCache();
    mesh.modDate.touch();
}

// What a field of the tag form sets, for the help.
const char* tagFieldHelp(int32_t field)
{
    // An unknown field gives an empty string and not null, so the caller can test the first
    // character without a null check.
    switch (field) {
    case kw::MeshTag::Material: return "Gives the polygons of tag index the material of shaderNode.";
    case kw::MeshTag::Shader: return "The same as material: gives the polygons of tag index the material of shaderNode.";
    case kw::MeshTag::Smoothing:
        return "Puts the tag in smoothing group smoothingGroup: normals are smoothed across edges whose angle is "
               "below maxSmoothingAngle.";
    case kw::MeshTag::Flags: return "Sets the flag bits of the tag.";
    case kw::MeshTag::DisplaceDepth: return "Sets how far the tag's displacement map moves the surface (1 by default).";
    case kw::MeshTag::DisplacePointUv:
        return "Gives the tag's displacement its UV coordinates from a two-dimensional vertex map with one value per "
               "point.";
    case kw::MeshTag::DisplacePolyUv:
        return "Gives the tag's displacement its UV coordinates from a two-dimensional vertex map with one value per "
               "polygon corner.";
    case kw::MeshTag::DisplaceDepthPointUv:
        return "Weights the tag's displacement by a one-dimensional vertex map with one value per point.";
    case kw::MeshTag::DisplaceDepthPolyUv:
        return "Weights the tag's displacement by a one-dimensional vertex map with one value per polygon corner.";
    case kw::MeshTag::ClipMap:
        return "Cuts holes in the tag's polygons where the texture node metaTexture is transparent.";
    case kw::MeshTag::NormalPointMap:
        return "Gives the tag's polygons their normals from a three-dimensional vertex map with one value per point.";
    case kw::MeshTag::NormalPolyMap:
        return "Gives the tag's polygons their normals from a three-dimensional vertex map with one value per polygon "
               "corner.";
    case kw::MeshTag::DisplaceMap: return "Displaces the tag's polygons by displaceMap.";
    case kw::MeshTag::DirectClipMap: return "Cuts holes in the tag's polygons where texture is transparent.";
    case kw::MeshTag::Name: return "Gives the tag a name.";
    default: return "";
    }
}

// Works in two passes over the same field: the first switch reads arguments in every mode, the
// second stores them during execution. A new field needs a case in both, or its arguments are left
// unread or have no effect.
void runTag(ZorvScriptParser& p, MeshExt* mesh)
{
    help(p, "Sets mesh tag information");
    const double index = p.readNumber();
    p.describeArg(1, "uint");
    p.describeArg(0, "index");
    const int32_t field = p.readEnum(kwMeshTag, nullptr);
    if (p.isDescribeMode() && *tagFieldHelp(field)) help(p, tagFieldHelp(field));

    // Read the field's arguments first (every mode), then store.
    ObjectRef ref;
    void* object = nullptr;
    VertexMap* map = nullptr;
    int32_t smoothingGroup = 0, flags = 0;
    double number = 0;
    OwnedString text;
    switch (field) {
    case kw::MeshTag::Material:
    case kw::MeshTag::Shader:
        object = p.readNodeObjectArg("ShaderNode required");
        p.describeArg(0, "shaderNode");
        break;
    case kw::MeshTag::Smoothing:
        p.readIntArg(smoothingGroup, "smoothingGroup");
        number = p.readNumber();
        p.describeArg(0, "maxSmoothingAngle");
        break;
    case kw::MeshTag::Flags: p.readIntArg(flags, "flags"); break;
    case kw::MeshTag::DisplaceDepth:
        number = p.readNumber();
        p.describeArg(0, "depth");
        break;
    case kw::MeshTag::DisplacePointUv:
    case kw::MeshTag::DisplacePolyUv: map = readVertexMapArgDim(p, ref, 2, "vertexMap"); break;
    case kw::MeshTag::DisplaceDepthPointUv:
    case kw::MeshTag::DisplaceDepthPolyUv: map = readVertexMapArgDim(p, ref, 1, "vertexMap"); break;
    case kw::MeshTag::ClipMap:
        object = p.readNodeObjectArg("MetaTexture required");
        p.describeArg(0, "metaTexture");
        // The pointer goes back from void to autoobject before it is narrowed to a node, since a
        // void pointer may only be turned back into the type it came from. Clearing object after
        // the error makes the second pass leave the clip node alone.
        if (object && p.isExecuting() && !static_cast<MShaderNode*>(static_cast<autoobject*>(object))->asTextureNode()) {
            p.reportError("MetaTexture required");
            object = nullptr;
        }
        break;
    case kw::MeshTag::NormalPointMap:
    case kw::MeshTag::NormalPolyMap: map = readVertexMapArgDim(p, ref, 3, "vertexMap"); break;
    case kw::MeshTag::DisplaceMap:
        p.readDisplaceMapArg(ref);
        p.describeArg(0, "displaceMap");
        break;
    case kw::MeshTag::DirectClipMap:
        object = p.readTextureArg("Texture required");
        p.describeArg(0, "texture");
        break;
    case kw::MeshTag::Name: p.readNamedString(text, "name"); break;
    default: break;
    }
    if (!p.isExecuting() || !mesh) return;
    // The cap is enforced before the holder is asked for the slot, so a huge index cannot make the
    // table grow.
    if (!checkTagIndex(p, index)) return;
    Mesh::TagsHolder* tags = mesh->tags();
    // The cache is dropped before the slot is requested, because the request may change the set of
    // tags.
    if (tags) tags->dropNameCache();
    Mesh::TagInfo* tag = tags ? tags->at(int64_t(index)) : nullptr;
    if (!tag) {
        p.reportError("Out of memory");
        return;
    }
    mesh->modDate.touch();
    switch (field) {
    case kw::MeshTag::Material:
    case kw::MeshTag::Shader:
        // An argument that gave no object leaves the tag's present material as it is.
        if (object) tag->setMaterial(static_cast<MShaderNode*>(static_cast<autoobject*>(object)));
        break;
    case kw::MeshTag::Smoothing: tag->setSmoothing(smoothingGroup, float(number)); break;
    // The whole word is replaced and not merged: setting 1 and then 2 leaves 2, so a script must
    // pass the sum of the bits it wants.
    case kw::MeshTag::Flags: tag->tagFlags = uint32_t(flags); break;
    case kw::MeshTag::DisplaceDepth: tag->displacementAmount = float(number); break;
    case kw::MeshTag::DisplacePointUv:
    case kw::MeshTag::DisplacePolyUv:
        if (!map) break;
        // The two spellings of the field differ just in how the map is indexed, per point or per
        // corner. The mode is stored on the map, so using one map first per point and then per
        // corner leaves the last choice in force for both uses.
        map->setIndexMode(field == kw::MeshTag::DisplacePointUv ? VertexMap::ModePoint : VertexMap::ModeCorner);
        tag->displacementCoords.assign(ref);
        break;
    case kw::MeshTag::DisplaceDepthPointUv:
    case kw::MeshTag::DisplaceDepthPolyUv:
        if (!map) break;
        map->setIndexMode(field == kw::MeshTag::DisplaceDepthPointUv ? VertexMap::ModePoint : VertexMap::ModeCorner);
        tag->displacementWeights.assign(ref);
        break;
    case kw::MeshTag::ClipMap:
        if (object) tag->setClipNode(static_cast<MShaderNode*>(static_cast<autoobject*>(object)));
        break;
    case kw::MeshTag::NormalPointMap:
    case kw::MeshTag::NormalPolyMap:
        // Normals differ from the other maps here: without a usable three-dimensional map the
        // tag's own normals are released, while the displacement cases keep what they had.
        if (map && map->as3D()) {
            map->setIndexMode(field == kw::MeshTag::NormalPointMap ? VertexMap::ModePoint : VertexMap::ModeCorner);
            tag->tagNormals.assign(ref);
        } else {
            tag->tagNormals.release();
        }
        break;
    case kw::MeshTag::DisplaceMap:
        if (!ref.empty()) tag->displacementMap.assign(ref);
        break;
    case kw::MeshTag::DirectClipMap:
        if (object) tag->clipTexture = static_cast<Texture*>(object);
        break;
    case kw::MeshTag::Name:
        tag->setName(text.c_str());
        // The name has just changed, so a cached lookup by the old name would be stale.
        tags->dropNameCache();
        break;
    default: break;
    }
}

// An optional vertex map of a dimension: the map's reference, empty
// without one.
void readOptionalMap(ZorvScriptParser& p, ObjectRef& ref, int32_t dimension)
{
    // When the argument is absent ref stays empty, and the callers hand that empty reference on to
    // the mesh. They do not treat it as an error.
    if (p.hasMoreArgs()) readVertexMapArgDim(p, ref, dimension, "vertexMap");
}

}  // namespace

// Returns null when the parser gives no object or the object is not a MeshExt, so callers test the
// pointer before use. The argument is described either way, which keeps the help complete.
MeshExt* readMeshArgument(ZorvScriptParser& p, const char* name)
{
    void* o = p.readMeshArg("Mesh required");
    p.describeArg(0, name);
    return o ? dynamic_cast<MeshExt*>(static_cast<autoobject*>(o)) : nullptr;
}

// A tag's name wins over its number: if tag 2 is named "5", the text "5" gives 2, and without such
// a name it gives 5. The number form does not check that the tag exists, which is left to the
// function that uses the index.
double meshTagIndexByName(ZorvScriptParser& p, MeshExt& mesh, const char* name)
{
    if (mesh.tagsHolder) {
        const int64_t found = mesh.tagsHolder->indexOf(name, -1);
        if (found >= 0) return double(found);
    }
    char* end = nullptr;
    const double v = std::strtod(name, &end);
    // strtod leaves end at the start when the text does not begin with a number, and this is how
    // an unknown name is recognised. Text after a leading number is ignored, so "3abc" gives 3.
    if (end == name) {
        std::string text = "Tag named '";
        text += name;
        text += "' does not exist";
        p.reportError(text.c_str());
        // NaN fails the wholeIndex test, so a caller that carries on still cannot reach a tag with
        // it.
        return NAN;
    }
    return v;
}

// A null result has two meanings. With noShaderIsError set, during execution it follows a reported
// error; otherwise it can also mean a tag that exists but has no material, and no message is given
// then.
MShaderNode* meshTagNode(ZorvScriptParser& p, MeshExt& mesh, double index, bool noShaderIsError)
{
    if (!p.isExecuting()) return nullptr;
    // The bound is the range of the cast and not the tag cap, because nothing is created here. An
    // index past the last tag is reported as a tag that does not exist.
    if (!wholeIndex(index, 18446744073709551616.0)) {
        p.reportErrorCode(parseBadArgument);
        return nullptr;
    }
    const uint64_t i = static_cast<uint64_t>(index);
    mesh.flushDynamicPolygons();
    Mesh::TagInfo* tag = mesh.tagsHolder && i < mesh.tagsHolder->size() ? mesh.tagsHolder->get(int64_t(i)) : nullptr;
    if (!tag || (!tag->material && noShaderIsError)) {
        std::string text = "Tag " + std::to_string(i) + (tag ? " has no shader" : " does not exist");
        p.reportError(text.c_str());
        return nullptr;
    }
    return tag->material;
}

// ---------------------------------------------------------------- "mesh"

int32_t cmdMesh(ZorvScriptParser& p, int32_t)
{
    help(p, "Creates a mesh object.\n"
            "example:\nvertexMap corners, 3, fixedSize, 4;\nvertex3d corners, 0, (-1, -1, 0);\nvertex3d corners, 1, (1, -1, 0);\nvertex3d corners, 2, (1, 1, 0);\nvertex3d corners, 3, (-1, 1, 0);\nmesh quad;\nmeshOp quad, points, corners;\nmeshAddPoly quad, 0, {0, 1, 2, 3};\nmesh triangles, triple, quad;");
    // The locals below cover the arguments of the different initializers. Only those of the chosen
    // one are filled, and the work after the isExecuting test looks at init to know which to use.
    char name[256] = {0};
    p.readSymbolName(name);
    int32_t init = 0;
    MeshExt* source = nullptr;
    OwnedString animObName;
    int32_t animObFlags = 0;
    ObjectRef bitmapRef;
    Vec3f lower[4] = {}, upper[4] = {};
    OwnedString importFile, importObject;
    int32_t importLayer = 0;
    ObjectRef cloudRef;
    if (p.hasMoreArgs()) {
        init = p.readEnum(kwMeshInitializers, nullptr);
        switch (init) {
        case kw::MeshInitializers::Triple:
            help(p, "Creates new mesh by converting all polygons from existing mesh to triangles.");
            source = readMesh(p, "mesh");
            break;
        case kw::MeshInitializers::FromVertexMap: {
            help(p, "Connects all points from given vertex map into new mesh.");
            readVertexMapArgDim(p, cloudRef, 3, "vertexMap");
            break;
        }
        case kw::MeshInitializers::Import: {
            help(p,
                 "Imports mesh from a file. Currently supported formats are VideoScape3d (.geo) ,3dStudio (.3ds), "
                 "WaveFront (.obj/.mtl)");
            OwnedString file, object;
            p.readStringArg(file);
            p.describeArg(0, "filename");
            int32_t layer = 0;
            if (p.hasMoreArgs()) {
                p.readIntArg(layer, "layer");
                p.describeArg(2, "0");
                if (p.hasMoreArgs()) {
                    p.readStringArg(object);
                    p.describeArg(0, "meshname");
                }
            }
            // The strings of this case end with its block, so their text is copied to the outer
            // variables that the import uses later.
            importFile.assign(file.c_str());
            importObject.assign(object.c_str());
            importLayer = layer;
            break;
        }
        case kw::MeshInitializers::FromAnimOb: {
            help(p, "Obtains mesh reference from AnimOb");
            // Animated objects are found by name.
            p.readStringArg(animObName);
            p.describeArg(0, "animOb");
            if (p.hasMoreArgs()) {
                p.readIntArg(animObFlags, "flags");
                p.describeArg(2, "0");
            }
            break;
        }
        case kw::MeshInitializers::FromBitmap:
            help(p, "Converts height map into a mesh");
            p.readBitmapArg(bitmapRef);
            p.describeArg(0, "bitmap");
            readDisplacedQuad(p, lower, upper);
            break;
        default: break;
        }
    }
    if (!p.isExecuting()) return commandDone;
    MeshExt* mesh = nullptr;
    if (init == kw::MeshInitializers::FromAnimOb) {
        // The object's current mesh, shared; an empty mesh when it has none.
        AnimScene* anim = parserAnimScene(p);
        AnimObject* object = anim ? anim->findObject(animObName.c_str()) : nullptr;
        if (!object) {
            p.reportError("AnimOb not found");
            return commandDone;
        }
        // The object's mesh is taken and not copied, so later edits through the new symbol reach
        // the animated object too. The empty mesh made when there is none is not handed back to
        // the object here.
        mesh = object->meshSource(uint32_t(animObFlags));
        if (!mesh && !(mesh = new (std::nothrow) MeshExt())) {
            p.reportError("AnimOb has no mesh");
            return commandDone;
        }
    } else {
        mesh = new (std::nothrow) MeshExt();
    }
    if (!mesh) {
        p.reportErrorCode(parseNoMemory);
        return commandDone;
    }
    // This reference owns the mesh while it is being filled, so the error returns below need no
    // clean-up of their own. It must be taken before the first step that can fail.
    ObjectRef hold;
    hold.assignCounted(mesh);
    // The conversion writes into the new mesh, with the existing one as its input. A failure
    // returns before the name is declared.
    if (init == kw::MeshInitializers::Triple && source && !mesh->triangulatedCopy(*source)) {
        p.reportError("Out of memory");
        return commandDone;
    }
    if (init == kw::MeshInitializers::FromBitmap) {
        Bitmap* bitmap = static_cast<Bitmap*>(bitmapRef.targetObject());
        DisplacePatch patch{};
        for (int k = 0; k < 4; ++k) {
            patch.lower[k] = lower[k];
            patch.upper[k] = upper[k];
        }
        // Both a missing bitmap and a failed conversion end here with the same message. The
        // pointer test must come first because the bitmap is dereferenced in the call.
        if (!bitmap || !mesh->fromHeightField(*bitmap, patch)) {
            p.reportError("Height map conversion failed");
            return commandDone;
        }
    }
    if (init == kw::MeshInitializers::FromVertexMap) {
        // The points, connected into triangles when the map was taken.
        mesh->setPoints(cloudRef);
        try {
            // The connector runs when setPoints has left the mesh with a usable points map. Its
            // allocation failures arrive as exceptions, unlike the null returns elsewhere in this
            // command, hence the catch.
            if (mesh->pointsMap()) PointCloudConnector(*mesh).run();
        } catch (const std::bad_alloc&) {
            p.reportErrorCode(parseNoMemory);
            return commandDone;
        }
    }
    std::string importWhy;
    // The import runs inside this condition, and the init test in front of it keeps the other
    // initializers from trying to open a file.
    if (init == kw::MeshInitializers::Import && !importMesh(p, *mesh, importFile, importLayer, importObject, importWhy)) {
        // Ctrl+C during the read ends the script as a break does.
        if (importWhy == "interrupted") {
            p.reportErrorCode(parseInterrupted);
            return commandDone;
        }
        std::string text = "Failed to import '";
        text += importFile.c_str();
        text += "'";
        if (!importWhy.empty()) text += ": " + importWhy;
        p.reportError(text.c_str());
        return commandDone;
    }
    // The symbol gets a small wrapper object with its own counted reference, taken before hold
    // lets go at the end of the function. Declaring comes last, so a script never sees a name
    // bound to a half-built mesh.
    sl_mesh* core = new (std::nothrow) sl_mesh();
    if (!core) {
        p.reportErrorCode(parseNoMemory);
        return commandDone;
    }
    core->setCounted(mesh);
    p.declareSymbol(name, core);
    return commandDone;
}

// ---------------------------------------------------------------- "meshAddPoly"

int32_t cmdMeshAddPoly(ZorvScriptParser& p, int32_t)
{
    // Each row is formatted as 14 + 7 + 8 = 29 characters for the fixed columns, and the longer
    // meaning is added to the string directly. The listing is built for the help alone.
    if (p.isDescribeMode()) {
        static const struct {
            const char* name;
            uint32_t value;
            const char* meaning;
        } kFlags[] = {
            {"GeometricFlip", 0x1, "Flip geometric normal"},
            {"ShadingFlip", 0x2, "Shading normal is flipped to geometric normal"},
            {"DoubleSided", 0x4, "Polygon is visible on both sides (front and back)"},
            {"Invisible", 0x40, "Polygon is invisible, light emitting is added, but not geometry"},
            {"SingleSided", 0x80,
             "Polygon is visible on front side only. This flag has priority over DoubleSided flag. When no "
             "'DoubleSided' nor 'SingleSided' flag is set, sidedness depends on material and tags flags."},
        };
        std::string text = "Adds a polygon to a mesh.\nMeaning of flags:\n";
        for (const auto& f : kFlags) {
            char line[64];
            std::snprintf(line, sizeof line, "%-14s | 0x%-7X - ", f.name, f.value);
            text += line;
            text += f.meaning;
            text += "\n";
        }
        text += "example:\nvertexMap points, 3, fixedSize, 4;\nmesh mymesh; meshOp mymesh, points, points;\n"
                "meshAddPoly mymesh,5,{0,2,3};\t// creates triangle of points 0,2,3 with polygonTag=5";
        p.describeArg(5, text.c_str());
    }
    MeshExt* mesh = readMesh(p, "mesh");
    // The corner normals must be made this mesh's own before a polygon is added. If that fails the
    // command stops with the mesh's polygons unchanged.
    if (mesh && p.isExecuting() && !mesh->unshareCornerNormals()) {
        p.reportErrorCode(parseNoMemory);
        return commandDone;
    }
    const double tag = p.readNumber();
    p.describeArg(1, "uint");
    p.describeArg(0, "polygonTag");
    // Fills the parser's number list, which addPolygon picks up below. The group and flags read in
    // between are plain integers and do not disturb it.
    p.readNumberList(true, false);
    p.describeArg(1, "int");
    p.describeArg(0, "polygon");
    int32_t group = 0, flags = 0;
    readPolygonTail(p, group, flags);
    if (p.isExecuting() && mesh) addPolygon(p, *mesh, tag, group, flags);
    return commandDone;
}

// ---------------------------------------------------------------- "meshOp"

int32_t cmdMeshOp(ZorvScriptParser& p, int32_t)
{
    help(p, "Mesh operations\n"
            "example:\nvertexMap corners, 3, fixedSize, 4;\nvertex3d corners, 0, (-1, -1, 0);\nvertex3d corners, 1, (1, -1, 0);\nvertex3d corners, 2, (1, 1, 0);\nvertex3d corners, 3, (-1, 1, 0);\nmesh quad;\nmeshOp quad, points, corners;\nmeshAddPoly quad, 0, {0, 1, 2, 3};\nmeshOp quad, tag, 0, name, \"floor\";\nmeshOp quad, flip;");
    MeshExt* mesh = readMesh(p, "mesh");
    // Done before the operation is known, so it applies to every operation, the exports included.
    // An operation added to the switch can rely on it.
    if (mesh && p.isExecuting() && !mesh->unshareCornerNormals()) {
        p.reportErrorCode(parseNoMemory);
        return commandDone;
    }
    const int32_t op = p.readEnum(kwMeshOperations, nullptr);
    switch (op) {
    case kw::MeshOperations::Export: {
        help(p, "Exports mesh to a file");
        OwnedString file;
        p.readStringArg(file);
        p.describeArg(0, "filename");
        const int32_t format = p.readEnum(kwMeshExport, nullptr);
        int32_t flags = 0;
        switch (format) {
        case kw::MeshExport::GrabVertexMap:
        {
            help(p, "Converts mesh to points cloud and exports them to file.");
            VertexMap* grabbed = readMeshGrab(p, mesh, 0);
            // No map means there is nothing to write, so the command ends before the output file
            // is opened. Otherwise held takes a counted reference that lets the map go on each way
            // out of the block.
            if (!grabbed) return commandDone;
            ObjectRef held;
            held.assignCounted(grabbed);
            VmapNDim* points = grabbed->asNDim();
            cext_stream* s = openScriptSave(p, file.c_str());
            if (!s) {
                p.reportErrorCode(parseIoError);
                return commandDone;
            }
            // The values are printed first, and the outcome is then passed to cextEndWrite
            // together with the stream. That call is made even when points is null, so the stream
            // opened above is still brought to an end and the failure is reported.
            if (!cextEndWrite(s, points && points->printValues(*s, 0.5f, false))) reportWriteError(p, "Failed to export points");
            return commandDone;
        }
        case kw::MeshExport::VideoScape: help(p, "Exports a mesh to a file in VideoScape ASCII format (.geo)."); break;
        case kw::MeshExport::Json:
            help(p, "Exports a mesh in JavaScript Object Notation format");
            if (p.hasMoreArgs()) {
                p.readIntArg(flags, "flags");
                p.describeArg(2, "0");
            }
            break;
        // An unknown format leaves before openScriptSave, so no output file is created for it.
        default: return commandDone;
        }
        if (!p.isExecuting() || !mesh) break;
        cext_stream* s = openScriptSave(p, file.c_str());
        bool ok = false;
        if (s) {
            // The writer runs first and its result goes into cextEndWrite, so ok needs both the
            // writing and the ending of the file to succeed. The JSON writer gets the low eight
            // bits of the flags: 0x105 arrives as 0x05.
            ok = cextEndWrite(s, format == kw::MeshExport::VideoScape ? write3dg1Mesh(*mesh, *s)
                                                                      : writeJsonMesh(*mesh, *s, uint32_t(flags) & 0xFF));
        }
        if (!ok) reportWriteError(p, "Failed to export mesh");
        break;
    }
    case kw::MeshOperations::RemoveDuplicates: {
        help(p, "Converts all polygon front/back pairs into single double sided polygon");
        const bool weld = readBool(p, "findSamePointsWithDifferentIndicesFirst", false);
        const bool ignoreBack = readBool(p, "ignoreBackSide", false);
        const bool ignoreBackUv = readBool(p, "ignoreBackSideUv", false);
        if (p.isExecuting() && mesh) {
            MeshProcessor proc(*mesh);
            // The switch order in the script is weld, ignoreBack, ignoreBackUv, but the call takes
            // weld last and as a number, 1 for on and 0 for off.
            proc.mergeFrontBackPairs(*mesh, ignoreBack, ignoreBackUv, weld ? 1.0f : 0.0f);
        }
        break;
    }
    case kw::MeshOperations::Align: {
        help(p, "Aligns polygons facing");
        const bool facing = readBool(p, "checkFacingDirection", true);
        const bool weld = readBool(p, "findSamePointsWithDifferentIndicesFirst", false);
        const bool doubleSidedOnly = readBool(p, "doubleSidedOnly", false);
        if (p.isExecuting() && mesh) {
            OsMeshRayTester tester;
            // The tester is built only when the facing check is wanted. If building fails, the
            // alignment still runs, without the tester. The tester is declared ahead of the call
            // that borrows its address and outlives it.
            const bool withTester = facing && tester.build(*mesh);
            MeshProcessor proc(*mesh);
            proc.alignFacing(*mesh, withTester ? &tester : nullptr, weld ? 1.0f : 0.0f, doubleSidedOnly);
        }
        break;
    }
    case kw::MeshOperations::RemoveUnusedTags:
        help(p, "Removes all mesh tags, which are not referred by any polygon");
        if (p.isExecuting() && mesh) removeUnusedTags(*mesh);
        break;
    case kw::MeshOperations::AutoGroup: {
        help(p, "Automatically assigns group number to connected polygons");
        const bool edgeMode = readBool(p, "edgeMode", false);
        if (p.isExecuting() && mesh) {
            MeshProcessor proc(*mesh);
            proc.assignGroups(edgeMode ? 1u : 0u, nullptr, 0.5f);
        }
        break;
    }
    case kw::MeshOperations::GeometricNormalFlip: {
        help(p,
             "Flips polygons (reverse polygon geometric normal) according to provided per poly normal map or "
             "according to normal map attached to mesh");
        ObjectRef ref;
        readOptionalMap(p, ref, 3);
        if (p.isExecuting() && mesh) {
            VertexMap* map = vertexMapOf(ref);
            MeshProcessor proc(*mesh);
            // A null map stands for the normals attached to the mesh, as in the help above.
            // Failure is a warning in the log, so the script goes on.
            if (!proc.flipByNormals(map ? static_cast<VertexMap*>(map->as3D()) : nullptr))
                warn(p, "**! Geometric normal flip failed");
        }
        break;
    }
    case kw::MeshOperations::SetUvIndexShift: {
        help(p, "Sets the number the row indices start from when a vertex map is expanded to one row per triangle "
                "corner (0 by default).");
        const uint64_t shift = p.readUInt64();
        p.describeArg(0, "shift");
        // The offset is just stored here and no row is moved. With a shift of 6, the corners of
        // the first triangle would take rows 6, 7 and 8 at the next expansion.
        if (p.isExecuting() && mesh) mesh->cornerRowOffset = shift;
        break;
    }
    case kw::MeshOperations::SaveScript: {
        help(p, "Saves a mesh in Zorv script file.");
        // The variable name starts as "msh" and is replaced when the script gives one, which
        // matches the default shown in the help.
        OwnedString file, variable("msh");
        p.readStringArg(file);
        p.describeArg(0, "filename");
        if (p.hasMoreArgs()) {
            p.readStringArg(variable);
            p.describeArg(0, "meshVariableName");
            p.describeArg(2, "msh");
        }
        if (!p.isExecuting() || !mesh) break;
        cext_stream* s = openScriptSave(p, file.c_str());
        // Without a stream the first test ends the condition, so nothing is written or closed and
        // the same error is reported as for a failed write.
        if (!s || !cextEndWrite(s, exportMeshScript(*mesh, *s, variable.c_str())))
            reportWriteError(p, "Failed to export mesh");
        break;
    }
    case kw::MeshOperations::Points: {
        help(p, "Polygon position vertex map. Indices of polygon vertices of a mesh refers to this vertex map.");
        ObjectRef ref;
        readOptionalMap(p, ref, 3);
        // An omitted map passes an empty reference to setPoints. Polygons already in the mesh are
        // not checked again here against the new points.
        if (p.isExecuting() && mesh) mesh->setPoints(ref);
        break;
    }
    case kw::MeshOperations::PointMeta:
    case kw::MeshOperations::PolyMeta: {
        help(p,
             "Meta VertexMap contains various data for use with metasurfaces and metatextures (UV maps, vertex "
             "colors, vertex weights etc.).");
        OwnedString name;
        p.readNamedString(name, "name");
        ObjectRef ref;
        readOptionalMap(p, ref, 0);
        if (!p.isExecuting() || !mesh) break;
        // The mode is set on the map before it goes into the table, and this is the one difference
        // between the two operations. An empty reference skips the step.
        if (VertexMap* map = vertexMapOf(ref))
            map->setIndexMode(op == kw::MeshOperations::PointMeta ? VertexMap::ModePoint : VertexMap::ModeCorner);
        Mesh::VmapTable* table = mesh->vertexMaps();
        // Both a table that could not be had and an entry that could not be stored are reported as
        // lack of memory.
        if (!table || !table->set(ref, name.c_str())) p.reportError("Out of memory");
        mesh->modDate.touch();
        break;
    }
    case kw::MeshOperations::MetaShare: {
        help(p,
             "Sets sharing mode for attached meta VertexMap. In shared multiple meshes share reference to the same "
             "VertexMap (this saves memory for meshes with same topology). In non shared mode, each mesh creates a "
             "copy of a VertexMap when it is added to scene.");
        OwnedString name;
        p.readNamedString(name, "name");
        // Meshes share their named maps by reference already; copies are
        // made where a mesh is added to the scene.
        break;
    }
    case kw::MeshOperations::PointNormals:
    case kw::MeshOperations::PolyNormals: {
        help(p,
             "Global normal map for polygon normals interpolation. If not provided, Zorv will compute this map based "
             "on tags data and polygon group ids.\nnote:\n Normal maps can be defined per meta tag (different for "
             "each material).");
        ObjectRef ref;
        readOptionalMap(p, ref, 3);
        // The last argument tells how the rows are matched: true for one normal per polygon
        // corner, false for one per point.
        if (p.isExecuting() && mesh) mesh->setNormals(ref, op == kw::MeshOperations::PolyNormals);
        break;
    }
    case kw::MeshOperations::TagsMap: {
        help(p,
             "Tags map enables separate material for front and back side of a polygon. Every line of VertexMap "
             "describes material for polygon. Column 0 is front side material, column 1 back side material");
        ObjectRef ref;
        readOptionalMap(p, ref, 2);
        // The rows of this map count as uses in removeUnusedTags, so a tag named only here
        // survives that operation.
        if (p.isExecuting() && mesh) mesh->setTagsMap(ref);
        break;
    }
    case kw::MeshOperations::Tag: runTag(p, mesh); break;
    case kw::MeshOperations::AddPolyTagName: {
        help(p, "Adds a poly with mesh tag given by name. Slower version of 'meshAddPoly', sometimes convenient");
        OwnedString tagName;
        p.readStringArg(tagName);
        p.describeArg(0, "polygonTagName");
        p.readNumberList(true, false);
        p.describeArg(1, "int");
        p.describeArg(0, "polygon");
        int32_t group = 0, flags = 0;
        readPolygonTail(p, group, flags);
        if (!p.isExecuting() || !mesh) break;
        // The corners are still in the parser's list at this point, because the lookup reads no
        // arguments. It has to wait until the whole command is read, since it needs the mesh's
        // tags.
        const double tag = meshTagIndexByName(p, *mesh, tagName.c_str());
        // isExecuting is asked again since the lookup may have reported an unknown name. If
        // execution does go on, the NaN is refused by checkTagIndex and no polygon is added.
        if (p.isExecuting()) addPolygon(p, *mesh, tag, group, flags);
        break;
    }
    case kw::MeshOperations::FindQuads:
        help(p, "Finds triangle pairs that makes rectangle and converts each found triangle pair to quad");
        if (p.isExecuting() && mesh) {
            // Polygons still waiting as dynamic ones have to enter the array first, or their
            // triangles would be left out of the pairing.
            mesh->flushDynamicPolygons();
            mesh->trianglesToQuads();
            mesh->modDate.touch();
        }
        break;
    case kw::MeshOperations::Flip:
        help(p, "Changes facing of all polygons to opposite");
        if (p.isExecuting() && mesh) {
            // The flush comes first so that polygons added just before are turned as well;
            // otherwise they would keep their old facing.
            mesh->flushDynamicPolygons();
            mesh->flipAllPolygons();
            mesh->modDate.touch();
        }
        break;
    case kw::MeshOperations::ShadingNormalFlip:
        help(p, "Flips shading normal map (reverse vertex normals direction) to match geometric polygon normals");
        if (p.isExecuting() && mesh) {
            MeshProcessor proc(*mesh);
            // The order matters: the polygons are first matched against the mesh's own normals,
            // and the shading normals are flipped only if that succeeded. Either failure gives the
            // same warning.
            if (!proc.flipByNormals(nullptr) || !proc.flipShadingNormals()) warn(p, "**! Shading normal flip failed");
        }
        break;
    default: break;
    }
    return commandDone;
}
