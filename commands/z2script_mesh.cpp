// The previous-version commands that build meshes: vertex maps and their
// data, mesh groups (arrays of meshes), points, normals, tags, polygons,
// meta textures and the object sets that add meshes to the scene.
#include <cmath>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "commands/cmd_groups.h"
#include "commands/cmd_textures.h"
#include "commands/cmd_vertexmaps.h"
#include "commands/sharedobjects.h"
#include "commands/z2script.h"
#include "commands/z2script_codes.h"
#include "core/textstream.h"
#include "engine/script/datatype.h"
#include "engine/script/parserinterface.h"
#include "engine/script/scopestack.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"
#include "raytrace/scene/objectholder.h"
#include "raytrace/scene/sceneholder.h"
#include "shading/nodes/shadernodes.h"

using namespace z2;

namespace {

// The symbol an element of a mesh group refers to (null for a plain value).
autoobject* elementSymbol(datatype* element)
{
    return element ? element->ownerSymbol() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Vertex maps and meshes

void Z2ScriptImporter::runVertexMap()
{
    skipSeparator();
    readWord();
    const std::string name = word;
    const double dimension = readNumber();
    const double first = readNumber();
    const double second = readNumber();
    if (!isExecuting()) return;
    // The map holds `first` elements; the second count may not be below it.
    // A map without dimension (or one past any use) holds nothing to write.
    if (name.empty() || !(dimension >= 1 && dimension <= 1024) || !(first >= 0 && first < 4294967296.0) ||
        !(second >= first) || std::floor(dimension) != dimension || std::floor(first) != first) {
        parser.reportError("imp_data_err");
        return;
    }
    SymbolScopeStack* scopes = parser.scopeStack();
    ScriptSymbolCore* existing = symbolCore(scopes ? scopes->find(name.c_str()) : nullptr);
    ObjectRef ref;
    VertexMap* map = nullptr;
    if (existing && existing->getVertexMap(ref, parser.currentObjectHolder()))
        map = dynamic_cast<VertexMap*>(ref.targetObject());
    if (map) {
        if (!map->resize(int32_t(dimension), uint64_t(first))) parser.reportError("no_mem");
        return;
    }
    map = new (std::nothrow) VmapNDim();
    if (!map || !map->resize(int32_t(dimension), uint64_t(first))) {
        delete map;
        parser.reportError("no_mem");
        return;
    }
    ScriptSymbol* symbol = parser.declareVertexMapSymbol(name.c_str());
    ref = shareWithScene(parser, SharedKind::vertexMap, map, name.c_str());
    if (ref.empty()) {
        parser.reportError("no_mem");
        return;
    }
    if (ScriptSymbolCore* core = symbolCore(symbol)) core->setShared(ref);
}

void Z2ScriptImporter::runVertexData()
{
    skipSeparator();
    ObjectRef ref;
    VertexMap* map = readVertexMapArgDim(parser, ref, 0, "vertexMap");
    const uint64_t index = readInt();
    const int32_t dimension = map ? map->dimension() : 0;
    // The values are read one by one, as many as the map's dimension.
    std::vector<double> values;
    for (int32_t i = 0; i < dimension && parser.isOk(); ++i) values.push_back(readNumber());
    if (!isExecuting()) return;
    if (!map || dimension < 1 || index >= map->elementCount()) {
        parser.reportError("imp_data_err");
        return;
    }
    map->flushTemporary();
    if (map->samples(index) < 1) map->setSamples(index, 1);
    if (map->samples(index) < 1) {
        parser.reportError("imp_data_err");
        return;
    }
    map->setValue(index, 0, values.data());
}

MeshExt* Z2ScriptImporter::meshArg(ObjectRef& hold)
{
    skipSeparator();
    readWord();
    if (!isExecuting()) return nullptr;
    SymbolScopeStack* scopes = parser.scopeStack();
    ScriptSymbolCore* core = symbolCore(scopes && word[0] ? scopes->find(word) : nullptr);
    if (!core) {
        std::string text = std::string("Unknown symbol '") + word + "'";
        parser.reportError(text.c_str());
        return nullptr;
    }
    // A mesh group's current mesh is the one added last.
    if (auto* group = dynamic_cast<sl_array*>(core)) {
        const size_t n = group->held.size();
        core = n ? dynamic_cast<ScriptSymbolCore*>(elementSymbol(group->held.at(n - 1))) : nullptr;
    }
    MeshExt* mesh = nullptr;
    if (core && core->getMesh(hold, parser.currentObjectHolder())) mesh = dynamic_cast<MeshExt*>(hold.targetObject());
    if (!mesh) parser.reportError("Type mismatch");
    // Edits address corners one by one.
    else if (!mesh->unshareCornerNormals()) {
        parser.reportError("no_mem");
        return nullptr;
    }
    return mesh;
}

void Z2ScriptImporter::runMeshPoints()
{
    ObjectRef hold;
    MeshExt* mesh = meshArg(hold);
    skipSeparator();
    ObjectRef points;
    readVertexMapArgDim(parser, points, 3, "points");
    if (!isExecuting()) return;
    if (!mesh) {
        parser.reportError("imp_data_err");
        return;
    }
    mesh->setPoints(points);
    mesh->modDate.touch();
}

void Z2ScriptImporter::runMeshNormals(bool perPolygon)
{
    ObjectRef hold;
    MeshExt* mesh = meshArg(hold);
    skipSeparator();
    ObjectRef normals;
    readVertexMapArgDim(parser, normals, 3, "normals");
    if (!isExecuting()) return;
    if (!mesh) {
        parser.reportError("imp_data_err");
        return;
    }
    mesh->setNormals(normals, perPolygon);
}

void Z2ScriptImporter::runMeshTag()
{
        auto whole = [](double d) {
        if (!(d > -2147483648.0)) return d == d ? INT32_MIN : int32_t(0);
        return d >= 2147483647.0 ? INT32_MAX : int32_t(d);
    };
    ObjectRef hold;
    MeshExt* mesh = meshArg(hold);
    const double index = readNumber();
    const int32_t kind = readListWord(k_z2MeshTagKinds);
    ObjectRef node;
    int32_t group = 0;
    double value = 0;
    switch (kind) {
    case MeshTagKinds::Material:
    case MeshTagKinds::MetaSurface: {
        skipSeparator();
        readWord();
        if (!isExecuting()) return;
        SymbolScopeStack* scopes = parser.scopeStack();
        ScriptSymbolCore* core = symbolCore(scopes && word[0] ? scopes->find(word) : nullptr);
        if (core) core->getNodeObject(node, parser.currentObjectHolder());
        if (!dynamic_cast<MShaderNode*>(node.targetObject())) {
            parser.reportError("ShaderNode required");
            return;
        }
        break;
    }
    case MeshTagKinds::Smoothing:
        group = whole(readNumber());
        value = readNumber();
        break;
    case MeshTagKinds::Flags:
        value = readNumber();
        break;
    case MeshTagKinds::Surface:
    case MeshTagKinds::Blend:
        if (isExecuting()) parser.reportError("Tag not supported");
        return;
    default:
        if (isExecuting()) parser.reportError("unk_symb");
        return;
    }
    if (!isExecuting() || !mesh) return;
    // The mesh gives the tag of that number (made when it has none yet);
    // a number no tag can have gives none.
    Mesh::TagsHolder* tags = mesh->tags();
    Mesh::TagInfo* tag = nullptr;
    if (tags && index >= 0 && index < double(Mesh::TagsHolder::kMaxTags) && index == std::floor(index))
        tag = tags->at(int64_t(index));
    if (!tag) {
        parser.reportError("Tag not allocated");
        return;
    }
    tags->dropNameCache();
    mesh->modDate.touch();
    switch (kind) {
    case MeshTagKinds::Material:
    case MeshTagKinds::MetaSurface: tag->setMaterial(static_cast<MShaderNode*>(node.targetObject())); break;
    case MeshTagKinds::Smoothing: tag->setSmoothing(group, float(value)); break;
    default: tag->tagFlags = uint32_t(int64_t(whole(value))); break;
    }
}

void Z2ScriptImporter::runMeshAddPoly(bool withGroup)
{
    ObjectRef hold;
    MeshExt* mesh = meshArg(hold);
    const uint64_t group = withGroup ? readInt() : 0;
    const uint64_t surface = readInt();
    const uint64_t n = readInt();
    // Up to n indices, each as it comes: the script's count alone allocates
    // nothing, and reading stops at the first error.
    std::vector<uint64_t> indices;
    for (uint64_t i = 0; i < n && parser.isOk(); ++i) {
        const uint64_t v = readInt();
        if (parser.isOk()) indices.push_back(v);
    }
    if (!isExecuting() || !mesh) return;
    const VertexMap* points = mesh->pointsMap();
    bool valid = n <= uint64_t(INT32_MAX) && surface <= uint64_t(INT32_MAX) && group <= uint64_t(INT32_MAX);
    for (uint64_t v : indices)
        if (points && v >= points->elementCount()) valid = false;
    if (!valid) {
        parser.reportError("imp_data_err");
        return;
    }
    MeshDynamicPolygon* d = mesh->addDynamicPolygon(int32_t(indices.size()));
    if (!d) {
        parser.reportError("no_mem");
        return;
    }
    for (size_t k = 0; k < indices.size(); ++k) d->poly.indices[k] = indices[k];
    d->poly.tag = int32_t(surface);
    d->poly.group = int32_t(group);
    d->poly.flags = 0;
    mesh->modDate.touch();
}

void Z2ScriptImporter::runObjectSet()
{
    const int32_t kind = readListWord(k_z2ObjectSets);
    if (kind != ObjectSets::Mesh && kind != ObjectSets::MeshGroup) {
        if (isExecuting())
            if (PGTextStream* l = log()) l->print("**! Objectset not supported").endl(lineEndFinish);
        skipLine();
        return;
    }
    float position[3] = {0, 0, 0};
    float matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    readVector(position);
    readAxes(matrix);
    ObjectRef hold;
    MeshExt* mesh = nullptr;
    sl_array* group = nullptr;
    if (kind == ObjectSets::Mesh) {
        mesh = meshArg(hold);
    } else {
        skipSeparator();
        readWord();
        SymbolScopeStack* scopes = parser.scopeStack();
        group = dynamic_cast<sl_array*>(symbolCore(scopes && word[0] ? scopes->find(word) : nullptr));
    }
    const double flags = readNumber();
    if (!isExecuting()) return;
    const uint32_t flagWord = uint32_t(int64_t(flags));
    if (kind == ObjectSets::Mesh) {
        if (!mesh) {
            parser.reportError("io_err");
            return;
        }
        addMesh(*mesh, position, matrix, flagWord);
        return;
    }
    // Every mesh of the group, in the order they were added. A group of the
    // scene holds one object set: the first mesh goes to the current group,
    // each further one to a new group named after the mesh group.
    if (!group || group->held.size() == 0) {
        parser.reportError("io_err");
        return;
    }
    const std::string base = word;
    std::vector<ObjectRef> meshes(group->held.size());
    for (size_t i = 0; i < meshes.size(); ++i) {
        auto* core = dynamic_cast<ScriptSymbolCore*>(elementSymbol(group->held.at(i)));
        if (!core || !core->getMesh(meshes[i], parser.currentObjectHolder()) ||
            !dynamic_cast<MeshExt*>(meshes[i].targetObject())) {
            parser.reportError("io_err");
            return;
        }
    }
    for (size_t i = 0; i < meshes.size() && parser.isOk(); ++i) {
        ObjectHolder* target = parser.currentObjectHolder();
        if (i > 0) {
            SceneHolder* scene = currentSceneHolder(parser);
            target = scene ? scene->getOrCreateGroup(scene->uniqueGroupName(base.c_str()).c_str(), nullptr, false)
                           : nullptr;
            if (!target) {
                parser.reportError("no_mem");
                return;
            }
        }
        addMesh(*static_cast<MeshExt*>(meshes[i].targetObject()), position, matrix, flagWord, target);
    }
}

void Z2ScriptImporter::addMesh(MeshExt& mesh, const float position[3], const float matrix[9], uint32_t flags,
                               ObjectHolder* group)
{
    if (!group) group = parser.currentObjectHolder();
    if (!group || group == defaultGroupOf(parser)) {
        parser.reportError(kMsgAttachToDefaultGroup);
        return;
    }
    // Every corner must name a point: a polygon added before the points were
    // given is checked here, before any shape is made from it.
    mesh.flushDynamicPolygons();
    const VertexMap* points = mesh.pointsMap();
    const uint64_t pointCount = points ? points->elementCount() : 0;
    for (uint64_t i = 0; i < mesh.polygonCount; ++i) {
        const PolygonRecord& poly = mesh.polygons[i];
        for (int32_t k = 0; k < poly.count; ++k)
            if (poly.indices[k] >= pointCount) {
                parser.reportError("imp_data_err");
                return;
            }
    }
    attachMeshToGroup(parser, *group, mesh, position, matrix, flags);
}

// "meshuvindexshift": as "meshOp ..., setUvIndexShift".
void Z2ScriptImporter::runMeshUvIndexShift()
{
    ObjectRef hold;
    MeshExt* mesh = meshArg(hold);
    const uint64_t shift = readInt();
    if (!isExecuting() || !mesh) return;
    mesh->cornerRowOffset = shift;
}

// "meshgroupadd": an array symbol by name (declared when absent) gets a new
// empty mesh at its end, which the mesh commands then take as the group's
// current mesh.
void Z2ScriptImporter::runMeshGroupAdd()
{
    skipSeparator();
    readWord();
    if (!isExecuting()) return;
    SymbolScopeStack* scopes = parser.scopeStack();
    ScriptSymbolCore* core = symbolCore(scopes && word[0] ? scopes->find(word) : nullptr);
    if (!core && word[0]) core = symbolCore(parser.declareArraySymbol(word));
    auto* group = dynamic_cast<sl_array*>(core);
    if (!group) {
        parser.reportError("Bad symbol id");
        return;
    }
    MeshExt* mesh = new (std::nothrow) MeshExt();
    sl_mesh* meshCore = mesh ? new (std::nothrow) sl_mesh() : nullptr;
    if (!meshCore) {
        delete mesh;
        parser.reportError("no_mem");
        return;
    }
    meshCore->setCounted(mesh);
    // The element holds the mesh symbol counted; a failed append frees both.
    auto* element = new (std::nothrow) dt_symbol(meshCore, meshCore);
    if (!element) {
        delete meshCore;
        parser.reportError("no_mem");
        return;
    }
    if (!group->held.append(element)) parser.reportError("no_mem");
}

// ---------------------------------------------------------------------------
// "metatexture": a shader-node symbol by name whose node is a standard
// texture (made when it holds none), then one mapping mode: "bitmap" and
// "lodbitmap" set the image (as "metaTextureSet bitmap"; lodbitmap with the
// level-of-detail lookup, bitmap without), "texture" the coordinates: "uv" and
// "uvmeta" the UV map of a name (as "metaTextureSet mapping, uv"), "bypass"
// no mapping of its own. "mapping" and "extractalpha" need the previous
// version's mapping objects inside the texture, which the standard texture
// does not take.

void Z2ScriptImporter::runMetaTexture()
{
    auto* core = dynamic_cast<sl_shaderNode*>(shaderNodeSymbol());
    const int32_t mode = readListWord(k_z2MetaTextureModes);
    if (mode != MetaTextureModes::LodBitmap && mode != MetaTextureModes::Texture && mode != MetaTextureModes::Bitmap) {
        if (isExecuting())
            if (PGTextStream* l = log()) l->print("**! Mapping mode unsupported").endl(lineEndFinish);
        skipLine();
        return;
    }
    ObjectRef bitmap;
    int32_t textureMode = 0;
    if (mode == MetaTextureModes::Texture) {
        textureMode = readListWord(k_z2MetaTextureTextureModes);
        if (textureMode == MetaTextureTextureModes::Unknown_) {
            if (isExecuting())
                if (PGTextStream* l = log()) l->print("**! Texture mode unsupported").endl(lineEndFinish);
            skipLine();
            return;
        }
        if (textureMode != MetaTextureTextureModes::Bypass) readString();
    } else {
        skipSeparator();
        parser.readBitmapArg(bitmap);
    }
    if (!isExecuting() || !core || !parser.isOk()) return;
    auto* texture = dynamic_cast<MStandardTexture*>(core->object());
    if (!texture) {
        texture = new (std::nothrow) MStandardTexture();
        if (!texture) {
            parser.reportError("no_mem");
            return;
        }
        core->setCounted(texture);
    }
    if (mode == MetaTextureModes::Texture) {
        if (textureMode == MetaTextureTextureModes::Bypass) {
            texture->setSubNode(nullptr);
            texture->mapping.kind = 0;
        } else {
            setMetaTextureUvMap(*texture, scratch.c_str());
        }
        return;
    }
    setMetaTextureBitmap(*texture, bitmap);
    texture->filtered =
        uint8_t(mode == MetaTextureModes::LodBitmap ? (texture->filtered | 1u) : (texture->filtered & ~1u));
}
