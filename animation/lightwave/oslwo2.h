// The mesh source of one LightWave object layer: what the object item
// builds into its group, holding the loaded mesh and the loader's surface
// data for its surfaces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "animation/lightwave/lwsurface.h"
#include "core/autoobject.h"
#include "core/vecmath.h"
#include "shading/objects/objectsource.h"
#include "shading/objects/pointerindex.h"

class MeshExt;
class PGTextStream;
struct oslwo_config;
class VertexMap;

// An object's placement split into position, row lengths and unit rows.
struct ObjectTransform {
    Vec3f position{0, 0, 0};
    Vec3f scale{1, 1, 1};
    Mat3f rotation = Mat3f::identity();

    static void fromMatrix(ObjectTransform& out, const Vec3f& position, const Mat3f& matrix);
};

class OsLwo2 final : public OsLwob {
public:
    // How the loaded points take the transform.
    enum : uint8_t { transformNone = 0, transformForward = 1, transformReverse = 2 };

    // Holds the object counted, releasing the previous one; the same object changes nothing.
    void setLightWaveData(autoobject* object);
    autoobject* lightWaveData() const { return data.targetObject(); }

    // The mesh as loaded and its points as loaded (null: the mesh's points
    // now), kept apart so that every transform starts again from them.
    void setLoadedMesh(MeshExt* mesh, VertexMap* points = nullptr);
    MeshExt* loadedMesh() const;
    // The loaded mesh with its points through the transform (forward or
    // reverse by the transform byte; any other byte and an identity
    // transform leave them as loaded); null without a mesh or points.
    MeshExt* applyTransform();
    // Gives the mesh one tag per loaded surface whose material is that
    // surface's node (kept when it already is), and settles each tag's
    // settings anew; the scene's LightWave options (null: the defaults) go
    // to the nodes and decide whether transparent surfaces are two-sided.
    // False without memory.
    bool bindSurfaces(MeshExt& mesh, const oslwo_config* lwOptions = nullptr);
    // Whether a tag of the loaded mesh emits (its own value or its
    // material's luminosity is positive).
    bool hasLuminousSurfaces() const;

    ObjectTransform transform;
    // What the item and the scene's options give every surface (the object
    // flag word, dissolve, the "lw meshesOptions" switches); the build adds
    // the source, its data, its group and the configuration's bit flags.
    LwSurfaceOptions surfaceDefaults;
    ObjectRef itemClipMaps;    // Lwo2TextureData: the item's own clip maps
    ObjectRef itemClipImages;  // Lwo2SurfaceInfo: the scene's clip images they read
    // Bit 0: textures in object coordinates move with the object (read in
    // its node space).
    uint8_t textureMode = 0;
    // The scene's cameras for front projections, set only while the item
    // builds the source (a later recompile has none).
    class LwSceneView* sceneView = nullptr;
    PGTextStream* debugLog = nullptr;  // "DBG transform=" when set
    uint8_t transformByte = transformNone;
    // The scene's texture tone mapper (a counted tone-mapper node), or empty.
    ObjectRef textureTone;
    MShaderNode* textureToneMapper() override;

private:
    ObjectRef data;
    ObjectRef mesh;
    ObjectRef loadedPoints;
};
