// The LightWave object reader against Debian's assimp-testmodels (counts
// from an independent chunk walk here and assimp's face totals), small files
// written here for each rule, and damaged copies of the real files.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "animation/lightwave/lwo2loader.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"
#include "raytrace/scene/instances.h"
#include "shading/objects/objectsource.h"
#include "tests/animation/lightwave/lwodumptext.h"
#include "tests/capturestream.h"
#include "tests/toolcheck.h"

namespace {

// Names from the two lists below are appended to this directly, so the trailing slash has to stay.
const std::string kModels = "/usr/share/assimp/models/";

// A file that cannot be opened gives an empty vector, not an error. The LWO2 loop checks the size
// before walk() reads the form type at offset 8.
std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

const char* const kLwo2Files[] = {
    "LWO/LWO2/ModoExport_vertNormals.lwo",
    "LWO/LWO2/Subdivision.lwo",
    "LWO/LWO2/UglyVertexColors.lwo",
    "LWO/LWO2/box_2uv_1unused.lwo",
    "LWO/LWO2/box_2vc_1unused.lwo",
    "LWO/LWO2/boxuv.lwo",
    "LWO/LWO2/concave_polygon.lwo",
    "LWO/LWO2/concave_self_intersecting.lwo",
    "LWO/LWO2/hierarchy.lwo",
    "LWO/LWO2/hierarchy_smoothed.lwo",
    "LWO/LWO2/nonplanar_polygon.lwo",
    "LWO/LWO2/sphere_with_gradient.lwo",
    "LWO/LWO2/sphere_with_mat_gloss_10pc.lwo",
    "LWO/LWO2/transparency.lwo",
    "LWO/LWO2/uvtest.lwo",
    "LWO/LWO2/formatDetection",
    "LWO/LWO2/MappingModes/earth_cylindrical_x.lwo",
    "LWO/LWO2/MappingModes/earth_cylindrical_x_scale_222_wrap_21.lwo",
    "LWO/LWO2/MappingModes/earth_cylindrical_y.lwo",
    "LWO/LWO2/MappingModes/earth_cylindrical_y_scale_111.lwo",
    "LWO/LWO2/MappingModes/earth_cylindrical_y_scale_111_wrap_21.lwo",
    "LWO/LWO2/MappingModes/earth_cylindrical_z.lwo",
    "LWO/LWO2/MappingModes/earth_planar_x.lwo",
    "LWO/LWO2/MappingModes/earth_planar_y.lwo",
    "LWO/LWO2/MappingModes/earth_planar_z.lwo",
    "LWO/LWO2/MappingModes/earth_planar_z_scale_111.lwo",
    "LWO/LWO2/MappingModes/earth_spherical_x.lwo",
    "LWO/LWO2/MappingModes/earth_spherical_x_scale_222_wrap_22.lwo",
    "LWO/LWO2/MappingModes/earth_spherical_y.lwo",
    "LWO/LWO2/MappingModes/earth_spherical_z.lwo",
    "LWO/LWO2/MappingModes/earth_spherical_z_wrap_22.lwo",
    "LWO/LWO2/MappingModes/earth_uv_cylindrical_y.lwo",
    "LWO/LWO2/shader_test/CellShader.lwo",
    "LWO/LWO2/shader_test/SuperCellShader.lwo",
    "LWO/LWO2/shader_test/fastFresnel.lwo",
    "LWO/LWO2/shader_test/realFresnel.lwo",
    "LWS/simple_cube.lwo",
};
// These hold no separate layers, so the tests read each of them as layer 0.
const char* const kLwobFiles[] = {
    "LWO/LWOB/ConcavePolygon.lwo",
    "LWO/LWOB/MappingModes/bluewithcylindrictexz.lwo",
    "LWO/LWOB/sphere_with_mat_gloss_10pc.lwo",
    "LWO/LWOB/sphere_with_mat_gloss_50pc.lwo",
    "LWO/LWOB/formatDetection",
};

// The top byte is cast before its shift: as a plain int, a byte of 0x80 or more moved up by 24
// would run into the sign bit.
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }
uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// The test's own reading: per layer number the points (PNTS size / 12) and
// the FACE polygons; `otherPolygons` notes curves, patches and the like.
struct WalkedLayer {
    uint64_t points = 0, polygons = 0;
};
// Layers are keyed by the number in the file, which need not start at 0 or be contiguous.
// totalPolygons sums over the layers because assimp reports one figure for the whole file.
struct Walked {
    std::map<int, WalkedLayer> layers;
    bool otherPolygons = false;
    uint64_t totalPolygons = 0;
};

// Starts past the 12 bytes of FORM, size and type, then steps from header to header. It needs at
// least 12 bytes and well-formed chunks, since reads inside a chunk are not checked against the
// end; damaged copies therefore go to the loader and not through here.
Walked walk(const std::vector<uint8_t>& d)
{
    Walked w;
    const bool lwob = std::memcmp(&d[8], "LWOB", 4) == 0;
    int layer = 0;
    // Indexing creates the entry. An LWOB file has no LAYR chunk to do so, and the callers look up
    // layer 0.
    if (lwob) w.layers[0];
    for (size_t p = 12; p + 8 <= d.size();) {
        const uint8_t* c = &d[p];
        size_t size = be32(c + 4), at = p + 8, end = at + size;
        // One statement sets the current layer for the PNTS and POLS chunks that follow and
        // creates its entry, so a layer without geometry is still loaded and expected to have 0
        // points and 0 polygons.
        if (std::memcmp(c, "LAYR", 4) == 0) w.layers[layer = be16(&d[at])];
        // A point is three 4-byte floats: a chunk of 96 bytes holds 8 points.
        if (std::memcmp(c, "PNTS", 4) == 0) w.layers[layer].points = size / 12;
        if (std::memcmp(c, "POLS", 4) == 0) {
            uint64_t n = 0;
            if (lwob) {
                while (at < end) {
                    size_t count = be16(&d[at]);
                    at += 2 + 2 * count;
                    // The surface number is signed. A negative one, such as 0xFFFF for -1, says
                    // that a count of detail polygons and the polygons themselves follow.
                    int16_t surface = int16_t(be16(&d[at]));
                    at += 2;
                    ++n;
                    if (surface < 0) {
                        // The loop's start steps over the detail count and reads it from two bytes
                        // back. Each detail polygon is a count, its indices and a surface, so a
                        // triangle takes 2 + 6 + 2 = 10 bytes. They are stepped over but not added
                        // to n, as the loader skips them too.
                        for (size_t k = be16(&d[(at += 2) - 2]); k > 0; --k) at += 2 + 2 * be16(&d[at]) + 2;
                    }
                }
            } else if (std::memcmp(&d[at], "FACE", 4) == 0) {
                for (at += 4; at < end; ++n) {
                    // The upper six bits of the count are flags; left in, they would send the walk
                    // far past the polygon.
                    size_t count = be16(&d[at]) & 0x3FF;
                    at += 2;
                    // An index whose first byte is 0xFF takes four bytes, any other takes two. The
                    // indices have to be stepped through one by one, because the polygon's length
                    // cannot be known from its count.
                    for (size_t k = 0; k < count; ++k) at += d[at] == 0xFF ? 4 : 2;
                }
            } else {
                w.otherPolygons = true;
            }
            // For polygons other than FACE n is still 0, which is also what the loader is expected
            // to report for a type it does not support.
            w.layers[layer].polygons = n;
            w.totalPolygons += n;
        }
        // The next header is found from the chunk's size, not from where the polygon loop stopped,
        // and no pad byte is added after an odd size.
        p = end;
    }
    return w;
}

// Runs the assimp command line tool and picks the face total out of its printed report. The raw
// option keeps assimp from post-processing the faces, so polygons are counted as they are in the
// file.
int assimpFaces(const std::string& path)
{
    std::string cmd = "assimp info '" + path + "' -r 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char line[512];
    // Stays -1 unless a line matches, since sscanf leaves the variable alone otherwise; a missing
    // report then fails the comparison instead of passing as 0 faces.
    int faces = -1;
    while (fgets(line, sizeof line, p)) std::sscanf(line, "Faces: %d", &faces);
    pclose(p);
    return faces;
}

// No polygon of the mesh names a point the mesh does not have, and every
// per-corner map has a row for each corner.
void expectSound(Lwo2Loader& loader)
{
    MeshExt* mesh = loader.mesh();
    // Some failed loads leave no mesh, and then there is nothing to check. The tests for damaged
    // input rely on this.
    if (!mesh) return;
    VertexMap* points = mesh->pointsMap();
    // Without a points map the limit is 0, so a polygon that names any point fails.
    const uint64_t n = points ? points->elementCount() : 0;
    uint64_t corners = 0;
    for (uint64_t j = 0; j < mesh->polygonCount; ++j) {
        const PolygonRecord& p = mesh->polygons[j];
        // A failure here leaves this function but not the test that called it. A polygon emptied
        // by the loader has count 0 and passes.
        for (int32_t k = 0; k < p.count; ++k) ASSERT_LT(p.indices[k], n);
        // Polygons of fewer than three points own no corner rows. Two triangles and a two-point
        // polygon give 3 + 3 + 0 = 6 corners.
        if (p.count >= 3) corners += uint64_t(p.count);
    }
    if (loader.layer)
        for (auto& m : loader.layer->vertexMaps)
            if (m->perPolygon && m->values()) {
                EXPECT_EQ(m->values()->elementCount(), corners);
            }
}

// Writes LWO files: chunks with 4-byte sizes, sub-chunks with 2-byte sizes.
struct Bytes {
    // The bytes written so far. Each writer appends here and returns the object, so calls chain in
    // file order.
    std::vector<uint8_t> b;
    Bytes& u1(uint8_t v) { b.push_back(v); return *this; }
    Bytes& u2(uint16_t v) { return u1(uint8_t(v >> 8)).u1(uint8_t(v)); }
    Bytes& u4(uint32_t v) { return u2(uint16_t(v >> 16)).u2(uint16_t(v)); }
    // The float's bits are copied into an integer so that they can be written high byte first like
    // the other numbers.
    Bytes& f4(float f) { uint32_t v; std::memcpy(&v, &f, 4); return u4(v); }
    Bytes& id(const char* s) { b.insert(b.end(), s, s + 4); return *this; }
    // Two bytes up to 0xFEFF, else 0xFF and 24 bits: 0x123456 becomes FF 12 34 56. 0xFF00 already
    // needs the long form, because its own first byte would be read as the escape. Bits above the
    // lowest 24 are lost.
    Bytes& vx(uint32_t v) { return v < 0xFF00 ? u2(uint16_t(v)) : u1(0xFF).u1(uint8_t(v >> 16)).u2(uint16_t(v)); }
    // Ends the string with a zero and pads it to an even length: "Red" takes 4 bytes, "Blue" 6 and
    // the empty string 2.
    Bytes& s0(const std::string& s)
    {
        b.insert(b.end(), s.begin(), s.end());
        b.push_back(0);
        if (s.size() % 2 == 0) b.push_back(0);
        return *this;
    }
    Bytes& raw(const std::vector<uint8_t>& v) { b.insert(b.end(), v.begin(), v.end()); return *this; }
    // The size is taken from the finished body, so nested contents are built first. No pad byte
    // follows an odd body; the Framing test depends on that.
    Bytes& chunk(const char* name, const Bytes& body) { return id(name).u4(uint32_t(body.b.size())).raw(body.b); }
    // The size field has 16 bits, so a body must stay below 65536 bytes.
    Bytes& sub(const char* name, const Bytes& body) { return id(name).u2(uint16_t(body.b.size())).raw(body.b); }
};
// The FORM size counts the four bytes of the type as well as the chunks.
std::vector<uint8_t> form(const char* type, const Bytes& chunks)
{
    return Bytes().id("FORM").u4(uint32_t(chunks.b.size() + 4)).id(type).raw(chunks.b).b;
}
Bytes points(std::initializer_list<float> xyz)
{
    Bytes b;
    for (float v : xyz) b.f4(v);
    return b;
}
// One FACE body. Counts go in as given, and the reader keeps their low ten bits, so a polygon here
// can have at most 1023 points.
Bytes faces(std::initializer_list<std::vector<uint32_t>> polys)
{
    Bytes b;
    b.id("FACE");
    for (const auto& p : polys) {
        b.u2(uint16_t(p.size()));
        for (uint32_t i : p) b.vx(i);
    }
    return b;
}
Bytes tags(std::initializer_list<std::string> names)
{
    Bytes b;
    for (const auto& n : names) b.s0(n);
    return b;
}
// An 18-byte layer header: the number, flags of 0, a pivot at the origin and an empty name.
Bytes layr(uint16_t number) { return Bytes().u2(number).u2(0).f4(0).f4(0).f4(0).s0(""); }
const Bytes kQuad = points({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});

// Parses in the constructor and keeps the loader alive for the checks. The bytes may be a
// temporary that is gone by the time the test looks at the result.
struct Load {
    Lwo2Loader loader{nullptr, nullptr};
    int32_t result;
    Load(const std::vector<uint8_t>& bytes, int32_t layer = 0, uint32_t flags = 0)
    {
        // Added to the loader's own default flags, and before parsing, which is when they take
        // effect.
        loader.loaderFlags |= flags;
        result = loader.parseBuffer(bytes.data(), bytes.size(), layer);
    }
    // Indexes the loader's surface order, not the TAGS order. It needs a load that created
    // surfaceInfo; a name-only load leaves that null.
    lwo2_surface& surface(size_t i) { return *loader.surfaceInfo->surfaces.at(i); }
};

}  // namespace

// Two independent counts check the loader: walk() for each layer, and assimp for the whole of an
// LWO2 file.
TEST(Lwo2Loader, PublicFilesMatchTheChunkWalkAndAssimp)
{
    ASSERT_TRUE(toolcheck::have({"assimp"}));
    for (const char* name : kLwo2Files) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = readFile(kModels + name);
        ASSERT_GT(bytes.size(), 12u);
        Walked w = walk(bytes);
        ASSERT_FALSE(w.layers.empty());
        for (const auto& l : w.layers) {
            SCOPED_TRACE(l.first);
            // Each layer gets a fresh loader, as one load keeps the geometry of a single layer.
            Load load(bytes, l.first);
            ASSERT_EQ(load.result, 1);
            MeshExt* mesh = load.loader.mesh();
            ASSERT_NE(mesh, nullptr);
            EXPECT_EQ(mesh->pointsMap() ? mesh->pointsMap()->elementCount() : 0, l.second.points);
            EXPECT_EQ(mesh->polygonCount, l.second.polygons);
            expectSound(load.loader);
        }
        // Curves, patches and the like are left out of the walk's total, so a file that has them
        // cannot be compared with assimp's figure.
        if (!w.otherPolygons) {
            EXPECT_EQ(int(w.totalPolygons), assimpFaces(kModels + name));
        }
    }
    for (const char* name : kLwobFiles) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = readFile(kModels + name);
        Walked w = walk(bytes);
        Load load(bytes, 0);
        ASSERT_EQ(load.result, 1);
        EXPECT_EQ(load.loader.mesh()->pointsMap()->elementCount(), w.layers[0].points);
        EXPECT_EQ(load.loader.mesh()->polygonCount, w.layers[0].polygons);
        expectSound(load.loader);
    }
}

// Fixed numbers that do not depend on walk(), so a misreading shared by the walk and the loader
// would still show up. hierarchy.lwo gives four layers of one file, each picked by its number.
TEST(Lwo2Loader, KnownCounts)
{
    struct Case {
        const char* file;
        int layer;
        uint64_t points, polygons;
    } cases[] = {
        {"LWO/LWO2/hierarchy.lwo", 1, 8, 6},           {"LWO/LWO2/hierarchy.lwo", 2, 8, 6},
        {"LWO/LWO2/hierarchy.lwo", 3, 8, 6},           {"LWO/LWO2/hierarchy.lwo", 4, 266, 288},
        {"LWO/LWO2/UglyVertexColors.lwo", 0, 1628, 1735}, {"LWO/LWO2/Subdivision.lwo", 0, 26, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " layer " + std::to_string(c.layer));
        Load load(readFile(kModels + c.file), c.layer);
        ASSERT_EQ(load.result, 1);
        EXPECT_EQ(load.loader.mesh()->pointsMap()->elementCount(), c.points);
        EXPECT_EQ(load.loader.mesh()->polygonCount, c.polygons);
    }
}

TEST(Lwo2Loader, DumpOfARealFile)
{
    // The path is relative, so the test has to run from its own directory. The check for an empty
    // text catches a missing file before the comparison.
    std::ifstream golden("data/simple_cube.dump");  // beside this test
    std::string expected((std::istreambuf_iterator<char>(golden)), {});
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(lwodump::dump((kModels + "LWS/simple_cube.lwo").c_str(), 0), expected);

    // Attached before loadFile(), which reads by path; the tests that go through parseBuffer() do
    // without it.
    lwodump::attachFileSystem();
    Lwo2Loader loader(nullptr, nullptr);
    ASSERT_EQ(loader.loadFile((kModels + "LWO/LWOB/MappingModes/bluewithcylindrictexz.lwo").c_str(), 0), 1);
    ASSERT_EQ(loader.clips.size(), 1u);
    EXPECT_EQ(loader.clips[0]->clipKind, lwoId("STIL"));
    // The image path is kept exactly as the file has it, backslashes included.
    EXPECT_STREQ(loader.clips[0]->name.c_str(), "C:\\Users\\ACG\\Desktop\\ASSIMP\\r35\\test\\models\\3DS\\IMAGE2.jpg");
    lwo2_surface& s = *loader.surfaceInfo->surfaces.at(0);
    ASSERT_EQ(s.colorBlocks.count, 1);
    EXPECT_EQ(s.colorBlocks.blocks[0]->axis, 2);
    // The raw flag word: 100 is 64 + 32 + 4, and the 4 is what selects axis 2 above.
    EXPECT_EQ(s.colorBlocks.blocks[0]->lwobFlags, 100);
    EXPECT_EQ(s.colorBlocks.blocks[0]->imageIndex, 0);
    EXPECT_NEAR(s.color.x, 0, 1e-6);
    // 0.502 and 0.753 are 128/255 and 192/255 to three places, hence the wider tolerance than for
    // the 0.
    EXPECT_NEAR(s.color.y, 0.502, 5e-4);
    EXPECT_NEAR(s.color.z, 0.753, 5e-4);
}

// Tells the failure codes apart: 0 for a file that cannot be opened, -11 for one too short for its
// header, -12 for an unknown form type and -10 for a chunk that runs past the end.
TEST(Lwo2Loader, BadInput)
{
    lwodump::attachFileSystem();
    Lwo2Loader loader(nullptr, nullptr);
    EXPECT_EQ(loader.loadFile((kModels + "invalid/empty.lwo").c_str(), 0), -11);
    EXPECT_EQ(loader.mesh(), nullptr);  // a failed load leaves no geometry
    EXPECT_EQ(Lwo2Loader(nullptr, nullptr).loadFile("/nonexistent/x.lwo", 0), 0);
    // Ten bytes: the type is cut after its second letter, so the 12-byte header is incomplete.
    const uint8_t shortForm[] = {'F', 'O', 'R', 'M', 0, 0, 0, 4, 'L', 'W'};
    EXPECT_EQ(Load(std::vector<uint8_t>(shortForm, shortForm + sizeof shortForm)).result, -11);
    EXPECT_EQ(Load(form("LWO3", Bytes())).result, -12);
    // A chunk past the end: -10, with the chunks before it applied.
    std::vector<uint8_t> past = form("LWO2", Bytes().chunk("LAYR", layr(0)).chunk("PNTS", kQuad).id("POLS").u4(400).id("FACE"));
    // POLS claims 400 bytes where 4 are left. Unlike the empty file above, this failure keeps the
    // mesh, with the four points read before it.
    Load cut(past);
    EXPECT_EQ(cut.result, -10);
    EXPECT_EQ(cut.loader.mesh()->pointsMap()->elementCount(), 4u);
}

TEST(Lwo2Loader, Framing)
{
    // VX: FF 01 02 03 is 66051 in four bytes, 01 02 is 258 in two.
    const uint8_t vx[] = {0xFF, 0x01, 0x02, 0x03, 0x01, 0x02};
    LwoCursor c(vx, vx + sizeof vx);
    EXPECT_EQ(c.vx(), 66051u);
    EXPECT_EQ(c.vx(), 258u);
    // Both reads together must use up exactly the six bytes.
    EXPECT_TRUE(c.ok && c.atEnd());
    const uint8_t cutVx[] = {0xFF, 0x01};
    LwoCursor c2(cutVx, cutVx + 2);
    // The escape byte promises three more bytes and one is there. The value is of no use then, and
    // the failure shows in the cursor's ok flag.
    c2.vx();
    EXPECT_FALSE(c2.ok);

    // Odd chunk sizes take the next chunk right after the data; the FORM size
    // (here 4) does not limit the walk.
    Bytes odd;
    // The unknown one-byte chunk puts LAYR at offset 12 + 8 + 1 = 21. A reader that padded to an
    // even offset would start at 22, take a wrong name and size, and lose the points.
    odd.chunk("XYZW", Bytes().u1(7)).chunk("LAYR", layr(0)).chunk("PNTS", kQuad);
    std::vector<uint8_t> bytes = form("LWO2", odd);
    // Byte 7 is the low byte of the FORM size. The true size, 95, fits in that byte, so the whole
    // field now reads 4.
    bytes[7] = 4;
    Load load(bytes);
    ASSERT_EQ(load.result, 1);
    EXPECT_EQ(load.loader.mesh()->pointsMap()->elementCount(), 4u);
}

TEST(Lwo2Loader, LayersTagsAndSurfaces)
{
    Bytes b;
    // Three layers, of which layer 1 is loaded. Its PTAG pairs give polygon 0 tag 1 (Blue),
    // polygon 1 tag 0 (Red) and polygon 2 tag 2 (Orphan); the pair for polygon 9 has no polygon
    // and must be passed over. The SURF chunks come in another order than the tags: Blue, Red,
    // Unused.
    b.chunk("TAGS", tags({"Red", "Blue", "Orphan"}))
        .chunk("LAYR", layr(0)).chunk("PNTS", points({0, 0, 0, 1, 0, 0, 0, 1, 0}))
        .chunk("POLS", faces({{0, 1, 2}}))
        .chunk("LAYR", layr(1)).chunk("PNTS", kQuad)
        .chunk("POLS", faces({{0, 1, 2, 3}, {0, 1, 2}, {3, 2, 1}}))
        .chunk("PTAG", Bytes().id("SURF").u2(0).u2(1).u2(1).u2(0).u2(2).u2(2).u2(9).u2(1))
        .chunk("PTAG", Bytes().id("PART").u2(0).u2(5))
        .chunk("SURF", Bytes().s0("Blue").s0("").sub("COLR", Bytes().f4(-0.5f).f4(0.2f).f4(1.5f).u2(0)))
        .chunk("SURF", Bytes().s0("Red").s0(""))
        .chunk("SURF", Bytes().s0("Unused").s0(""))
        .chunk("LAYR", layr(2)).chunk("CLIP", Bytes().u4(3).sub("STIL", Bytes().s0("a.png")))
        .chunk("ENVL", Bytes().vx(1).sub("KEY ", Bytes().f4(0).f4(1)));
    Load load(form("LWO2", b), 1);
    ASSERT_EQ(load.result, 1);
    MeshExt& m = *load.loader.mesh();
    EXPECT_EQ(m.pointsMap()->elementCount(), 4u);  // layer 1 only
    ASSERT_EQ(m.polygonCount, 3u);
    // A polygon's tag is a position among the SURF chunks, not in TAGS: tag 1 is Blue, whose SURF
    // chunk came first, hence 0.
    EXPECT_EQ(m.polygons[0].tag, 0);  // Blue is surface 0
    EXPECT_EQ(m.polygons[1].tag, 1);  // Red
    EXPECT_EQ(m.polygons[2].tag, 0);  // a tag without a SURF chunk
    EXPECT_EQ(m.polygons[0].group, 5);  // PART after SURF keeps the surfaces
    ASSERT_EQ(load.loader.surfaceInfo->surfaceCount(), 3u);
    // "Unused" has a SURF chunk but no entry in TAGS, so it has no tag to point at.
    EXPECT_EQ(load.surface(2).tagIndex, -1);
    EXPECT_EQ(load.loader.clips.size(), 1u);  // read after another layer
    EXPECT_EQ(load.loader.surfaceInfo->envelopePool.size(), 1u);

    lwo2_surface& blue = load.surface(0);
    // The file holds -0.5, 0.2 and 1.5: negative colours are raised to 0, while values above 1 are
    // kept.
    EXPECT_EQ(blue.color.x, 0.0f);
    EXPECT_FLOAT_EQ(blue.color.y, 0.2f);
    EXPECT_FLOAT_EQ(blue.color.z, 1.5f);
    lwo2_surface& red = load.surface(1);  // no sub-chunks: the defaults
    EXPECT_EQ(red.diffuse.value, 1.0f);
    EXPECT_FLOAT_EQ(red.glossiness.value, 0.4f);
    EXPECT_EQ(red.refractionIndex.value, 1.0f);
    EXPECT_EQ(red.bump.value, 1.0f);
    EXPECT_EQ(red.alphaMode, 2);
    EXPECT_EQ(red.alphaValue, 1.0f);
    EXPECT_EQ(red.sidedness, 1);
    EXPECT_EQ(red.color.x + red.color.y + red.color.z, 0.0f);

    // The name-only flag still reports success but reads no polygons and creates no surfaces, so
    // surface() must not be called on this load.
    Load nameOnly(form("LWO2", b), 1, Lwo2Loader::flagNameOnly);
    EXPECT_EQ(nameOnly.result, 1);
    EXPECT_EQ(nameOnly.loader.mesh()->polygonCount, 0u);
    EXPECT_EQ(nameOnly.loader.surfaceInfo, nullptr);
}

TEST(Lwo2Loader, VertexMaps)
{
    // The VMAP gives values to points 0 and 2 and to point 7, which does not exist. The VMAD pairs
    // are point, then polygon: point 0 gets its own value in polygon 1, and another in polygon 2,
    // which has two points and so no corner to hold it.
    Bytes b;
    b.chunk("LAYR", layr(0)).chunk("PNTS", kQuad)
        .chunk("POLS", faces({{0, 1, 2}, {0, 2, 3}, {0, 1}}))
        .chunk("VMAP", Bytes().id("TXUV").u2(2).s0("uv")
                           .vx(0).f4(0.1f).f4(0.2f).vx(7).f4(9).f4(9).vx(2).f4(0.3f).f4(0.25f))
        .chunk("VMAD", Bytes().id("TXUV").u2(2).s0("uv").vx(0).vx(1).f4(0.5f).f4(0.75f).vx(0).vx(2).f4(1).f4(1))
        .chunk("VMAP", Bytes().id("RGB ").u2(3).s0("paint").vx(3).f4(1).f4(0).f4(0))
        .chunk("VMAP", Bytes().id("XXXX").u2(1).s0("odd").vx(0).f4(1));
    Load load(form("LWO2", b));
    ASSERT_EQ(load.result, 1);
    // The VMAD joins the VMAP of the same type and name, and the map of the unknown type XXXX is
    // dropped, which leaves "uv" and "paint".
    ASSERT_EQ(load.loader.layer->vertexMaps.size(), 2u);
    // Gives the layer's maps to the mesh; the lookups by name below need this first. The names
    // join the four-letter type, spaces included, and the map's own name.
    load.loader.layer->handOverVertexMaps(nullptr);
    MeshExt& m = *load.loader.mesh();
    VertexMap* uv = m.vertexMapByName("TXUV:uv");
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(uv->indexMode(), uint32_t(VertexMap::ModeCorner));
    ASSERT_EQ(uv->elementCount(), 6u);  // the two-point polygon has no corners
    float v[2];
    // Corners 0 to 2 are points 0, 1, 2 and corners 3 to 5 are points 0, 2, 3. The second
    // coordinate is turned over: 0.2 becomes 0.8, and 0.25 becomes 0.75. Corner 3 holds the VMAD
    // value, 0.75 turned to 0.25, in place of point 0's own. The zero rows stand for corners
    // without a value and are not compared.
    const float expected[6][2] = {{0.1f, 0.8f}, {0, 0}, {0.3f, 0.75f}, {0.5f, 0.25f}, {0.3f, 0.75f}, {0, 0}};
    for (uint64_t corner = 0; corner < 6; ++corner) {
        uv->getFloats(0.5f, corner, v);
        if (corner == 1 || corner == 5) {
            EXPECT_EQ(v[0], FLT_MAX) << corner;  // no value given
        } else {
            EXPECT_FLOAT_EQ(v[0], expected[corner][0]) << corner;
            EXPECT_FLOAT_EQ(v[1], expected[corner][1]) << corner;
        }
    }
    VertexMap* paint = m.vertexMapByName("RGB :paint");
    ASSERT_NE(paint, nullptr);
    // "paint" has no VMAD and is indexed by point, so the read below asks for point 3 directly.
    EXPECT_EQ(paint->indexMode(), uint32_t(VertexMap::ModePoint));
    float rgb[3];
    paint->getFloats(0.5f, 3, rgb);
    EXPECT_EQ(rgb[0], 1.0f);
}

TEST(Lwo2Loader, UnresolvablePolygonsAreEmptied)
{
    // Polygon 1 names point 9 of a mesh with four points. The tag and the VMAD both address
    // polygon 2 by its number in the file.
    Bytes b;
    b.chunk("LAYR", layr(0)).chunk("PNTS", kQuad)
        .chunk("POLS", faces({{0, 1, 2}, {0, 9, 3}, {1, 2, 3}}))
        .chunk("PTAG", Bytes().id("SURF").u2(2).u2(1))
        .chunk("VMAD", Bytes().id("TXUV").u2(2).s0("uv").vx(1).vx(2).f4(0.5f).f4(0.5f));
    Load load(form("LWO2", b));
    ASSERT_EQ(load.result, 1);
    MeshExt& m = *load.loader.mesh();
    ASSERT_EQ(m.polygonCount, 3u);
    // Emptied but not removed: the polygon keeps its place, so later chunks that count polygons
    // still reach the right one.
    EXPECT_EQ(m.polygons[1].count, 0);
    EXPECT_EQ(m.polygons[2].count, 3);
    expectSound(load.loader);
    // The corner of the third polygon's first vertex keeps its value.
    VmapNDim* uv = load.loader.layer->vertexMaps[0]->values();
    // The first polygon has rows 0 to 2 and the emptied one none, so point 1 in polygon 2 is row
    // 3.
    EXPECT_FLOAT_EQ(uv->rowData(3)[0], 0.5f);

    // Count flags: the upper six bits of a FACE count are not vertices.
    Bytes flagged;
    flagged.chunk("LAYR", layr(0)).chunk("PNTS", kQuad)
        .chunk("POLS", Bytes().id("FACE").u2(0xFC03).u2(0).u2(1).u2(2));
    // 0xFC03 masked with 0x3FF is 3. Unmasked, the reader would look for 64515 indices in six
    // bytes.
    Load masked(form("LWO2", flagged));
    ASSERT_EQ(masked.loader.mesh()->polygonCount, 1u);
    EXPECT_EQ(masked.loader.mesh()->polygons[0].count, 3);
}

TEST(Lwo2Loader, NonFacePolygonsAndTags)
{
    testutil::CaptureStream dump;
    // Built by hand rather than through Load, which passes no stream: the messages checked below
    // are written to the first argument.
    Lwo2Loader loader(&dump, nullptr);
    std::vector<uint8_t> bytes = form("LWO2", Bytes().chunk("LAYR", layr(0)).chunk("PNTS", kQuad)
                                                  .chunk("POLS", Bytes().id("PTCH").u2(3).u2(0).u2(1).u2(2))
                                                  .chunk("PTAG", Bytes().id("SURF").u2(0).u2(0)));
    // Polygons of an unsupported type are reported and skipped, and the load still succeeds. The
    // tag chunk then finds no polygons to apply to, which gives the second message.
    ASSERT_EQ(loader.parseBuffer(bytes.data(), bytes.size(), 0), 1);
    EXPECT_EQ(loader.mesh()->polygonCount, 0u);
    EXPECT_NE(dump.text().find("  Pols type:PTCH unsupported\n"), std::string::npos) << dump.text();
    EXPECT_NE(dump.text().find("Polygon tags type:SURF unsupported pols before ptag"), std::string::npos);
}

TEST(Lwo2Loader, LwobSurfaces)
{
    // Each CTEX opens a new layer, and the TFLG and TIMG after it belong to that layer, so this
    // surface has two colour layers with an image each.
    Bytes surf;
    surf.s0("Second")
        .sub("COLR", Bytes().u1(255).u1(0).u1(51).u1(0))
        .sub("FLAG", Bytes().u2(0x104))
        .sub("DIFF", Bytes().u2(256))
        .sub("LUMI", Bytes().u2(255))
        .sub("SPEC", Bytes().u2(256))
        .sub("CTEX", Bytes().s0("Planar Image Map"))
        .sub("TFLG", Bytes().u2(6))
        .sub("TIMG", Bytes().s0("first.png"))
        .sub("CTEX", Bytes().s0("Planar Image Map"))
        .sub("TFLG", Bytes().u2(8))
        .sub("TIMG", Bytes().s0("second.png"));
    Bytes b;
    // Surface numbers in POLS count from 1. The second polygon's 0xFFFF is -1: surface 1, followed
    // by one detail polygon. Treating that as a plain number would make the reader take the detail
    // data for further polygons.
    b.chunk("SRFS", tags({"First", "Second"})).chunk("PNTS", points({0, 0, 0, 1, 0, 0, 0, 1, 0}))
        .chunk("POLS", Bytes().u2(3).u2(0).u2(1).u2(2).u2(2)
                           // a polygon with one detail polygon, which is skipped
                           .u2(3).u2(2).u2(1).u2(0).u2(0xFFFF).u2(1).u2(3).u2(0).u2(1).u2(2).u2(1))
        .chunk("SURF", Bytes().s0("First").sub("FLAG", Bytes().u2(4)))
        .chunk("SURF", surf);
    Load load(form("LWOB", b));
    ASSERT_EQ(load.result, 1);
    MeshExt& m = *load.loader.mesh();
    ASSERT_EQ(m.polygonCount, 2u);
    EXPECT_EQ(m.polygons[0].tag, 1);  // surface 2: "Second"
    EXPECT_EQ(m.polygons[1].tag, 0);  // surface 1: the first SRFS name
    EXPECT_EQ(m.polygons[1].indices[0], 2u);
    EXPECT_EQ(load.surface(0).sidedness, 1);  // FLAG bit 2 only
    lwo2_surface& s = load.surface(1);
    // 0x104 is 0x100 + 4. The 4 alone gives 1, as for the surface above; with 0x100 the result is
    // 3.
    EXPECT_EQ(s.sidedness, 3);
    EXPECT_FLOAT_EQ(s.color.z, 0.2f);
    // Diffuse 256 reads as exactly 1, whereas the same number for specularity gives 256/255, about
    // 1.0039, and is not cut to 1.
    EXPECT_EQ(s.diffuse.value, 1.0f);
    EXPECT_EQ(s.luminosity.value, 1.0f);
    EXPECT_NEAR(s.specularity.value, 1.0039f, 1e-4);
    ASSERT_EQ(s.colorBlocks.count, 2);  // file order
    // TFLG 6 sets both the 2 and the 4, and the lower bit decides: axis 1. TFLG 8 sets no axis
    // bit, so the second layer has axis 0, and the 8 gives it coordinate system 1.
    EXPECT_EQ(s.colorBlocks.blocks[0]->axis, 1);
    EXPECT_EQ(s.colorBlocks.blocks[0]->coordinateSystem, 0);
    EXPECT_EQ(s.colorBlocks.blocks[1]->axis, 0);
    EXPECT_EQ(s.colorBlocks.blocks[1]->coordinateSystem, 1);
    // An index into the loader's clips, which are made from the TIMG names in the order they are
    // read.
    EXPECT_EQ(s.colorBlocks.blocks[1]->imageIndex, 1);
    ASSERT_EQ(load.loader.clips.size(), 2u);
    EXPECT_STREQ(load.loader.clips[1]->name.c_str(), "second.png");
}

TEST(Lwo2Loader, CommentParameters)
{
    // The parameters are the text between "zorv(" and the closing parenthesis, split at the first
    // comma: "a,b,c" gives "a" and "b,c". Without the closing parenthesis both are empty, and a
    // comma after it does not count.
    struct Case {
        const char* text;
        const char* first;
        const char* second;
    } cases[] = {
        {"a zorv(x,y) b", "x", "y"},     {"zorv(x)", "x", ""},       {"zorv(x", "", ""},
        {"zorv(x),y", "x", ""},          {"zorv(a,b,c)", "a", "b,c"}, {"none", "", ""},
    };
    for (const Case& c : cases) {
        lwo2_surface s;
        s.setCommentParameters(c.text);
        EXPECT_STREQ(s.commentParam1.c_str(), c.first) << c.text;
        EXPECT_STREQ(s.commentParam2.c_str(), c.second) << c.text;
    }
}

namespace {

// The header holds the ordinal, channel and enabled state inside IMAP; the layer's other settings
// follow beside it, not in it.
Bytes blok(const std::string& ordinal, const char* channel, const Bytes& rest, uint16_t enabled = 1)
{
    Bytes header;
    header.s0(ordinal).sub("CHAN", Bytes().id(channel)).sub("ENAB", Bytes().u2(enabled));
    return Bytes().sub("IMAP", header).raw(rest.b);
}

}  // namespace

TEST(Lwo2Loader, TextureLayers)
{
    // A gradient key: the position 0.5, then red, green, blue and alpha.
    Bytes key;
    key.f4(0.5f).f4(1).f4(0).f4(0).f4(1);
    Bytes surf;
    // Three colour layers, one of them disabled, then one diffuse and one bump layer. The enabled
    // colour layers are written in the reverse of their sorted order, so that the sorting shows.
    surf.s0("S").s0("")
        .sub("BLOK", blok("\x41", "COLR", Bytes().sub("PROJ", Bytes().u2(2)).sub("WRAP", Bytes().u2(0).u2(0))))
        .sub("BLOK", blok("\x80", "COLR", Bytes().sub("IKEY", Bytes().u2(0)).sub("FKEY", key).sub("IKEY", Bytes().u2(2))))
        .sub("BLOK", blok("\x90", "DIFF", Bytes().sub("FKEY", key).sub("PNAM", Bytes().s0("Slope"))))
        .sub("BLOK", blok("\x70", "COLR", Bytes(), 0))
        .sub("BLOK", blok("\x50", "BUMP", Bytes().sub("PNAM", Bytes().s0("slope"))
                                              .sub("TMAP", Bytes().sub("CNTR", Bytes().f4(1).f4(2).f4(3).u2(0))
                                                               .sub("CSYS", Bytes().u2(1)))));
    Load load(form("LWO2", Bytes().chunk("SURF", surf)));
    ASSERT_EQ(load.result, 1);
    lwo2_surface& s = load.surface(0);
    // The disabled layer is still read and kept among the surface's blocks; it is missing from the
    // list of its channel alone.
    ASSERT_EQ(s.blocks.size(), 5u);
    ASSERT_EQ(s.colorBlocks.count, 2);  // the disabled layer stays out
    // Ordinals are compared as unsigned bytes, highest first. As signed characters 0x80 would be
    // -128 and come last.
    lwo2_blokdata& gradient = *s.colorBlocks.blocks[0];  // 0x80 sorts before 0x41
    EXPECT_EQ(uint8_t(gradient.ordinal.c_str()[0]), 0x80);
    lwo2_blokdata& planar = *s.colorBlocks.blocks[1];
    EXPECT_EQ(planar.projection, 2);
    // The file's WRAP is 0, 0 and both settings come out as 1, while the bump layer, which has no
    // WRAP, keeps 0.
    EXPECT_EQ(planar.widthWrap, 1);
    EXPECT_EQ(planar.heightWrap, 1);
    Envelope4* keys = gradient.keyedGradient();
    const float colour[4] = {1, 0, 0, 1};
    for (int ch = 0; ch < 4; ++ch) {
        ASSERT_EQ(keys->inlineChannels[ch].count, 1);
        EXPECT_EQ(keys->inlineChannels[ch].first->time, 0.5f);
        EXPECT_EQ(keys->inlineChannels[ch].first->value, colour[ch]);
        EXPECT_EQ(keys->inlineChannels[ch].first->shape, EnvelopeKey::shapeStepped);  // the IKEY after FKEY
    }
    ASSERT_EQ(s.diffuse.list.count, 1);
    lwo2_blokdata& diffuse = *s.diffuse.list.blocks[0];
    // On a channel with a single value the same key gives 1 in all four envelopes, where the
    // colour layer keeps 1, 0, 0, 1.
    for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(diffuse.keyedGradient()->inlineChannels[ch].first->value, 1.0f);
    EXPECT_EQ(diffuse.gradientInput, 2);
    lwo2_blokdata& bump = *s.bump.list.blocks[0];
    // The input's name is matched with its case: "Slope" gives 2 above, and "slope" is not known.
    EXPECT_EQ(bump.gradientInput, -1);
    EXPECT_EQ(bump.center.z, 3.0f);
    EXPECT_EQ(bump.coordinateSystem, 1);
    EXPECT_EQ(bump.widthWrap, 0);

    // The scene files' text form.
    lwo2_blokdata text;
    // The layer is set up and given its channel before the keys are read, because the channel
    // decides how a key's values are spread.
    text.init(&s);
    text.channel = lwoId("COLR");
    // Two keys of five numbers each. Reading stops at the line end and leaves the pointer there,
    // so the next line is not taken for keys.
    const char* at = "0 1 0 0 1 1 0 0 1 0.5\nnext";
    text.readGradientKeys(0, nullptr, &at);
    EXPECT_EQ(text.keyedGradient()->inlineChannels[1].count, 2);
    EXPECT_EQ(text.keyedGradient()->inlineChannels[3].last->value, 0.5f);
    EXPECT_STREQ(at, "\nnext");
    // One shape number per key, in key order; the 2 makes the second key stepped, the same number
    // the IKEY sub-chunk uses.
    const char* shapes = "0 2";
    text.readGradientShapes(0, nullptr, &shapes);
    EXPECT_EQ(text.keyedGradient()->inlineChannels[0].last->shape, EnvelopeKey::shapeStepped);
}

TEST(Lwo2Loader, ClipsAndEnvelopes)
{
    Bytes b;
    // Clip 3 has FLAG twice: the later one counts, and of its 0x1FF the low byte is kept. In
    // envelope 1 a SPAN applies to the latest key, so the one ahead of the keys has nothing to
    // change. COLR names envelope 5, which stands for three in a row: 5, 6 and 7 for red, green
    // and blue.
    b.chunk("CLIP", Bytes().u4(3).sub("FLAG", Bytes().u2(7)).sub("STIL", Bytes().s0("a.png")).sub("FLAG", Bytes().u2(0x1FF)))
        .chunk("CLIP", Bytes().u4(4).sub("XREF", Bytes().u4(3).s0("b")))
        .chunk("CLIP", Bytes().u4(5).sub("ISEQ", Bytes().u1(3).u1(0).u2(0).u2(0).u2(1).u2(9).s0("seq").s0(".png")))
        .chunk("ENVL", Bytes().vx(1).sub("SPAN", Bytes().id("LINE")).sub("KEY ", Bytes().f4(0).f4(1))
                           .sub("KEY ", Bytes().f4(1).f4(3)).sub("SPAN", Bytes().id("LINE")))
        .chunk("ENVL", Bytes().vx(5).sub("KEY ", Bytes().f4(0).f4(0.25f)))
        .chunk("ENVL", Bytes().vx(7).sub("KEY ", Bytes().f4(0).f4(0.75f)))
        .chunk("ENVL", Bytes().vx(0xFFFFFF).sub("KEY ", Bytes().f4(0).f4(9)))
        .chunk("SURF", Bytes().s0("S").s0("").sub("COLR", Bytes().f4(0.5f).f4(0.5f).f4(0.5f).vx(5))
                           .sub("DIFF", Bytes().f4(0.5f).vx(1)).sub("SPEC", Bytes().f4(0.5f).vx(0xFFFFFE)));
    Load load(form("LWO2", b));
    ASSERT_EQ(load.result, 1);
    auto& clips = load.loader.clips;
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0]->clipKind, lwoId("STIL"));
    EXPECT_EQ(clips[0]->clipNumber, 3);
    EXPECT_STREQ(clips[0]->name.c_str(), "a.png");
    EXPECT_EQ(clips[0]->clipFlags, 0xFF);
    EXPECT_EQ(clips[1]->clipNumber, 4);
    // The number of the clip it refers to, as written in the file, not a position in the list.
    EXPECT_EQ(clips[1]->referencedClip, 3);
    EXPECT_STREQ(clips[2]->name.c_str(), "seq");

    const Envelope* e = load.loader.surfaceInfo->envelope(1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->first->shape, EnvelopeKey::shapeTcb);  // the SPAN before any key changed nothing
    EXPECT_EQ(e->last->shape, EnvelopeKey::shapeLinear);
    // Halfway along a straight line from 1 to 3.
    EXPECT_FLOAT_EQ(e->evaluate(0.5f, 0), 2.0f);

    // Writes the envelopes' values over the surface's constants, so the checks below see 0.5 only
    // where the named envelope does not exist.
    load.loader.surfaceInfo->evaluateAt(0.5f, nullptr, nullptr);
    lwo2_surface& s = load.surface(0);
    EXPECT_FLOAT_EQ(s.color.x, 0.25f);  // envelope 5
    EXPECT_FLOAT_EQ(s.color.y, 0.5f);   // no envelope 6: the value stays
    EXPECT_FLOAT_EQ(s.color.z, 0.75f);  // envelope 7
    EXPECT_FLOAT_EQ(s.diffuse.value, 2.0f);
    EXPECT_FLOAT_EQ(s.specularity.value, 0.5f);
    // The largest number a VX can hold is an ordinary envelope number, even though the others are
    // small.
    EXPECT_NE(load.loader.surfaceInfo->envelope(0xFFFFFF), nullptr);
}

TEST(Lwo2Loader, TagSettings)
{
    Bytes b;
    b.chunk("SURF", Bytes().s0("Glass").s0("").sub("TRAN", Bytes().f4(0.5f).u2(0)).sub("SMAN", Bytes().f4(0.5f))
                        .sub("NORM", Bytes().s0("n")))
        .chunk("SURF", Bytes().s0("Uv").s0("").sub("BLOK", blok("\x80", "DIFF", Bytes().sub("PROJ", Bytes().u2(5)))));
    Load load(form("LWO2", b));
    ASSERT_EQ(load.result, 1);
    Mesh::TagInfo glass, airPolys, uv;
    OsMesh source;
    VmapNDim* normals = new VmapNDim();
    ObjectRef ref;
    ref.assignCounted(normals);
    // The surface's NORM names its map "n"; applyToTag() finds it in the source under the type and
    // name joined.
    source.vertexMaps.set(ref, "NORM:n");
    load.surface(0).applyToTag(glass, &source);
    EXPECT_EQ(glass.tagFlags & 0x20, 0x20u);
    // SMAN is an angle in radians and the tag stores its cosine. A surface without SMAN gets 1,
    // the cosine of 0, as checked for "Uv" below.
    EXPECT_FLOAT_EQ(glass.smoothingCos, std::cos(0.5f));
    EXPECT_EQ(glass.tagNormals.targetObject(), normals);
    // The same surface without a source and with the third argument set leaves bit 0x20 clear.
    load.surface(0).applyToTag(airPolys, nullptr, true);
    EXPECT_EQ(airPolys.tagFlags & 0x20, 0u);
    load.surface(1).applyToTag(uv, nullptr);
    EXPECT_EQ(uv.tagFlags, 0x02u);
    EXPECT_EQ(uv.smoothingCos, 1.0f);
    EXPECT_EQ(load.surface(1).usesUvLayer(), 0x20000u);
}

// Each damaged layout stays inside its data.
TEST(Lwo2Loader, DamagedLayouts)
{
    // Damage inside a chunk costs that chunk or part of it and the load still gives 1. A top-level
    // chunk that runs past the end of the data gives -10.
    struct Case {
        const char* what;
        Bytes chunks;
        int32_t result;
    } cases[] = {
        {"S0 at the chunk end", Bytes().chunk("SURF", Bytes().id("Name")), 1},
        {"sub-chunk longer than its SURF", Bytes().chunk("SURF", Bytes().s0("S").s0("").id("DIFF").u2(60).f4(1)), 1},
        {"VX cut short", Bytes().chunk("LAYR", layr(0)).chunk("PNTS", kQuad).chunk("POLS", Bytes().id("FACE").u2(3).u2(0).u1(0xFF)), 1},
        {"POLS index past the points", Bytes().chunk("LAYR", layr(0)).chunk("PNTS", kQuad).chunk("POLS", faces({{0, 1, 0x123456}})), 1},
        {"VMAP dimension too large", Bytes().chunk("LAYR", layr(0)).chunk("PNTS", kQuad).chunk("VMAP", Bytes().id("TXUV").u2(60000).s0("x").u2(0)), 1},
        {"ENVL 0xFFFFFF", Bytes().chunk("ENVL", Bytes().vx(0xFFFFFF)), 1},
        {"BLOK cut inside its header", Bytes().chunk("SURF", Bytes().s0("S").s0("").sub("BLOK", Bytes().id("IMAP").u2(40).u1(0x80))), 1},
        {"chunk past the end", Bytes().chunk("LAYR", layr(0)).id("PNTS").u4(100000), -10},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load load(form("LWO2", c.chunks));
        EXPECT_EQ(load.result, c.result);
        expectSound(load.loader);
        // A layout without surfaces or envelopes may leave this null. Evaluating afterwards makes
        // use of whatever the damaged chunks left behind.
        if (load.loader.surfaceInfo) load.loader.surfaceInfo->evaluateAt(1, nullptr, nullptr);
    }
}

// The real files cut at 64 offsets and given 64 seeded byte or size edits.
TEST(Lwo2Loader, DamagedPublicFiles)
{
    // The fixed seed gives the same edits on every run, so a failure can be repeated. Adding a
    // file in the middle of the lists changes the edits of those after it.
    std::mt19937 random(57);
    std::vector<std::string> files(std::begin(kLwo2Files), std::end(kLwo2Files));
    files.insert(files.end(), std::begin(kLwobFiles), std::end(kLwobFiles));
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = readFile(kModels + name);
        // The lowest layer number, taken from the undamaged bytes, so that the copies are asked
        // for a layer the file really has.
        const int layer = walk(bytes).layers.begin()->first;
        // Damage may end in success or in a negative code, but not in 0, the result for a file
        // that cannot be opened. The maps are handed over last, because expectSound() looks at
        // them in the layer.
        auto check = [&](const std::vector<uint8_t>& damaged) {
            Load load(damaged, layer);
            EXPECT_TRUE(load.result < 0 || load.result == 1);
            expectSound(load.loader);
            if (load.loader.surfaceInfo) load.loader.surfaceInfo->evaluateAt(0.5f, nullptr, nullptr);
            if (load.loader.layer) load.loader.layer->handOverVertexMaps(nullptr);
        };
        for (int i = 1; i <= 64; ++i)
            check(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(bytes.size() * size_t(i) / 65)));
        for (int i = 0; i < 64; ++i) {
            std::vector<uint8_t> edited = bytes;
            // Offsets start at 12, which leaves the FORM header and type whole; otherwise some
            // copies would be refused before any chunk was read.
            size_t at = 12 + random() % (edited.size() - 12);
            if (i % 2) {
                edited[at] = uint8_t(random());
            } else {
                // A size field's high bytes, or an index's escape byte.
                edited[at] = uint8_t(i % 4 ? 0xFF : 0x00);
                // The edited byte may be the last one, which has no neighbour to change.
                if (at + 1 < edited.size()) edited[at + 1] = uint8_t(random());
            }
            check(edited);
        }
    }
}
