// Mesh files read back: OBJ with its material libraries, 3DG1 and the load
// dispatcher, on small files written here and on the OBJ models of Debian's
// assimp-testmodels (whose v and f line counts are the oracle), truncated
// and mutated copies included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "animation/tds/tridsloader.h"
#include "core/cextfs.h"
#include "core/module.h"
#include "core/stream.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshfiles.h"
#include "geometry/mesh/meshread.h"
#include "geometry/mesh/smoothing.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/shapes/tessbreak.h"
#include "meshimport/meshimport.h"
#include "raytrace/scene/sceneholder.h"
#include "shading/nodes/shadernodes.h"
#include "shading/nodes/standardsurface.h"
#include "shading/objects/objectsource.h"
#include "tests/capturestream.h"
#include "tests/fakeholderscene.h"
#include "tests/geometry/objreader.h"
#include "tests/meshbuild.h"
#include "tests/testutil.h"

namespace {

using testutil::CaptureStream;
using testutil::TestMesh;

// A scratch folder with the files a case writes.
struct Folder {
    testutil::ScratchDir scratch{"meshfiles"};
    const std::string& path = scratch.path();
    std::string write(const std::string& name, const std::string& text) const
    {
        const std::string file = scratch / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
};

// A local file, or null.
cext_stream* openLocal(const std::string& name, int mode)
{
    cext_stream* s = new cextStdioFile(name.c_str(), mode);
    if (s->isGood()) return s;
    cextClose(s);
    return nullptr;
}

struct Reader {
    CaptureStream log;
    std::vector<std::string> opened;
    MeshFileSource source;
    Reader()
    {
        source.open = [this](const char* name) {
            opened.push_back(name);
            return openLocal(name, CEXT_MODE_READ);
        };
        source.log = &log;
    }
    bool load(MeshExt& mesh, const std::string& file) { return loadMeshFile(mesh, source, file.c_str(), 0, nullptr); }
};

uint64_t pointCount(MeshExt& m) { return m.pointsMap() ? m.pointsMap()->elementCount() : 0; }

std::vector<float> rowOf(const VertexMap& map, uint64_t i)
{
    std::vector<float> v(size_t(map.dimension()));
    map.getFloats(0.5f, i, v.data());
    return v;
}

std::vector<uint64_t> cornersOf(const PolygonRecord& p) { return {p.indices, p.indices + p.count}; }

TEST(ObjFiles, PointsFacesCoordinatesAndNormals)
{
    Folder dir;
    Reader r;
    TestMesh m;
    const std::string file = dir.write("a.obj",
                                       "\xEF\xBB\xBF# a quad and a triangle\n"
                                       "v 0 0 0\nv 1 0 0\nv 1 1 0\n  v 0 1 0\n"
                                       "vt 0.25 0.75\nvt 1 1\nvn 0 0 1\nvn 0 1 0\n"
                                       "o thing\ng part\ns 1\n"
                                       "f 1/1 2/2 3/1 4/2\n"
                                       "f 1//2 3//1 4//2\n");
    ASSERT_TRUE(r.load(*m, file)) << r.log.text();
    EXPECT_EQ(pointCount(*m), 4u);
    ASSERT_EQ(m->polygonCount, 2u);
    // Corners in turned order (the first stays first): the file is right-handed.
    EXPECT_EQ(cornersOf(m->polygons[0]), (std::vector<uint64_t>{0, 3, 2, 1}));
    EXPECT_EQ(cornersOf(m->polygons[1]), (std::vector<uint64_t>{0, 3, 2}));
    // Texture rows per corner, v turned over; the triangle has none.
    VertexMap* uv = m->vertexMapByName("0");
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(uv->indexMode(), uint32_t(VertexMap::ModeCorner));
    ASSERT_EQ(uv->elementCount(), 7u);
    EXPECT_EQ(rowOf(*uv, 0), (std::vector<float>{0.25f, 0.25f}));
    EXPECT_EQ(rowOf(*uv, 1), (std::vector<float>{1.0f, 0.0f}));
    EXPECT_EQ(rowOf(*uv, 5), (std::vector<float>{0.0f, 0.0f}));
    // Normals only where the entries name them.
    VertexMap* n = m->normalsMap();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->indexMode(), uint32_t(VertexMap::ModeCorner));
    ASSERT_EQ(n->elementCount(), 7u);
    EXPECT_EQ(rowOf(*n, 0), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(rowOf(*n, 4), (std::vector<float>{0, 1, 0}));
    EXPECT_EQ(rowOf(*n, 5), (std::vector<float>{0, 1, 0}));
    EXPECT_EQ(rowOf(*n, 6), (std::vector<float>{0, 0, -1}));
    EXPECT_EQ(r.log.text(), "");
}

TEST(ObjFiles, NormalsWithoutTextureFieldsMakeNoCoordinates)
{
    Folder dir;
    Reader r;
    TestMesh m;
    ASSERT_TRUE(r.load(*m, dir.write("n.OBJ", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\n")));
    EXPECT_EQ(m->vertexMapByName("0"), nullptr);
    ASSERT_NE(m->normalsMap(), nullptr);
    EXPECT_EQ(rowOf(*m->normalsMap(), 2), (std::vector<float>{0, 0, -1}));
}

// A model whose every point has one normal keeps one row per point (a
// smooth mesh holds a third of the rows); the first point met with a second
// normal (or once without and once with one) turns the rows per corner, the
// corners read before it included. Rows hold the file's normals, z turned.
TEST(ObjFiles, NormalsStayPerPointUntilAPointHasTwo)
{
    const std::string head = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 5 5 5\n"
                             "vn 1 0 0\nvn 0 1 0\nvn 0 0 1\nvn 1 1 0\n";
    const struct {
        const char* name;
        std::string faces;
        bool perCorner;
        std::vector<std::vector<float>> rows;
    } cases[] = {
        {"smooth", "f 1//1 2//2 3//3\nf 1//1 3//3 4//4\n", false,
         {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {1, 1, 0}, {0, 0, 0}}},
        {"second normal", "f 1//1 2//2 3//3\nf 1//4 3//3 4//4\n", true,
         {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 1, 0}, {1, 1, 0}, {0, 0, -1}}},
        {"first without", "f 1 2 3\nf 1//1 3//3 4//4\n", true,
         {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder dir;
        Reader r;
        TestMesh m;
        ASSERT_TRUE(r.load(*m, dir.write("n.obj", head + c.faces))) << r.log.text();
        VertexMap* n = m->normalsMap();
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->indexMode(), uint32_t(c.perCorner ? VertexMap::ModeCorner : VertexMap::ModePoint));
        ASSERT_EQ(n->elementCount(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(rowOf(*n, i), c.rows[i]) << "row " << i;
        EXPECT_EQ(r.log.text(), "");
        // Before an edit the rows become the file's per-corner ones: each
        // corner the normal its entry names.
        ASSERT_TRUE(m->unshareCornerNormals());
        n = m->normalsMap();
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->indexMode(), uint32_t(VertexMap::ModeCorner));
        if (!c.perCorner) {
            const std::vector<std::vector<float>> corners{{1, 0, 0}, {0, 0, -1}, {0, 1, 0},
                                                          {1, 0, 0}, {1, 1, 0}, {0, 0, -1}};
            ASSERT_EQ(n->elementCount(), corners.size());
            for (size_t i = 0; i < corners.size(); ++i) EXPECT_EQ(rowOf(*n, i), corners[i]) << "corner " << i;
        }
        else
            EXPECT_EQ(n->elementCount(), c.rows.size());
    }
}

TEST(ObjFiles, BadFacesAreRefusedAndLaterRowsStayAligned)
{
    Folder dir;
    Reader r;
    TestMesh m;
    const std::string file = dir.write("bad.obj",
                                       "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.5 0.5\nvt 0 0\n"
                                       "f 1/1 2/1\n"           // line 6: too few entries, dropped
                                       "f 0/1 1/1 2/1\n"       // 7: index 0
                                       "f -4/1 2/1 3/1\n"      // 8: relative index before the first point
                                       "f 1/1 2/1 4/1\n"       // 9: past the points
                                       "f 1/3 2/1 3/1\n"       // 10: past the coordinates
                                       "f 1/x 2/1 3/1\n"       // 11: not a number
                                       "f 3/2 2/2 1/2\n");     // 12: kept
    ASSERT_TRUE(r.load(*m, file));
    ASSERT_EQ(m->polygonCount, 1u);
    EXPECT_EQ(cornersOf(m->polygons[0]), (std::vector<uint64_t>{2, 0, 1}));
    VertexMap* uv = m->vertexMapByName("0");
    ASSERT_NE(uv, nullptr);
    ASSERT_EQ(uv->elementCount(), 3u);
    EXPECT_EQ(rowOf(*uv, 0), (std::vector<float>{0.0f, 1.0f}));
    ASSERT_EQ(r.log.lines.size(), 5u) << r.log.text();
    for (size_t i = 0; i < r.log.lines.size(); ++i) {
        EXPECT_EQ(r.log.lines[i].rfind("**! OBJ file '", 0), 0u);
        EXPECT_NE(r.log.lines[i].find("line " + std::to_string(7 + i) + ":"), std::string::npos) << r.log.lines[i];
    }
}

// Negative indices count back from the last point, coordinate and normal
// read before the face: the same model written with relative and with
// absolute indices loads alike.
TEST(ObjFiles, RelativeIndicesCountBackFromTheLastRow)
{
    Folder dir;
    const std::string head = "v 0 0 0\nv 1 0 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvn 0 0 1\nvn 0 1 0\n";
    const std::string tail = "v 0 1 0\nvt 0 1\nvn 1 0 0\n";
    const struct {
        const char* name;
        std::string text;
    } files[] = {{"absolute.obj", head + "f 1/1/1 2/2/2 3/1/1\n" + tail + "f 1/3/3 3/2/1 4/3/3\nf 4//3 1//1 2//2\n"},
                 {"relative.obj", head + "f -3/-2/-2 -2/-1/-1 -1/-2/-2\n" + tail +
                                      "f -4/-1/-1 -2/-2/-3 -1/-1/-1\nf -1//-1 1//-3 -3//-2\n"}};
    std::vector<std::vector<std::vector<float>>> uvRows, normalRows;
    std::vector<std::vector<std::vector<uint64_t>>> faces;
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        Reader r;
        TestMesh m;
        ASSERT_TRUE(r.load(*m, dir.write(f.name, f.text)));
        EXPECT_EQ(r.log.text(), "");
        ASSERT_EQ(m->polygonCount, 3u);
        faces.emplace_back();
        for (uint64_t i = 0; i < 3; ++i) faces.back().push_back(cornersOf(m->polygons[i]));
        VertexMap* uv = m->vertexMapByName("0");
        VertexMap* n = m->normalsMap();
        ASSERT_TRUE(uv && n);
        ASSERT_EQ(uv->elementCount(), 9u);
        ASSERT_EQ(n->elementCount(), 9u);
        uvRows.emplace_back();
        normalRows.emplace_back();
        for (uint64_t c = 0; c < 9; ++c) {
            uvRows.back().push_back(rowOf(*uv, c));
            normalRows.back().push_back(rowOf(*n, c));
        }
    }
    EXPECT_EQ(faces[0][0], (std::vector<uint64_t>{0, 2, 1}));
    EXPECT_EQ(faces[1], faces[0]);
    EXPECT_EQ(uvRows[1], uvRows[0]);
    EXPECT_EQ(normalRows[1], normalRows[0]);
}

TEST(ObjFiles, MaterialLibrariesTagsColoursAndTextures)
{
    Folder dir;
    Reader r;
    TestMesh m;
    ASSERT_EQ(mkdir((dir.scratch / "sub").c_str(), 0700), 0);
    dir.write("sub/lib.mtl", "# library\nnewmtl red\nKd 1 0 0\nnewmtl pic\nmap_Kd .\\tex.png\nmtllib deeper.mtl\n");
    dir.write("sub/deeper.mtl", "newmtl deep\nmtllib deepest.mtl\n");
    dir.write("sub/deepest.mtl", "newmtl never\n");
    const std::string file = dir.write("sub/m.obj",
                                       "mtllib lib.mtl\n"
                                       "mtllib ../escape.mtl\nmtllib http://host/x.mtl\nmtllib cextfs:zRomDisk/x.mtl\n"
                                       "v 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                       "usemtl pic\nf 1 2 3\nusemtl red\nf 1 2 3\nusemtl fresh\nf 1 2 3\n");
    ASSERT_TRUE(r.load(*m, file)) << r.log.text();
    Mesh::TagsHolder* tags = m->tagsHolder;
    ASSERT_NE(tags, nullptr);
    // Two levels of libraries: the third is not read.
    std::vector<std::string> names;
    for (size_t i = 0; i < tags->size(); ++i) names.push_back(tags->get(int64_t(i))->name);
    EXPECT_EQ(names, (std::vector<std::string>{"red", "pic", "deep", "fresh"}));
    EXPECT_EQ(m->polygons[0].tag, 1);
    EXPECT_EQ(m->polygons[1].tag, 0);
    EXPECT_EQ(m->polygons[2].tag, 3);
    auto* red = dynamic_cast<MStandardSurface*>(tags->get(0)->material);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->param(MStandardSurface::P_COLOR), 1.0);
    EXPECT_EQ(red->param(MStandardSurface::P_COLOR + 1), 0.0);
    EXPECT_EQ(red->param(MStandardSurface::P_COLOR + 3), 1.0);
    auto* pic = dynamic_cast<MStandardSurface*>(tags->get(1)->material);
    ASSERT_NE(pic, nullptr);
    auto* texture = dynamic_cast<MStandardTexture*>(pic->child(MStandardSurface::C_COLOR));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->imageFile, dir.path + "/sub/tex.png");
    EXPECT_EQ(texture->mapping.vertexMap, "0");
    EXPECT_EQ(texture->mapping.kind, 2);
    EXPECT_EQ(tags->get(3)->material, nullptr);
    // Names with a scheme are refused and a missing library is said, none opened.
    EXPECT_EQ(r.log.lines.size(), 3u) << r.log.text();
    for (const std::string& o : r.opened) EXPECT_EQ(o.find(".."), std::string::npos) << o;
    for (const std::string& o : r.opened) EXPECT_EQ(o.find("escape"), std::string::npos) << o;
}

// Many material names, each used by one face and the first used again at
// the end: every name finds its own tag, and the names are not sorted again
// after each new tag (the lookup by the tag holder's sorted names rebuilt
// them for each: n^2 / 2 names cached for n, 1.6 s for 1,000 at import).
TEST(ObjFiles, ManyMaterialNamesCostTheirNames)
{
    for (const int n : {2000, 8000}) {
        SCOPED_TRACE(n);
        Folder dir;
        Reader r;
        TestMesh m;
        std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
        for (int i = 0; i < n; ++i) text += "usemtl m" + std::to_string(i) + "\nf 1 2 3\n";
        text += "usemtl m0\nf 1 2 3\n";
        const uint64_t before = Mesh::TagsHolder::namesCached();
        ASSERT_TRUE(r.load(*m, dir.write("names.obj", text))) << r.log.text();
        EXPECT_LE(Mesh::TagsHolder::namesCached() - before, uint64_t(n));
        ASSERT_NE(m->tagsHolder, nullptr);
        ASSERT_EQ(m->tagsHolder->size(), size_t(n));
        ASSERT_EQ(m->polygonCount, uint64_t(n) + 1);
        for (int i = 0; i < n; i += 997) {
            EXPECT_EQ(m->polygons[i].tag, i);
            EXPECT_EQ(std::string(m->tagsHolder->get(i)->name), "m" + std::to_string(i));
        }
        EXPECT_EQ(m->polygons[n].tag, 0);
    }
}

// Ctrl+C (the log's break answering true) stops the read of a long file
// where it is asked, every few thousand lines: the load fails as
// interrupted, with nothing loaded, after one look.
TEST(ObjFiles, TheBreakStopsALongRead)
{
    struct BreakingLog : CaptureStream {
        int asked = 0;
        bool testInterrupt() override { return ++asked > 0; }
    };
    Folder dir;
    BreakingLog log;
    MeshFileSource source;
    source.open = [](const char* name) { return openLocal(name, CEXT_MODE_READ); };
    source.log = &log;
    std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    for (int i = 0; i < 20000; ++i) text += "usemtl m" + std::to_string(i % 7) + "\nf 1 2 3\n";
    TestMesh m;
    std::string why;
    EXPECT_FALSE(loadMeshFile(*m, source, dir.write("long.obj", text).c_str(), 0, nullptr, &why));
    EXPECT_EQ(why, "interrupted");
    EXPECT_TRUE(source.interrupted);
    EXPECT_EQ(log.asked, 1);
    EXPECT_EQ(m->polygonCount, 0u);
}

// OBJ is right-handed, the scene left-handed: z turns over for points and
// normals and every face's corners turn, so a face keeps its front: the
// scene's face normal (c0 - c2) x (c1 - c2) points along the file's normal
// as imported.
TEST(ObjFiles, RightHandedFileTurnsIntoTheSceneAxes)
{
    Folder dir;
    Reader r;
    TestMesh m;
    ASSERT_TRUE(r.load(*m, dir.write("z.obj", "v 0 0 2\nv 1 0 2\nv 0 1 2\nvn 0 0 1\nf 1//1 2//1 3//1\n")));
    EXPECT_EQ(rowOf(*m->pointsMap(), 1), (std::vector<float>{1, 0, -2}));
    ASSERT_EQ(m->polygonCount, 1u);
    std::vector<float> c[3];
    for (int k = 0; k < 3; ++k) c[k] = rowOf(*m->pointsMap(), m->polygons[0].indices[k]);
    const float a[3] = {c[0][0] - c[2][0], c[0][1] - c[2][1], c[0][2] - c[2][2]};
    const float b[3] = {c[1][0] - c[2][0], c[1][1] - c[2][1], c[1][2] - c[2][2]};
    const std::vector<float> face{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    EXPECT_EQ(face, (std::vector<float>{0, 0, -1}));
    EXPECT_EQ(rowOf(*m->normalsMap(), 0), (std::vector<float>{0, 0, -1}));
}

// A model's own relative names may leave its folder ("../t.png"); what they
// name must be a regular file: a FIFO (whose open would block for ever) or
// a device is refused with a line, before any open.
TEST(ObjFiles, RelativeNamesLeaveTheFolderButReachOnlyRegularFiles)
{
    Folder dir;
    Reader r;
    TestMesh m;
    ASSERT_EQ(mkdir((dir.scratch / "sub").c_str(), 0700), 0);
    dir.write("t.png", "any bytes");
    dir.write("up.mtl", "newmtl up\nKd 0 0 1\n");
    ASSERT_EQ(mkfifo((dir.scratch / "sub/f.png").c_str(), 0600), 0);
    std::string dev = "../";
    for (const char* p = dir.path.c_str(); *p; ++p) dev += *p == '/' ? "../" : "";
    dev += "dev/zero";
    dir.write("sub/m.mtl", "newmtl tex\nmap_Kd ../t.png\nnewmtl fifo\nmap_Kd f.png\nnewmtl dev\nmap_Kd " + dev + "\n");
    const std::string file = dir.write("sub/m.obj", "mtllib m.mtl\nmtllib ../up.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                                    "usemtl tex\nf 1 2 3\nusemtl up\nf 1 2 3\n");
    ASSERT_TRUE(r.load(*m, file)) << r.log.text();
    Mesh::TagsHolder* tags = m->tagsHolder;
    ASSERT_NE(tags, nullptr);
    ASSERT_EQ(tags->size(), 4u);
    EXPECT_EQ(std::string(tags->get(3)->name), "up");
    auto* up = dynamic_cast<MStandardSurface*>(tags->get(3)->material);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->param(MStandardSurface::P_COLOR + 2), 1.0);
    auto* tex = dynamic_cast<MStandardSurface*>(tags->get(0)->material);
    ASSERT_NE(tex, nullptr);
    auto* texture = dynamic_cast<MStandardTexture*>(tex->child(MStandardSurface::C_COLOR));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->imageFile, dir.path + "/sub/../t.png");
    for (int64_t i : {1, 2}) {
        auto* refused = dynamic_cast<MStandardSurface*>(tags->get(i)->material);
        EXPECT_TRUE(!refused || !refused->child(MStandardSurface::C_COLOR)) << i;
    }
    ASSERT_EQ(r.log.lines.size(), 2u) << r.log.text();
    EXPECT_NE(r.log.lines[0].find("line 4: refused file '" + dir.path + "/sub/f.png': it is not a regular file"),
              std::string::npos)
        << r.log.lines[0];
    EXPECT_NE(r.log.lines[1].find("line 6: refused file"), std::string::npos) << r.log.lines[1];
    EXPECT_NE(r.log.lines[1].find("dev/zero': it is not a regular file"), std::string::npos) << r.log.lines[1];
    for (const std::string& o : r.opened) EXPECT_EQ(o.find("f.png"), std::string::npos) << o;
}

// Vertices with a NaN or infinite coordinate (also a number beyond float's
// range) and the faces that use them: left out, counted in one line.
TEST(ObjFiles, NonFiniteVerticesAreCountedAndTheirFacesLeftOut)
{
    Folder dir;
    Reader r;
    TestMesh m;
    const std::string file = dir.write("nan.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv nan 0 0\nv 0 -inf 0\nv 1e39 0 0\n"
                                                  "f 1 2 3\nf 1 2 4\nf 4 5 6\nf 1 3 2\n");
    ASSERT_TRUE(r.load(*m, file)) << r.log.text();
    ASSERT_EQ(m->polygonCount, 2u);
    EXPECT_EQ(cornersOf(m->polygons[1]), (std::vector<uint64_t>{0, 1, 2}));
    EXPECT_EQ(r.log.text(), "**! OBJ file '" + file +
                                "': 3 vertices are not finite numbers (NaN or infinite); the 2 faces that use them "
                                "are left out\n");
}

TEST(ObjFiles, FirstWordDecidesAndAFailingLibraryFailsTheLoad)
{
    Folder dir;
    Reader r;
    TestMesh m;
    // Not OBJ at the first line: the dispatcher goes on to 3DG1.
    EXPECT_TRUE(r.load(*m, dir.write("geo.obj", "3DG1\n3\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2 5\n")));
    EXPECT_EQ(m->polygonCount, 1u);
    EXPECT_EQ(m->polygons[0].tag, 5);
    // Blank lines before the first word do not decide: that word does.
    EXPECT_TRUE(r.load(*m, dir.write("blank.obj", "\n  \r\n\t\nv 0 0 0\n")));
    EXPECT_EQ(pointCount(*m), 1u);
    EXPECT_FALSE(r.load(*m, dir.write("blankthennot.obj", "\n\nnot a mesh\n")));
    EXPECT_EQ(pointCount(*m), 0u);
    // A library that cannot be read is one line with the reason; the model loads.
    r.log.lines.clear();
    EXPECT_TRUE(r.load(*m, dir.write("lib.obj", "mtllib missing.mtl\nv 0 0 0\n")));
    EXPECT_EQ(pointCount(*m), 1u);
    ASSERT_EQ(r.log.lines.size(), 1u) << r.log.text();
    EXPECT_EQ(r.log.lines[0], "**! OBJ file '" + dir.path + "/lib.obj' line 1: material library '" + dir.path +
                                  "/missing.mtl' not read (No such file or directory): its materials keep the default");
    // Unknown keywords after the first line are skipped; an empty file is an empty mesh.
    EXPECT_TRUE(r.load(*m, dir.write("skip.obj", "v 0 0 0\nusemap x\nKs 1 1 1\n")));
    EXPECT_EQ(pointCount(*m), 1u);
    EXPECT_TRUE(r.load(*m, dir.write("empty.obj", "")));
    EXPECT_EQ(pointCount(*m), 0u);
    EXPECT_FALSE(r.load(*m, dir.path + "/none.obj"));
}

// Every material library of Debian's assimp-testmodels reads as one, some
// beginning with blank lines: as many tags as the file has "newmtl" lines.
TEST(ObjModels, EveryMaterialLibraryReads)
{
    std::vector<std::string> files;
    for (const char* name : {"box_spaces.mtl", "concave_polygon.mtl", "cube_mtllib_after_g.mtl", "cube_usemtl.mtl",
                             "empty_mat.mtl", "regr01.mtl", "regr_3429812.mtl", "space_in_material_name.mtl",
                             "spider.mtl"})
        if (access((std::string(testutil::kObjModels) + name).c_str(), R_OK) == 0)
            files.push_back(std::string(testutil::kObjModels) + name);
    if (files.empty()) GTEST_SKIP() << testutil::kObjModelsMissing;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::ifstream in(file);
        size_t newmtl = 0;
        for (std::string line; std::getline(in, line);) newmtl += line.rfind("newmtl", 0) == 0;
        Reader r;
        TestMesh m;
        ASSERT_TRUE(r.load(*m, file)) << r.log.text();
        ASSERT_NE(m->tagsHolder, nullptr);
        EXPECT_EQ(m->tagsHolder->size(), newmtl);
    }
}

// The dispatcher takes the objects of a 3DS file cut by its last byte and
// names the file and the chunk cut in one warning line.
TEST(MeshFiles3ds, ShortFileLoadsWithAWarning)
{
    std::ifstream in("/usr/share/assimp/models/3DS/fels.3ds", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1u);
    Folder dir;
    const std::string file = dir.write("fels.3ds", bytes.substr(0, bytes.size() - 1));
    Reader r;
    TestMesh m;
    ASSERT_TRUE(r.load(*m, file)) << r.log.text();
    EXPECT_EQ(pointCount(*m), 386u);
    EXPECT_EQ(m->polygonCount, 768u);
    EXPECT_EQ(r.log.text(), "**! 3DS file '" + file +
                                "': it is cut short inside chunk 0x4130 (face material group), which starts at byte "
                                "11774: only what it holds is read\n");
}

// 3DS files are right-handed with z up, the scene left-handed with y up:
// the import swaps y and z and turns each face's corners (the first stays
// first), against the reader's own data of the same file; without a name
// every object comes, one after the other.
TEST(MeshFiles3ds, ObjectsTurnIntoTheSceneAxes)
{
    const std::string file = "/usr/share/assimp/models/3DS/test1.3ds";
    cext_stream* raw = openLocal(file, CEXT_MODE_READ);
    if (!raw) GTEST_SKIP() << testutil::kObjModelsMissing;
    tridsloader reader;
    ASSERT_TRUE(reader.open(raw));
    cextClose(raw);
    reader.parse();
    ASSERT_EQ(reader.meshes.size(), 9u);
    Reader r;
    TestMesh m;
    ASSERT_TRUE(r.load(*m, file)) << r.log.text();
    uint64_t base = 0, polygon = 0;
    for (const auto& object : reader.meshes) {
        SCOPED_TRACE(object->name);
        for (uint32_t i = 0; i < object->vertexCount; ++i) {
            const std::vector<float> p = rowOf(*object->mesh->pointsMap(), i);
            ASSERT_EQ(rowOf(*m->pointsMap(), base + i), (std::vector<float>{p[0], p[2], p[1]})) << i;
        }
        for (uint64_t k = 0; k < object->mesh->polygonCount; ++k, ++polygon) {
            std::vector<uint64_t> want = cornersOf(object->mesh->polygons[k]);
            for (uint64_t& c : want) c += base;
            std::reverse(want.begin() + 1, want.end());
            ASSERT_EQ(cornersOf(m->polygons[polygon]), want) << k;
        }
        base += object->vertexCount;
    }
    EXPECT_EQ(pointCount(*m), base);
    EXPECT_EQ(m->polygonCount, polygon);
}

// Ctrl+C during a 3DS import: the statement's step break is asked before
// each chunk (an object holds 65535 faces at most) and each object's copy
// into the mesh, and once it answers yes the import stops there, as
// "interrupted". A break that never answers yes is asked all along and
// changes nothing (the control); before, a file of a million triangles was
// imported to its end whatever the break said.
TEST(MeshFiles3ds, TheBreakStopsTheImportBetweenChunks)
{
    const std::string file = "/usr/share/assimp/models/3DS/test1.3ds";
    if (!std::ifstream(file).good()) GTEST_SKIP() << testutil::kObjModelsMissing;
    struct Counting final : cextStepBreak {
        int asked = 0, yesAt;
        explicit Counting(int at) : yesAt(at) {}
        bool wantsStop() override { return ++asked >= yesAt; }
    };
    // The step break lives in the file-system module.
    ModuleSet* modules = engineModuleSet();
    std::memset(modules, 0, sizeof *modules);
    ASSERT_TRUE(modules->init(nullptr));
    struct Release {
        ~Release() { engineModuleSet()->release(); }
    } release;
    Counting never(1 << 30);
    {
        Reader r;
        TestMesh m;
        cextStepBreakScope scope(&never);
        ASSERT_TRUE(r.load(*m, file)) << r.log.text();
        EXPECT_GT(m->polygonCount, 0u);
    }
    ASSERT_GT(never.asked, 9);   // more than one ask for each of the 9 objects
    for (const int at : {1, 2, never.asked / 2, never.asked}) {
        SCOPED_TRACE(at);
        Counting stop(at);
        Reader r;
        TestMesh m;
        std::string why;
        {
            cextStepBreakScope scope(&stop);
            EXPECT_FALSE(loadMeshFile(*m, r.source, file.c_str(), 0, nullptr, &why));
        }
        EXPECT_EQ(why, "interrupted");
        EXPECT_TRUE(r.source.interrupted);
        EXPECT_EQ(stop.asked, at);
    }
}

TEST(Files3dg1, ReadsSkipsAndRefuses)
{
    Folder dir;
    Reader r;
    TestMesh m;
    ASSERT_TRUE(r.load(*m, dir.write("a.geo", "3DG1\n4\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n0\n4 0 1 2 3 7\n  \n3 3 2 1 2\n")));
    EXPECT_EQ(pointCount(*m), 4u);
    ASSERT_EQ(m->polygonCount, 2u);
    EXPECT_EQ(cornersOf(m->polygons[0]), (std::vector<uint64_t>{0, 1, 2, 3}));
    EXPECT_EQ(m->polygons[0].tag, 7);
    EXPECT_EQ(m->polygons[1].tag, 2);
    const struct {
        const char* text;
        const char* why;
    } bad[] = {
        {"3DG2\n1\n0 0 0\n", "header"},
        {"3DG1\n1000000000\n0 0 0\n", "count beyond the file"},
        {"3DG1\n3\n0 0 0\n1 0 0\n", "fewer points than announced"},
        {"3DG1\n3\n0 0 0\n1 0 0\n0 1 0\n3 0 1 3 0\n", "index at the point count"},
        {"3DG1\n3\n0 0 0\n1 0 0\n0 1 0\n3 0 1\n", "short index list"},
        {"3DG1\n3\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", "no surface index"},
        {"3DG1\n3\n0 0 0\n1 0 0\n0 1 0\n99999999999 0 1 2\n", "corner count beyond the file"},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(r.load(*m, dir.write("bad.geo", c.text))) << c.why;
        EXPECT_EQ(m->polygonCount, 0u) << c.why;
        EXPECT_EQ(pointCount(*m), 0u) << c.why;
    }
}

TEST(Files3dg1, WrittenMeshReadsBackWithItsSurfaces)
{
    Folder dir;
    TestMesh m;
    testutil::setPoints(*m, {{0, 0, 0}, {1.5f, 0, 0}, {1, 1, 0}, {0, 1, 0.25f}});
    testutil::addPolygon(*m, {0, 1, 2}, 4);
    testutil::addPolygon(*m, {0, 2, 3}, 0);
    testutil::addPolygon(*m, {3, 2, 1, 0}, 9);
    m->flushDynamicPolygons();
    const std::string file = dir.path + "/w.geo";
    cext_stream* s = openLocal(file, CEXT_MODE_WRITE);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(write3dg1Mesh(*m, *s));
    cextClose(s);
    Reader r;
    TestMesh back;
    ASSERT_TRUE(r.load(*back, file));
    ASSERT_EQ(back->polygonCount, 3u);
    for (uint64_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cornersOf(back->polygons[i]), cornersOf(m->polygons[i]));
        EXPECT_EQ(back->polygons[i].tag, m->polygons[i].tag);
    }
    EXPECT_EQ(rowOf(*back->pointsMap(), 3), (std::vector<float>{0, 1, 0.25f}));
}

// The models' v and f lines against the mesh; attached, the object counts of
// the hand-built meshes of the same models.
TEST(ObjModels, ImportAndAttach)
{
    const struct {
        const char* name;
        size_t objects;
    } models[] = {{"spider.obj", 1312}, {"WusonOBJ.obj", 3732}};
    for (const auto& model : models) {
        const std::string path = std::string(testutil::kObjModels) + model.name;
        std::vector<Vec3f> v;
        std::vector<std::vector<uint64_t>> f;
        if (!testutil::readObj(path, v, f)) GTEST_SKIP() << testutil::kObjModelsMissing;
        Reader r;
        TestMesh m;
        ASSERT_TRUE(r.load(*m, path)) << model.name;
        EXPECT_EQ(r.log.text(), "");
        ASSERT_EQ(pointCount(*m), v.size());
        ASSERT_EQ(m->polygonCount, f.size());
        // The file's faces with their corners turned (the first stays first),
        // except the few whose winding is against the normals their corners
        // give, which keep the file's order (the reader turns them to the
        // normals): three of the spider's sharp faces.
        size_t againstNormals = 0;
        for (size_t i = 0; i < f.size(); ++i) {
            std::vector<uint64_t> turned = f[i];
            std::reverse(turned.begin() + 1, turned.end());
            const std::vector<uint64_t> got = cornersOf(m->polygons[i]);
            againstNormals += got == f[i] && got != turned;
            ASSERT_TRUE(got == turned || got == f[i]) << model.name << " " << i;
        }
        EXPECT_LE(againstNormals, f.size() / 100) << model.name;
        // Flat: plain triangles.
        Mesh::TagsHolder* tags = m->tags();
        if (tags->size() == 0) tags->at(0);
        for (size_t i = 0; i < tags->size(); ++i) tags->get(int64_t(i))->smoothingCos = 1.0f;

        testutil::FakeHolderScene fake;
        fake.threads = 2;
        SceneHolder holder(&fake);
        ObjectHolder* group = holder.createGroup("s", nullptr, false);
        ObjectRef src;
        OsMesh* mesh = new OsMesh();
        src.assignCounted(mesh);
        MeshPlacement where;
        where.flags = BUILD_UV_DATA;
        ASSERT_TRUE(mesh->attach(*group, *m, where));
        size_t objects = 0;
        group->forEachObject([&](ShapeObject*) { ++objects; });
        EXPECT_EQ(objects, model.objects) << model.name;
    }
}

// Every prefix of a model file at a coarse stride and random byte changes:
// a clean answer each time (ASan watches the reads).
TEST(ObjModels, TruncatedAndMutatedFilesFailCleanly)
{
    Folder dir;
    for (const char* name : {"spider.obj", "WusonOBJ.obj"}) {
        std::ifstream in(std::string(testutil::kObjModels) + name, std::ios::binary);
        if (!in) GTEST_SKIP() << testutil::kObjModelsMissing;
        std::stringstream all;
        all << in.rdbuf();
        const std::string text = all.str();
        Reader r;
        TestMesh m;
        for (size_t n = 0; n < text.size(); n += text.size() / 97 + 1) {
            r.load(*m, dir.write(name, text.substr(0, n)));
            const uint64_t points = pointCount(*m);
            for (uint64_t i = 0; i < m->polygonCount; ++i)
                for (int32_t k = 0; k < m->polygons[i].count; ++k) ASSERT_LT(m->polygons[i].indices[k], points);
        }
        std::mt19937 random(7);
        for (int round = 0; round < 40; ++round) {
            std::string t = text;
            for (int k = 0; k < 20; ++k) t[random() % t.size()] = "0/-\n #9vfe.x"[random() % 11];
            r.load(*m, dir.write(name, t));
            const uint64_t points = pointCount(*m);
            for (uint64_t i = 0; i < m->polygonCount; ++i)
                for (int32_t k = 0; k < m->polygons[i].count; ++k) ASSERT_LT(m->polygons[i].indices[k], points);
        }
        // The same text as 3DG1 under another name: refused, not misread.
        EXPECT_FALSE(r.load(*m, dir.write("model.geo", text)));
    }
}

// Everything a mesh holds after a load, floats bit for bit, with the
// reader's warnings: two loads of one file compare as text.
std::string meshDump(MeshExt& m, const std::string& log)
{
    std::ostringstream out;
    out << std::hexfloat;
    auto rows = [&](const char* what, const VertexMap* map) {
        if (!map) return;
        out << what << " mode " << map->indexMode() << " flags " << map->flags << " dim " << map->dimension()
            << " rows " << map->elementCount() << "\n";
        std::vector<float> v(size_t(std::max(map->dimension(), 1)));
        for (uint64_t i = 0; i < map->elementCount(); ++i) {
            map->getFloats(0.5f, i, v.data());
            for (float f : v) out << ' ' << f;
            out << "\n";
        }
    };
    rows("points", m.pointsMap());
    rows("normals", m.normalsMap());
    for (uint64_t i = 0; i < m.polygonCount; ++i) {
        const PolygonRecord& p = m.polygons[i];
        out << "polygon " << i << " tag " << p.tag << " group " << p.group << " flags " << p.flags << ":";
        for (int32_t k = 0; k < p.count; ++k) out << ' ' << p.indices[k];
        out << "\n";
    }
    for (size_t i = 0; m.tagsHolder && i < m.tagsHolder->size(); ++i) {
        const Mesh::TagInfo* t = m.tagsHolder->get(int64_t(i));
        out << "tag " << i << " " << (t && t->name ? t->name : "-") << "\n";
    }
    for (size_t i = 0; m.vmaps && i < m.vmaps->size(); ++i) {
        Mesh::VmapTable::Entry* e = m.vmaps->at(i);
        rows(e->name, vertexMapOf(e->map));
    }
    out << "log:\n" << log;
    return out.str();
}

// The reader takes a file in pieces of whole lines: whatever the piece size
// (down to one byte, so that every line and every line end falls across
// pieces), a load gives the same mesh and the same warnings as one piece
// holding the whole text, and the reader never holds much more text than a
// piece (a long line at most twice over).
TEST(ObjFiles, AnyPieceSizeReadsAsTheWholeText)
{
    Folder dir;
    dir.write("lib.mtl", "newmtl red\r\nKd 1 0 0\r\nnewmtl blue\nKd 0 0 1\n");
    std::string grid = "mtllib lib.mtl\n";
    for (int j = 0; j <= 20; ++j)
        for (int i = 0; i <= 20; ++i)
            grid += "v " + std::to_string(i) + " " + std::to_string((i * j) % 7) + " " + std::to_string(j) + "\n";
    for (int j = 0; j < 20; ++j)
        for (int i = 0; i < 20; ++i) {
            const int a = j * 21 + i + 1;
            grid += (i + j) % 5 == 0 ? "usemtl blue\n" : (i + j) % 5 == 1 ? "usemtl red\n" : "";
            grid += "f " + std::to_string(a) + " " + std::to_string(a + 1) + " " + std::to_string(a + 22) + " " +
                    std::to_string(a + 21) + "\n";
        }
    std::string longFace = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf";
    for (int k = 0; k < 300; ++k) longFace += " " + std::to_string(k % 4 + 1);
    longFace += "\n";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"bom, crlf, blanks and comments",
         "\xEF\xBB\xBF# head\r\nv 0 0 0\r\n\r\n  v 1 0 0\r\nv 1 1 0\r\n\tv 0 1 0 # corner\r\nvt 0.5 0.25\r\n"
         "vn 0 0 1\r\nf 1/1/1 2/1/1 3/1/1\r\nf 1//1 3//1 4//1\r\n"},
        {"no line end at the end", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 1 0\nvn 1 0 0\nf 1//1 2//2 3//1\nf 1//2 2//2 3//2"},
        {"bad faces and a point that is not a number",
         "v 0 0 0\nv 1 0 0\nv 0 1 0\nv nan 0 0\nf 1 2 3\nf 1 2 9\nf 1 0 3\nf 1 2 4\nf 1/x 2 3\nv 1 1 1\nf 2 3 5\n"},
        {"materials and a grid", grid},
        {"a face longer than small pieces", longFace},
        {"not an OBJ file", "hello\nv 0 0 0\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.write("piece.obj", c.text);
        setObjReadPieceBytes(0);
        Reader whole;
        TestMesh a;
        const bool loaded = whole.load(*a, file);
        const std::string want = meshDump(*a, whole.log.text());
        for (size_t piece : {size_t(1), size_t(2), size_t(3), size_t(5), size_t(16), size_t(61), size_t(1000)}) {
            SCOPED_TRACE(piece);
            setObjReadPieceBytes(piece);
            Reader r;
            TestMesh m;
            EXPECT_EQ(r.load(*m, file), loaded);
            EXPECT_EQ(meshDump(*m, r.log.text()), want);
            // The file opened once, the library once more.
            EXPECT_EQ(r.opened, whole.opened);
            size_t longest = 0;
            for (size_t at = 0; at < c.text.size();) {
                size_t end = c.text.find('\n', at);
                end = end == std::string::npos ? c.text.size() : end + 1;
                longest = std::max(longest, end - at);
                at = end;
            }
            EXPECT_LE(objReadLargestPiece(), std::max(piece, 2 * longest + 2)) << c.text.size() << " bytes";
        }
    }
    setObjReadPieceBytes(0);
}

// The models of Debian's assimp-testmodels read in pieces of 4 KB give the
// meshes they give read whole, holding at most a piece of their text.
TEST(ObjModels, ReadInPiecesAsWhole)
{
    for (const char* name : {"spider.obj", "WusonOBJ.obj"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(testutil::kObjModels) + name;
        struct stat st {};
        if (stat(path.c_str(), &st) != 0) GTEST_SKIP() << testutil::kObjModelsMissing;
        setObjReadPieceBytes(0);
        Reader whole;
        TestMesh a;
        ASSERT_TRUE(whole.load(*a, path));
        const std::string want = meshDump(*a, whole.log.text());
        setObjReadPieceBytes(4096);
        Reader r;
        TestMesh m;
        ASSERT_TRUE(r.load(*m, path));
        EXPECT_EQ(meshDump(*m, r.log.text()), want);
        EXPECT_LE(objReadLargestPiece(), size_t(8192));
        EXPECT_GT(uint64_t(st.st_size), uint64_t(8192));
        setObjReadPieceBytes(0);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Attaching meshes whose size the file sets: the work grows with the
// corners (or n log n), counted through the tessellation break, which a
// build on the script's thread asks as it goes, and which stops it.

namespace {

// The OBJ text of a mesh made by `make`, loaded and attached in a group of
// a scene holder; false when the attach failed (or was broken off).
struct AttachRun {
    int64_t asked = 0;   // how often the break was asked
    bool stop = false;   // what it answers
    size_t objects = 0;
    size_t surfaces = 0;                 // the source's surface records
    std::function<void(MeshExt&)> edit;  // changes the loaded mesh first
    bool attach(const std::string& text)
    {
        Folder dir;
        Reader r;
        TestMesh m;
        if (!r.load(*m, dir.write("big.obj", text))) return false;
        if (edit) edit(*m);
        testutil::FakeHolderScene fake;
        SceneHolder holder(&fake);
        ObjectHolder* group = holder.createGroup("s", nullptr, false);
        ObjectRef src;
        OsMesh* mesh = new OsMesh();
        src.assignCounted(mesh);
        MeshPlacement where;
        TessellationBreak brk([this] {
            ++asked;
            return stop;
        });
        const bool ok = mesh->attach(*group, *m, where);
        surfaces = mesh->surfaceRecords.size();
        objects = 0;
        group->forEachObject([&](ShapeObject*) { ++objects; });
        return ok;
    }
};

std::string ringPoints(int n, double radius, double wobble)
{
    std::string t;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n, r = radius * (1 + ((i & 1) ? wobble : 0.0));
        t += "v " + std::to_string(r * std::cos(a)) + " " + std::to_string(r * std::sin(a)) + " 0\n";
    }
    return t;
}

std::string oneFace(int n, double wobble)
{
    std::string t = ringPoints(n, 1.0, wobble) + "f";
    for (int i = 1; i <= n; ++i) t += " " + std::to_string(i);
    return t + "\n";
}

std::string duplicateFaces(int n)
{
    std::string t = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    for (int i = 0; i < n; ++i) t += "f 1 2 3\n";
    return t;
}

std::string fan(int n)
{
    std::string t = "v 0 0 0\n" + ringPoints(n + 1, 1.0, 0.0);
    for (int i = 0; i < n; ++i) t += "f 1 " + std::to_string(i + 2) + " " + std::to_string(i + 3) + "\n";
    return t;
}

}  // namespace

// One face of 20,000 corners, 40,000 copies of one face and a fan of 20,000
// triangles round one point (smooth normals on, as by default): each
// attaches with one shape per triangle in work that grows with the corners
// (the build's work as reported to the break: the cutting of polygons, the
// smoothing neighbours read and the corners welded, asked once per 64 Ki
// units).
TEST(MeshAttachWork, LargeFacesCopiesAndFansCostTheirCorners)
{
    const struct {
        const char* name;
        std::string text;
        size_t corners;
        size_t shapesAtLeast;
    } cases[] = {
        {"face of 20000 corners", oneFace(20000, 0.0), 20000, 19000},
        {"40000 copies of a face", duplicateFaces(40000), 120000, 40000},
        {"fan of 20000 triangles", fan(20000), 60000, 20000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AttachRun run;
        const uint64_t looks = SmoothingWork::neighbourLooks(), compared = SmoothingWork::weldComparisons();
        ASSERT_TRUE(run.attach(c.text));
        EXPECT_GE(run.objects, c.shapesAtLeast);
        const double n = double(c.corners);
        EXPECT_LE(double(run.asked), 128.0 * n * std::log2(n) / 65536.0 + 2.0) << run.asked;
        // The smooth normals' neighbours and the weld's comparisons, counted
        // where they are done (reading every polygon at a point for each of
        // its corners makes n^2 of either).
        const uint64_t looked = SmoothingWork::neighbourLooks() - looks;
        const uint64_t comparisons = SmoothingWork::weldComparisons() - compared;
        EXPECT_GT(looked, 0u);
        EXPECT_LE(double(looked), 8.0 * n) << looked;
        EXPECT_LE(double(comparisons), 4.0 * n) << comparisons;
    }
}

// Ctrl+C (the break answering true) stops each of those builds: asked once,
// the attach fails (and the command then empties the group).
TEST(MeshAttachWork, TheBreakStopsTheBuild)
{
    for (const std::string& text : {oneFace(20000, 0.3), duplicateFaces(80000), fan(40000)}) {
        AttachRun run;
        run.stop = true;
        EXPECT_FALSE(run.attach(text));
        EXPECT_EQ(run.asked, 1);
    }
}

// A material on a high tag number of a one-triangle mesh (`meshOp m, tag,
// N, material, x;`): the attach makes a surface record per tag and the
// source looks at its per-tag light groups in one pass each when it builds,
// installs the materials and goes (this took 13 s for 200,000 at the
// script's end, comparing every tag with every earlier one). The looks are
// counted from the attach to the source's end, for N and 4N.
TEST(MeshAttachWork, AMaterialOnAHighTagNumber)
{
    uint64_t looks[2] = {0, 0};
    const int32_t tags[2] = {50000, 200000};
    for (int i = 0; i < 2; ++i) {
        const int32_t n = tags[i];
        AttachRun run;
        run.edit = [n](MeshExt& m) {
            m.tags()->at(n)->setMaterial(new MStandardSurface());
            m.polygons[0].tag = n;
        };
        const uint64_t before = OsMesh::lightGroupLooks();
        ASSERT_TRUE(run.attach("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
        looks[i] = OsMesh::lightGroupLooks() - before;
        EXPECT_EQ(run.surfaces, size_t(n) + 1);
        EXPECT_EQ(run.objects, 1u);
        // A few passes over the tags, whatever their number.
        EXPECT_GT(looks[i], uint64_t(n));
        EXPECT_LE(looks[i], 8 * uint64_t(n)) << n << " tags";
    }
    EXPECT_LE(looks[1], 5 * looks[0]) << looks[0] << " then " << looks[1];
}
