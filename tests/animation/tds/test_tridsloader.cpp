// The 3DS reader against the files of Debian's assimp-testmodels (object
// counts from an independent chunk walk here and face totals from assimp),
// small files written here for each rule, and damaged copies of the real
// files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "animation/tds/tridsloader.h"
#include "core/stream.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"
#include "tests/toolcheck.h"

namespace {

// Ends in a slash because the file names are appended to it directly.
const std::string kModels = "/usr/share/assimp/models/";

// A file that cannot be opened gives an empty vector, not an error, so a test that needs the file
// has to check for that.
std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Parses bytes through a memory stream.
struct Parsed {
    tridsloader loader;
    // Stays false when open refuses the bytes; parse is then skipped and the loader holds no
    // parsed result.
    bool opened = false;
    // The stream is local and gone once the constructor returns, so tests look only at what parse
    // has stored in the loader. The bytes are taken by value, which leaves the caller's vector
    // free for further use.
    explicit Parsed(std::vector<uint8_t> bytes)
    {
        cext_ram stream(bytes.data(), bytes.size());
        opened = loader.open(&stream);
        if (opened) loader.parse();
    }
};

// The test's own reading of a 3DS file: per named object the vertex and
// face counts of its first vertex and face chunks.
struct WalkedObject {
    std::string name;
    int points = 0, faces = 0;
};

// Low byte first: 34 12 00 00 gives 0x1234. The top byte is made unsigned before its shift, since
// 0x80 or more shifted by 24 does not fit a signed int.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

// Reads the chunks lying side by side in [begin, end) and recurses into those that hold others. It
// shares no code with the loader, so a mistake in one shows up as a difference between the two.
void walk(const std::vector<uint8_t>& d, size_t begin, size_t end, std::vector<WalkedObject>& out)
{
    // A chunk header takes 6 bytes, a 16-bit id and a 32-bit length; fewer bytes left over cannot
    // hold another chunk.
    while (begin + 6 <= end) {
        uint16_t id = uint16_t(d[begin] | d[begin + 1] << 8);
        uint32_t len = le32(&d[begin + 2]);
        // The length counts the header too. Below 6 the walk could stand still or step into the
        // same header again, and beyond the rest it would leave the parent, so either ends this
        // level.
        if (len < 6 || len > end - begin) return;
        size_t data = begin + 6;
        // These containers have no data of their own before their children, so the children start
        // right after the header.
        if (id == 0x4D4D || id == 0x3D3D || id == 0x4100) walk(d, data, begin + len, out);
        // An object starts with its zero-terminated name, and its children follow the terminator.
        // It is pushed before the recursion so that out.back() is this object when its counts are
        // met.
        if (id == 0x4000) {
            size_t n = data;
            while (d[n]) ++n;
            out.push_back({std::string(d.begin() + long(data), d.begin() + long(n)), 0, 0});
            walk(d, n + 1, begin + len, out);
        }
        // The count is the first 16-bit word of the chunk. An object must already have been
        // pushed, because out.back() on an empty vector is undefined.
        if (id == 0x4110) out.back().points = d[data] | d[data + 1] << 8;
        if (id == 0x4120) out.back().faces = d[data] | d[data + 1] << 8;
        begin += len;
    }
}

// Returns the face total that the assimp tool reports, or -1 when the command cannot be started or
// prints no such line. No mesh total can equal -1, so a failed run makes the comparison fail.
int assimpFaces(const std::string& path)
{
    std::string cmd = "assimp info '" + path + "' -r 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char line[512];
    int faces = -1;
    // The scan writes straight into faces and leaves it alone on lines that do not match; with
    // several matching lines the last one counts.
    while (fgets(line, sizeof line, p))
        if (std::sscanf(line, "Faces: %d", &faces) == 1) {}
    pclose(p);
    return faces;
}

// Paths below kModels. The last has no extension, which makes no difference here, as the loader is
// handed only the bytes.
const char* const kFiles[] = {
    "3DS/CameraRollAnim.3ds",          "3DS/CameraRollAnimWithChildObject.3ds", "3DS/TargetCameraAnim.3ds",
    "3DS/fels.3ds",                    "3DS/test1.3ds",                         "3DS/RotatingCube.3DS",
    "3DS/cube_with_diffuse_texture.3DS", "3DS/cube_with_specular_texture.3DS", "3DS/cubes_with_alpha.3DS",
    "3DS/testFormatDetection",
};

// Every polygon of every mesh names existing points.
void expectSound(const tridsloader& loader)
{
    // Meshes without faces pass. A failed ASSERT leaves only this function, so the calling test
    // goes on with its next file or case.
    for (const auto& m : loader.meshes) {
        for (uint64_t i = 0; i < m->mesh->polygonCount; ++i) {
            const PolygonRecord& p = m->mesh->polygons[i];
            for (int32_t k = 0; k < p.count; ++k) ASSERT_LT(p.indices[k], m->vertexCount);
        }
    }
}

// Chunk writer for the small files.
struct Chunk {
    // The bytes written so far. Each writer appends and returns the chunk itself, so a layout can
    // be spelled out as one chain of calls.
    std::vector<uint8_t> b;
    // Low byte first, and u32 writes its low half first: u32(0x11223344) appends 44 33 22 11.
    Chunk& u16(uint16_t v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); return *this; }
    Chunk& u32(uint32_t v) { u16(uint16_t(v)); return u16(uint16_t(v >> 16)); }
    // Copies the bit pattern through memcpy, as the file stores the float's own four bytes and not
    // a converted number.
    Chunk& f32(float f) { uint32_t v; std::memcpy(&v, &f, 4); return u32(v); }
    // Appends the terminating zero as well, so an empty string still takes one byte.
    Chunk& str(const std::string& s) { b.insert(b.end(), s.begin(), s.end()); b.push_back(0); return *this; }
    Chunk& add(const std::vector<uint8_t>& c) { b.insert(b.end(), c.begin(), c.end()); return *this; }
};
// Puts the 6-byte header before the body and counts it in the length: a 2-byte body gives a length
// of 8. Nested calls therefore produce correct lengths from the inside out.
std::vector<uint8_t> chunk(uint16_t id, const std::vector<uint8_t>& body)
{
    Chunk c;
    c.u16(id).u32(uint32_t(body.size() + 6)).add(body);
    return c.b;
}
// Joins finished chunks as neighbours on one level, without a header around them.
std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Takes three floats per point and writes the point count before them, so the list must hold a
// multiple of three.
std::vector<uint8_t> vertices(std::initializer_list<float> xyz)
{
    Chunk c;
    c.u16(uint16_t(xyz.size() / 3));
    for (float v : xyz) c.f32(v);
    return chunk(0x4110, c.b);
}
// Takes three point numbers per face. The children go inside the face chunk, behind the face list,
// which is where material groups belong.
std::vector<uint8_t> faces(std::initializer_list<uint16_t> abc, const std::vector<uint8_t>& children = {})
{
    Chunk c;
    c.u16(uint16_t(abc.size() / 3));
    int k = 0;
    for (uint16_t v : abc) {
        c.u16(v);
        // Each face takes four 16-bit words in the file; the fourth is written as 0 after every
        // third index.
        if (++k % 3 == 0) c.u16(0);
    }
    return chunk(0x4120, c.add(children).b);
}
// The name stands directly in the object chunk, and the vertex, face and texture coordinate chunks
// go one level deeper, inside 0x4100.
std::vector<uint8_t> object(const std::string& name, const std::vector<uint8_t>& mesh)
{
    return chunk(0x4000, Chunk().str(name).add(chunk(0x4100, mesh)).b);
}
// extra lands beside the editor chunk, not inside it; the key-frame chunk goes there.
std::vector<uint8_t> file(const std::vector<uint8_t>& editor, const std::vector<uint8_t>& extra = {})
{
    return chunk(0x4D4D, cat({chunk(0x3D3D, editor), extra}));
}
std::vector<uint8_t> material(const std::string& name)
{
    return chunk(0xAFFF, chunk(0xA000, Chunk().str(name).b));
}
// Lists faces by their number in the face chunk, counted from 0. The numbers are not checked here,
// so tests can name faces that do not exist.
std::vector<uint8_t> group(const std::string& name, std::initializer_list<uint16_t> faceNumbers)
{
    Chunk c;
    c.str(name).u16(uint16_t(faceNumbers.size()));
    for (uint16_t f : faceNumbers) c.u16(f);
    return chunk(0x4130, c.b);
}

}  // namespace

TEST(TridsLoader, PublicFilesMatchTheChunkWalkAndAssimp)
{
    // Without the tool the test fails instead of passing with the comparison left out.
    ASSERT_TRUE(toolcheck::have({"assimp"}));
    for (const char* name : kFiles) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> bytes = readFile(kModels + name);
        ASSERT_FALSE(bytes.empty());
        std::vector<WalkedObject> walked;
        walk(bytes, 0, bytes.size(), walked);
        Parsed p(bytes);
        ASSERT_TRUE(p.opened);
        // Both lists are indexed together below, so a different object count has to stop the test
        // here.
        ASSERT_EQ(p.loader.meshes.size(), walked.size());
        int total = 0;
        for (size_t i = 0; i < walked.size(); ++i) {
            const tridsloader::stMesh& m = *p.loader.meshes[i];
            EXPECT_EQ(m.name, walked[i].name);
            EXPECT_EQ(int(m.vertexCount), walked[i].points);
            EXPECT_EQ(int(m.mesh->polygonCount), walked[i].faces);
            total += int(m.mesh->polygonCount);
        }
        // Assimp gives one total per file, so this catches an error that the walk and the loader
        // might share.
        EXPECT_EQ(total, assimpFaces(kModels + name));
        expectSound(p.loader);
    }
}

TEST(TridsLoader, KnownObjects)
{
    Parsed fels(readFile(kModels + "3DS/fels.3ds"));
    ASSERT_EQ(fels.loader.meshes.size(), 1u);
    EXPECT_EQ(fels.loader.meshes[0]->vertexCount, 386u);
    EXPECT_EQ(fels.loader.meshes[0]->mesh->polygonCount, 768u);

    Parsed test1(readFile(kModels + "3DS/test1.3ds"));
    ASSERT_EQ(test1.loader.meshes.size(), 9u);
    for (const auto& m : test1.loader.meshes) {
        EXPECT_EQ(m->vertexCount, 32u);
        EXPECT_EQ(m->mesh->polygonCount, 12u);
    }

    std::vector<uint8_t> roll = readFile(kModels + "3DS/CameraRollAnim.3ds");
    cext_ram stream(roll.data(), roll.size());
    tridsloader loader;
    // loadMesh opens, parses and looks up in one call. The later findMesh calls use what it left
    // in the loader.
    MeshExt* box = loader.loadMesh(&stream, "Box01", 0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->polygonCount, 12u);
    ASSERT_NE(box->pointsMap(), nullptr);
    EXPECT_EQ(box->pointsMap()->elementCount(), 26u);
    // The camera is found as an object too, but with no faces and a null points map, so callers
    // must check the map before using it.
    MeshExt* camera = loader.findMesh("Camera01", 0);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->polygonCount, 0u);
    EXPECT_EQ(camera->pointsMap(), nullptr);
    EXPECT_EQ(loader.findMesh("Nothing", 0), nullptr);
    EXPECT_FALSE(loader.animations.empty());
}

// A file cut inside its last chunk keeps every object read before the cut
// (the whole file's counts) and says it was cut; a whole file does not.
TEST(TridsLoader, FileCutShortKeepsWhatItHolds)
{
    const std::vector<uint8_t> whole = readFile(kModels + "3DS/fels.3ds");
    ASSERT_GT(whole.size(), 100u);
    Parsed full(whole);
    EXPECT_FALSE(full.loader.truncated);
    // One missing byte is enough for the file to count as truncated, though the object's full
    // counts are still expected.
    Parsed cut(std::vector<uint8_t>(whole.begin(), whole.end() - 1));
    ASSERT_TRUE(cut.opened);
    EXPECT_TRUE(cut.loader.truncated);
    ASSERT_EQ(cut.loader.meshes.size(), 1u);
    EXPECT_EQ(cut.loader.meshes[0]->vertexCount, 386u);
    EXPECT_EQ(cut.loader.meshes[0]->mesh->polygonCount, 768u);
    expectSound(cut.loader);
}

// An unusable stream, a null stream and a file of another format all give null. One loader takes
// all three in turn, so a refusal must not stop it from accepting the next call.
TEST(TridsLoader, NotA3dsFile)
{
    std::vector<uint8_t> empty = readFile(kModels + "invalid/empty.3ds");
    cext_ram stream(empty.data(), empty.size());
    tridsloader loader;
    EXPECT_EQ(loader.loadMesh(&stream, nullptr, 0), nullptr);
    EXPECT_EQ(loader.loadMesh(nullptr, nullptr, 0), nullptr);
    std::vector<uint8_t> lwo = readFile(kModels + "LWS/simple_cube.lwo");
    cext_ram other(lwo.data(), lwo.size());
    EXPECT_EQ(loader.loadMesh(&other, nullptr, 0), nullptr);
}

TEST(TridsLoader, UvsMaterialsAndUnnamedObjects)
{
    Chunk uv;
    uv.u16(3).f32(0.25f).f32(0.75f).f32(1).f32(0).f32(0).f32(1);
    // Two unnamed objects and the name "red" twice. The first object has two faces; its red group
    // lists face 1 and a face 7 that does not exist, which has to be ignored.
    std::vector<uint8_t> bytes =
        file(cat({material("red"), material("blue"), material("red"),
                  object("", cat({vertices({0, 0, 0, 1, 0, 0, 0, 1, 0}),
                                  faces({0, 1, 2, 2, 1, 0}, cat({group("red", {1, 7}), group("blue", {0})})),
                                  chunk(0x4140, uv.b)})),
                  object("", cat({vertices({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}), faces({0, 1, 2})}))}));
    Parsed p(bytes);
    ASSERT_TRUE(p.opened);
    ASSERT_EQ(p.loader.meshes.size(), 2u);
    // The second argument picks among the matches, counted from 0. A null name and an empty one
    // both reach the unnamed objects, and an index past the last gives null.
    EXPECT_EQ(p.loader.findMesh(nullptr, 0), p.loader.meshes[0]->mesh);
    EXPECT_EQ(p.loader.findMesh("", 1), p.loader.meshes[1]->mesh);
    EXPECT_EQ(p.loader.findMesh(nullptr, 2), nullptr);
    MeshExt& m = *p.loader.meshes[0]->mesh;
    ASSERT_EQ(m.polygonCount, 2u);
    // Material numbers count from 0 in file order, red 0, blue 1, red 2; for a repeated name the
    // later one wins.
    EXPECT_EQ(m.polygons[0].tag, 1);  // "blue"
    EXPECT_EQ(m.polygons[1].tag, 2);  // the later "red"
    VertexMap* uvs = m.vertexMapByName("textureUv");
    ASSERT_NE(uvs, nullptr);
    float v[2];
    // The second coordinate is flipped on reading: the file's 0.75 comes back as 1 - 0.75 = 0.25,
    // and point 1's 0 as 1. The first stays as it is.
    uvs->getFloats(0.5f, 0, v);
    EXPECT_FLOAT_EQ(v[0], 0.25f);
    EXPECT_FLOAT_EQ(v[1], 0.25f);
    uvs->getFloats(0.5f, 1, v);
    EXPECT_FLOAT_EQ(v[1], 1.0f);
}

TEST(TridsLoader, MaterialsAndTracks)
{
    // Written by hand with length 9, the 6 header bytes and three colour bytes. They are scaled by
    // 255, so 51 becomes 0.2; the percentage 40 below becomes 0.4.
    std::vector<uint8_t> colour = cat({Chunk().u16(0x11).u32(9).b, {255, 0, 51}});
    std::vector<uint8_t> transparency = Chunk().u16(0x30).u32(8).u16(40).b;
    Chunk pos, rot;
    // A track starts with seven 16-bit words, the sixth holding the key count. Each key then has
    // three words, the first being its frame, followed by its floats: three for a position, the
    // angle and three axis parts for a rotation.
    pos.u16(0).u16(0).u16(0).u16(0).u16(0).u16(2).u16(0);
    pos.u16(0).u16(0).u16(0).f32(1).f32(2).f32(3);
    pos.u16(10).u16(0).u16(0).f32(4).f32(5).f32(6);
    rot.u16(0).u16(0).u16(0).u16(0).u16(0).u16(2).u16(0);
    rot.u16(0).u16(0).u16(0).f32(2).f32(0).f32(0.6f).f32(0.8f);
    rot.u16(5).u16(0).u16(0).f32(0.5f).f32(1).f32(1).f32(1);
    std::vector<uint8_t> keys = chunk(
        0xB000, chunk(0xB002, cat({chunk(0xB010, Chunk().str("Box01").u16(0).u16(0).u16(0xFFFF).b),
                                   chunk(0xB020, pos.b), chunk(0xB021, rot.b)})));
    std::vector<uint8_t> bytes = file(chunk(0xAFFF, cat({chunk(0xA000, Chunk().str("m").b), chunk(0xA020, colour),
                                                         chunk(0xA050, transparency),
                                                         chunk(0xA200, chunk(0xA300, Chunk().str("a.png").b))})),
                                      keys);
    Parsed p(bytes);
    ASSERT_EQ(p.loader.materials.size(), 1u);
    const tridsloader::stMaterial& m = *p.loader.materials[0];
    EXPECT_EQ(m.name, "m");
    EXPECT_EQ(m.textureMap, "a.png");
    EXPECT_FLOAT_EQ(m.diffuse[0], 1.0f);
    EXPECT_FLOAT_EQ(m.diffuse[2], 0.2f);
    EXPECT_FLOAT_EQ(m.transparency, 0.4f);
    ASSERT_EQ(p.loader.animations.size(), 1u);
    const stAnimation& a = *p.loader.animations[0];
    EXPECT_STREQ(a.name, "Box01");
    ASSERT_EQ(a.positions.size(), 2u);
    EXPECT_EQ(a.positions[1].frame, 10);
    EXPECT_FLOAT_EQ(a.positions[1].value[1], 6.0f);  // second and third swapped
    EXPECT_FLOAT_EQ(a.positions[1].value[2], 5.0f);
    ASSERT_EQ(a.rotations.size(), 2u);
    // Rotations are changed on reading too: the first angle becomes 2.0 - 1.57 = 0.43, and the
    // axis parts 0.6 and 0.8 come back squared and swapped.
    EXPECT_FLOAT_EQ(a.rotations[0].angle, 2.0f - 1.57f);
    EXPECT_FLOAT_EQ(a.rotations[0].axis[1], 0.64f);  // z squared
    EXPECT_FLOAT_EQ(a.rotations[0].axis[2], 0.36f);  // y squared
    // The second key's angle, 1.93, contains the first key's 2.0, so the keys have to be handled
    // in order.
    EXPECT_FLOAT_EQ(a.rotations[1].angle, 3 * 0.5f + 2.0f - 1.57f);
}

// Each damaged layout keeps the reader inside the data and every face on
// existing points.
TEST(TridsLoader, DamagedLayouts)
{
    // Three faces on three points. The middle one names point 9 and must go, which leaves two.
    std::vector<uint8_t> cube = object("c", cat({vertices({0, 0, 0, 1, 0, 0, 0, 1, 0}), faces({0, 1, 2, 0, 1, 9, 2, 1, 0})}));
    // The stray header claims length 0, which could never move the reader forward; the cube before
    // it has to survive.
    std::vector<uint8_t> lengthZero = file(cat({cube, Chunk().u16(0x4000).u32(0).str("x").b}));
    // The name is far longer than usual, and the group also lists face 5 of a mesh that has just
    // one face.
    std::vector<uint8_t> longGroupName = file(
        cat({material(std::string(300, 'g')),
             object("c", cat({vertices({0, 0, 0, 1, 0, 0, 0, 1, 0}), faces({0, 1, 2}, group(std::string(300, 'g'), {0, 5}))}))}));
    // Faces and a vertex chunk that promises 3 points without holding any, both outside an object.
    // They must not create a mesh or spoil the cube that follows.
    std::vector<uint8_t> facesFirst = file(cat({faces({0, 1, 2}), chunk(0x4110, {3, 0}), cube}));
    // Object a is itself 14 bytes long and correct, but its child claims 1000. Only that child is
    // given up: a stays as a mesh without faces, and the cube after it is still read.
    std::vector<uint8_t> childPastParent = file(cat({chunk(0x4000, Chunk().str("a").u16(0x4100).u32(1000).b), cube}));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t meshes;
        uint64_t firstFaces;
    } cases[] = {
        {"length 0 ends the level", lengthZero, 1, 2},
        {"face past the vertices dropped", file(cube), 1, 2},
        {"300-byte group name", longGroupName, 1, 1},
        {"faces before any object", facesFirst, 1, 2},
        {"child past its parent", childPastParent, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parsed p(c.bytes);
        ASSERT_TRUE(p.opened);
        ASSERT_EQ(p.loader.meshes.size(), c.meshes);
        EXPECT_EQ(p.loader.meshes[0]->mesh->polygonCount, c.firstFaces);
        expectSound(p.loader);
    }
    // Slot 1 held {0, 1, 9} in the file; a last index of 0 shows that {2, 1, 0} has taken its
    // place.
    Parsed dropped(file(cube));
    EXPECT_EQ(dropped.loader.meshes[0]->mesh->polygons[1].indices[2], 0u);  // the third face moved up
}

// Real files cut short and given seeded byte or size edits.
TEST(TridsLoader, DamagedPublicFiles)
{
    // The fixed seed gives the same edits on every run, so a failure can be repeated.
    std::mt19937 random(55);
    for (const char* name : kFiles) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = readFile(kModels + name);
        for (int i = 1; i <= 64; ++i) {
            // Cuts at 1/65 to 64/65 of the size, never the whole file: 650 bytes give pieces of
            // 10, 20 and so on up to 640.
            std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(bytes.size() * i / 65));
            Parsed p(cut);
            expectSound(p.loader);
        }
        for (int i = 0; i < 64; ++i) {
            // Starts from the undamaged bytes each time, so the edits do not add up.
            std::vector<uint8_t> edited = bytes;
            size_t at = random() % edited.size();
            // Odd rounds change one byte at random. Even rounds alternate between 0x00 and 0xFF
            // and randomise the next byte as well, if there is one.
            if (i % 2) {
                edited[at] = uint8_t(random());
            } else {
                // A length field's high or low byte, wherever it lies.
                edited[at] = uint8_t(i % 4 ? 0xFF : 0x00);
                if (at + 1 < edited.size()) edited[at + 1] = uint8_t(random());
            }
            Parsed p(edited);
            expectSound(p.loader);
        }
    }
}
