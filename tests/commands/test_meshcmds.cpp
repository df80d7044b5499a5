// The mesh, vertex-map, shader-node and material commands through an engine
// instance: scripts build maps, meshes and nodes, the objects behind the
// symbols are checked, and meshes from Debian's assimp-testmodels go
// through the script, 3DG1 and JSON writers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "commands/commandtable.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/shapes/fibers.h"
#include "image/bitmap.h"
#include "shading/nodes/shadernodes.h"
#include "shading/nodes/standardsurface.h"
#include "tests/engine/engine_modules_env.h"
#include "image/bitmap_templates.h"
#include "render/renderview.h"
#include "render/scene.h"
#include "tests/commands/instancescript.h"
#include "tests/engine/script/script_test_support.h"
#include "tests/geometry/objreader.h"
#include "tests/testutil.h"

namespace {

std::string fileText(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// An engine instance with the real command set, a scratch folder as its
// working directory for the files the scripts write.
class MeshScripts : public InstanceScriptTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.make("meshcmds"));
        dir = scratch.path();
        ASSERT_TRUE(scratch.enter());
        ASSERT_NO_FATAL_FAILURE(startInstance());
    }
    void TearDown() override
    {
        stop();
        EXPECT_TRUE(scratch.remove());
    }
    void stop()
    {
        held.clear();
        stopInstance();
    }
    // A second, fresh instance (the first one's symbols gone).
    void restart()
    {
        stop();
        log.lines.clear();
        startInstance();
    }

    // The picture of the last render (null without one).
    BitmapFloatRGB* renderedPicture()
    {
        Scene* scene = static_cast<Scene*>(zi->scene());
        return scene && scene->defaultView() ? scene->defaultView()->displayBuffer() : nullptr;
    }

    // The message of a failing script.
    std::string failure(const std::string& text)
    {
        log.lines.clear();
        EXPECT_EQ(run(text), 1) << text;
        return logText();
    }

    ScriptSymbolCore* core(const char* name) { return symbolCore(parser->findByPath(name)); }
    VertexMap* vmap(const char* name)
    {
        held.emplace_back();
        ScriptSymbolCore* c = core(name);
        return c && c->getVertexMap(held.back(), nullptr) ? vertexMapOf(held.back()) : nullptr;
    }
    MeshExt* mesh(const char* name)
    {
        held.emplace_back();
        ScriptSymbolCore* c = core(name);
        return c && c->getMesh(held.back(), nullptr) ? dynamic_cast<MeshExt*>(held.back().targetObject()) : nullptr;
    }
    template <class T>
    T* node(const char* name)
    {
        held.emplace_back();
        ScriptSymbolCore* c = core(name);
        return c && c->getNodeObject(held.back(), nullptr) ? dynamic_cast<T*>(held.back().targetObject()) : nullptr;
    }

    testutil::ScratchDir scratch;
    std::string dir;
    std::vector<ObjectRef> held;
};

// A script that builds mesh `name` from an OBJ model's points and faces.
std::string meshScript(const std::string& objPath, const char* name, size_t& points, size_t& faces)
{
    std::vector<Vec3f> v;
    std::vector<std::vector<uint64_t>> f;
    if (!testutil::readObj(objPath, v, f)) return "";
    points = v.size();
    faces = f.size();
    std::ostringstream s;
    s.precision(9);
    s << "vertexMap " << name << "P,3,fixedSize," << v.size() << ";\n";
    for (size_t i = 0; i < v.size(); ++i)
        s << "vertex3d " << name << "P," << i << ",(" << v[i].x << "," << v[i].y << "," << v[i].z << ");\n";
    s << "mesh " << name << "; meshOp " << name << ",points," << name << "P;\n";
    for (size_t i = 0; i < f.size(); ++i) {
        s << "meshAddPoly " << name << "," << (i % 3) << ",{";
        for (size_t k = 0; k < f[i].size(); ++k) s << (k ? "," : "") << f[i][k];
        s << "};\n";
    }
    return s.str();
}

// ---------------------------------------------------------------- vertex maps

TEST_F(MeshScripts, VertexMapKindsFollowDimensionAndSamples)
{
    ASSERT_EQ(run("vertexMap u,3; vertexMap a,3,fixedSize,5; vertexMap b,3,fixedSize,5,4;"
                  "vertexMap c,2,fixedSize,5,4; vertexMap d,2,fixedSize,5,1;"),
              0)
        << logText();
    VertexMap* u = vmap("u");
    ASSERT_NE(u, nullptr);
    EXPECT_NE(dynamic_cast<VmapUniversal*>(u), nullptr);
    EXPECT_EQ(u->dimension(), 3);

    VertexMap* a = vmap("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(typeid(*a), typeid(VmapNDim));
    EXPECT_EQ(a->dimension(), 3);
    EXPECT_EQ(a->elementCount(), 5u);

    VertexMap* b = vmap("b");
    ASSERT_NE(dynamic_cast<VmapMb3Dim*>(b), nullptr);
    EXPECT_EQ(b->elementCount(), 5u);

    auto* c = dynamic_cast<VmapMbNDim*>(vmap("c"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->dimension(), 2);
    EXPECT_EQ(c->samplesPerRow, 4);
    EXPECT_EQ(typeid(*vmap("d")), typeid(VmapNDim));
}

TEST_F(MeshScripts, VertexDataWritesRowsAndRefusesBadInput)
{
    ASSERT_EQ(run("vertexMap v,3,fixedSize,3; vertexData v,1,{1,2,3,4,5,6};"
                  "vertexMap w,2,fixedSize,2; vertex2d w,1,(7,8);"
                  "vertexMap u,3; vertexData u,10,{9,8,7};"
                  "vertexMap m,3,fixedSize,2,4; vertex3d m,0,{(1,2,3),(4,5,6)};"),
              0)
        << logText();
    double row[3];
    vmap("v")->getValue(2, 0, row);
    EXPECT_EQ(row[0], 4);
    EXPECT_EQ(row[2], 6);
    vmap("w")->getValue(1, 0, row);
    EXPECT_EQ(row[1], 8);
    VertexMap* u = vmap("u");
    EXPECT_GE(u->elementCount(), 11u);
    u->getValue(10, 0, row);
    EXPECT_EQ(row[0], 9);
    // A moving map's row gets the point at every time.
    float p[3];
    static_cast<VertexVecMap*>(vmap("m"))->getPoint(0.9f, 1, p);
    EXPECT_EQ(p[0], 4);
    EXPECT_EQ(p[2], 6);

    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"vertexData v,0,{1,2,3,4,5,6,7};", "Data length of 7 is not multiplication of vertex map dimension (3)"},
        {"vertexData v,0,{};", "Data length of 0 is not multiplication of vertex map dimension (3)"},
        {"vertex2d v,0,(1,2);", "Vertex map must have dim==2"},
        {"vertexData v,2,{1,2,3,4,5,6};", "Bad argument"},
        {"vertex2d w,2,(1,2);", "Bad argument"},
        {"vertex3d v,-1,(1,2,3);", "Bad argument"},
        {"vertexData v,0.5,{1,2,3};", "Bad argument"},
        {"vertex3d w,0,(1,2,3);", "Type mismatch"},
        {"vertexMap z,0;", "Bad argument"},
        {"mesh q; meshOp q,points,w;", "Vertex map with dimension 3 required"},
        {"vertexMapOp v,resize,-2;", "Bad argument"},
        // Columns must fit the rows of three: position 1 needs four.
        {"vertexMapOp v,show,0.5,1;", "Vertex map has bad args"},
        {"vertexMapOp v,show,0.5,0,0,2147483647;", "Vertex map has bad args"},
        {"vertexMapOp v,show,0.5,-1;", "Vertex map has bad args"},
    };
    for (const auto& c : cases) EXPECT_NE(failure(c.script).find(c.message), std::string::npos) << c.script << "\n" << logText();
    // Columns that fit: without a window there is nothing to draw, and no error.
    EXPECT_EQ(run("vertexMapOp v,show; vertexMapOp v,show,0.5,0,0,-1,-1,(1,0,0);"), 0) << logText();
    // The failed writes left the rows as they were.
    vmap("v")->getValue(0, 0, row);
    EXPECT_EQ(row[0], 0);
}

TEST_F(MeshScripts, VertexMapSaveScriptRecreatesTheMap)
{
    ASSERT_EQ(run("vertexMap v,2,fixedSize,3; vertexData v,0,{0.5,1,2.25,3,-4,1e-05};"
                  "vertexMapOp v,saveScript,'v.zs','copy'; vertexMapOp v,resize,5; vertexMapOp v,flush;"),
              0)
        << logText();
    EXPECT_EQ(vmap("v")->elementCount(), 5u);
    ASSERT_EQ(run("include 'v.zs';"), 0) << logText();
    VertexMap* copy = vmap("copy");
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->elementCount(), 3u);
    double row[2];
    copy->getValue(2, 0, row);
    EXPECT_EQ(row[0], -4);
    EXPECT_FLOAT_EQ(float(row[1]), 1e-05f);
    EXPECT_NE(failure("vertexMapOp v,saveScript,'/nonexistent/dir/v.zs';").find("Failed to export vertex map"),
              std::string::npos);
}

TEST_F(MeshScripts, DisplacementMapsAndTheirTag)
{
    ASSERT_EQ(run("displaceMap d, (4.7, 3); displaceMap e; mesh m; meshOp m,tag,0,displaceMap,d;"
                  "vertexMap uv,2; meshOp m,tag,0,displacePolyUv,uv; meshOp m,tag,0,displaceDepth,0.25;"),
              0)
        << logText();
    held.emplace_back();
    ASSERT_TRUE(core("d")->getDisplaceMap(held.back(), nullptr));
    auto* d = static_cast<Bitmap*>(held.back().targetObject());
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->asDisplaceMap(), nullptr);
    EXPECT_EQ(d->width(), 4);
    EXPECT_EQ(d->height(), 3);
    held.emplace_back();
    ASSERT_TRUE(core("e")->getDisplaceMap(held.back(), nullptr));
    EXPECT_EQ(static_cast<Bitmap*>(held.back().targetObject())->width(), 1);
    Mesh::TagInfo* tag = mesh("m")->tagsHolder->get(0);
    EXPECT_EQ(tag->displacementMap.targetObject(), d);
    EXPECT_EQ(vertexMapOf(tag->displacementCoords), vmap("uv"));
    EXPECT_EQ(vmap("uv")->indexMode(), uint32_t(VertexMap::ModeCorner));
    EXPECT_EQ(tag->displacementAmount, 0.25f);
    EXPECT_NE(failure("displaceMap z, (0, 5);").find("No memory"), std::string::npos) << logText();
    EXPECT_EQ(core("z"), nullptr);
    EXPECT_NE(failure("meshOp m,tag,0,displaceMap,uv;").find("Displace map required"), std::string::npos);
}

// ---------------------------------------------------------------- meshes

TEST_F(MeshScripts, PolygonsTagsAndNamedTags)
{
    ASSERT_EQ(run("mesh m; meshAddPoly m,5,{0,2,3}; meshAddPoly m,1,{3,2,1,0},7,4;"
                  "meshOp m,tag,3,smoothing,1,1.0471976; meshOp m,tag,0,smoothing,2,0;"
                  "meshOp m,tag,2,name,'glass'; meshOp m,addPolyTagName,'glass',{1,2,3};"
                  "meshOp m,addPolyTagName,'7',{0,1,2};"),
              0)
        << logText();
    MeshExt* m = mesh("m");
    ASSERT_NE(m, nullptr);
    m->flushDynamicPolygons();
    ASSERT_EQ(m->polygonCount, 4u);
    EXPECT_EQ(m->polygons[0].count, 3);
    EXPECT_EQ(m->polygons[0].tag, 5);
    EXPECT_EQ(m->polygons[0].group, 0);
    EXPECT_EQ(m->polygons[0].flags, 0u);
    EXPECT_EQ(m->polygons[0].indices[2], 3u);
    EXPECT_EQ(m->polygons[1].group, 7);
    EXPECT_EQ(m->polygons[1].flags, 4u);
    EXPECT_EQ(m->polygons[2].tag, 2);
    EXPECT_EQ(m->polygons[3].tag, 7);
    ASSERT_NE(m->tagsHolder, nullptr);
    EXPECT_GE(m->tagsHolder->size(), 4u);  // tag 3 made the missing ones
    EXPECT_FLOAT_EQ(m->tagsHolder->get(3)->smoothingCos, 0.5f);
    EXPECT_EQ(m->tagsHolder->get(3)->smoothingGroup, 1);
    EXPECT_EQ(m->tagsHolder->get(0)->smoothingCos, 1.0f);

    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"meshAddPoly m,1,{0,-1,2};", "Bad argument"},
        {"meshAddPoly m,1,{0,1.5,2};", "Bad argument"},
        {"meshAddPoly m,-1,{0,1,2};", "Bad argument"},
        {"meshAddPoly m,1048576,{0,1,2};", "Bad argument"},
        {"meshOp m,tag,1048576,flags,1;", "Bad argument"},
        {"meshOp m,addPolyTagName,'abc',{0,1,2};", "Tag named 'abc' does not exist"},
        {"meshOp m,addPolyTagName,'-3',{0,1,2};", "Bad argument"},
        {"meshAddPoly nothing,1,{0,1,2};", "Unknown symbol"},
        {"vertexMap v,3; meshAddPoly v,1,{0,1,2};", "Mesh required"},
    };
    for (const auto& c : cases) EXPECT_NE(failure(c.script).find(c.message), std::string::npos) << c.script << "\n" << logText();
    m->flushDynamicPolygons();
    EXPECT_EQ(m->polygonCount, 4u);
}

TEST_F(MeshScripts, RemoveUnusedTagsEmptiesOnlyUnusedOnes)
{
    ASSERT_EQ(run("mesh m; meshAddPoly m,1,{0,1,2}; shaderNode d,dummy;"
                  "meshOp m,tag,0,material,d; meshOp m,tag,1,material,d; meshOp m,tag,2,name,'x';"
                  "meshOp m,removeUnusedTags;"),
              0)
        << logText();
    MeshExt* m = mesh("m");
    EXPECT_EQ(m->tagsHolder->get(0), nullptr);
    ASSERT_NE(m->tagsHolder->get(1), nullptr);
    EXPECT_NE(m->tagsHolder->get(1)->material, nullptr);
    EXPECT_EQ(m->tagsHolder->get(2), nullptr);
}

TEST_F(MeshScripts, TriangleExportsAndIndexCheck)
{
    ASSERT_EQ(run("vertexMap p,3,fixedSize,3; vertexData p,0,{0,0,0, 1,0,0, 0,1,0.5};"
                  "mesh m; meshOp m,points,p; meshAddPoly m,4,{0,1,2};"
                  "meshOp m,export,'t.geo',videoScape; meshOp m,export,'t.json',json;"
                  "mesh t,triple,m;"),
              0)
        << logText();
    EXPECT_EQ(fileText("t.geo"), "3DG1\n3\n0 0 0\n1 0 0\n0 1 0.5\n3 0 1 2 4\n");
    EXPECT_EQ(fileText("t.json"),
              "{\"vertices\":[\n0,0,0,\n1,0,0,\n0,1,0.5\n],\"triangles\":[\n0,1,2\n],\"pointUvs\":{\n},\n"
              "\"polyUvs\":{\n},\n\"exporter\":\"Zorv 3.0 OB7\"}\n");
    EXPECT_EQ(mesh("t")->polygonCount, 1u);
    // A quad (the unit square) and a pentagon (the unit square with a roof
    // of height 1: area 1.5) export as triangles that cover their areas.
    ASSERT_EQ(run("vertexMap q,3,fixedSize,9; vertexData q,0,{0,0,0, 1,0,0, 1,1,0, 0,1,0, 3,0,0, 4,0,0, 4,1,0, "
                  "3.5,2,0, 3,1,0};"
                  "mesh s; meshOp s,points,q; meshAddPoly s,0,{0,1,2,3}; meshAddPoly s,0,{4,5,6,7,8};"
                  "meshOp s,export,'s.json',json,1;"),
              0)
        << logText();
    const std::string area = "python3 -c \"import json; d=json.load(open('s.json')); v=d['vertices']; t=d['triangles']\n"
                             "P=lambda i:(v[3*i],v[3*i+1])\n"
                             "def A(a,b,c): return abs((b[0]-a[0])*(c[1]-a[1])-(c[0]-a[0])*(b[1]-a[1]))/2\n"
                             "L=[A(P(t[k]),P(t[k+1]),P(t[k+2])) for k in range(0,len(t),3)]\n"
                             "print(len(L), round(sum(L[:2]),4), round(sum(L[2:]),4))\"";
    FILE* f = popen(area.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char out[128] = {0};
    ASSERT_NE(fgets(out, sizeof out, f), nullptr);
    pclose(f);
    EXPECT_EQ(std::string(out), "5 1.0 1.5\n");
    // A corner past the points map is refused when the polygon is added to a
    // mesh with points; added before the points, it fails the writers and
    // nothing is written. No file system error took place: the message
    // blames none.
    EXPECT_NE(failure("meshAddPoly m,0,{0,1,3};").find("Point index 3 is beyond the mesh's points (it has 3)"),
              std::string::npos);
    ASSERT_EQ(run("mesh n; meshAddPoly n,0,{0,1,3}; meshOp n,points,p;"), 0) << logText();
    for (const char* script : {"meshOp n,export,'bad.geo',videoScape;", "meshOp n,saveScript,'bad.zs';"}) {
        const std::string text = failure(script);
        EXPECT_NE(text.find("Failed to export mesh: the writer gave up"), std::string::npos) << text;
    }
    EXPECT_EQ(access("bad.geo", F_OK) == 0 ? fileText("bad.geo") : std::string(), "");
}

TEST_F(MeshScripts, RealModelsRoundTripThroughTheWriters)
{
    for (const char* model : {"spider.obj", "box.obj", "concave_polygon.obj"}) {
        SCOPED_TRACE(model);
        const std::string path = std::string(testutil::kObjModels) + model;
        ASSERT_EQ(access(path.c_str(), R_OK), 0) << testutil::kObjModelsMissing;
        size_t points = 0, faces = 0;
        const std::string script = meshScript(path, "obj", points, faces);
        ASSERT_EQ(run(script), 0) << logText();
        ASSERT_EQ(run("meshOp obj,saveScript,'a.zs','obj'; meshOp obj,export,'a.geo',videoScape;"
                      "meshOp obj,export,'a.json',json,1;"),
                  0)
            << logText();
        // Included by a fresh run and saved again: the same bytes.
        restart();
        ASSERT_EQ(run("include 'a.zs'; meshOp obj,saveScript,'b.zs','obj'; meshOp obj,export,'b.geo',videoScape;"), 0)
            << logText();
        const std::string a = fileText("a.zs");
        EXPECT_TRUE(a == fileText("b.zs"));
        EXPECT_NE(a.find("meshOp obj,points,objVertices;"), std::string::npos);
        EXPECT_TRUE(fileText("a.geo") == fileText("b.geo"));
        MeshExt* m = mesh("obj");
        ASSERT_NE(m, nullptr);
        m->flushDynamicPolygons();
        EXPECT_EQ(m->polygonCount, faces);
        EXPECT_EQ(m->pointsMap()->elementCount(), points);
        // The 3DG1 file: header, count, a line per point, a line per polygon.
        std::istringstream geo(fileText("a.geo"));
        std::string line;
        size_t lines = 0;
        while (std::getline(geo, line)) ++lines;
        EXPECT_EQ(lines, 2 + points + faces);
        // The compact JSON document parses, with every point and triangle.
        const std::string check = "python3 -c \"import json,sys; d=json.load(open('a.json')); "
                                  "print(len(d['vertices'])//3, len(d['triangles'])//3)\"";
        FILE* f = popen(check.c_str(), "r");
        ASSERT_NE(f, nullptr) << "python3 missing: install the package python3";
        char out[128] = {0};
        ASSERT_NE(fgets(out, sizeof out, f), nullptr);
        pclose(f);
        // Every polygon of n corners is n - 2 triangles.
        size_t triangles = 0;
        for (uint64_t i = 0; i < m->polygonCount; ++i) triangles += m->polygons[i].count >= 3 ? m->polygons[i].count - 2 : 0;
        EXPECT_EQ(std::string(out), std::to_string(points) + " " + std::to_string(triangles) + "\n");
        EXPECT_EQ(fileText("a.json").find('\n'), std::string::npos);
    }
}

// "mesh ..., import" reads a model and the 3DG1 file written from it back
// to the same points and polygons; a file nothing reads fails by name.
// An OBJ quad whose material names a 2 x 2 checker (made by ImageMagick:
// red top-left and bottom-right, blue the others) shows the image upright
// through its texture coordinates; a missing image keeps the Kd colour and
// says so, naming the file.
TEST_F(MeshScripts, ObjColourTextureShowsItsImage)
{
    ASSERT_EQ(std::system("convert -size 2x2 xc:red -fill blue -draw 'point 1,0' -draw 'point 0,1' -scale 64x64 "
                          "chk.png"),
              0)
        << "ImageMagick missing: install the package imagemagick";
    // Counter-clockwise seen from the camera's side (the file's +z).
    const std::string quad = "mtllib quad.mtl\nv -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n"
                             "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nusemtl mat\nf 1/1 2/2 3/3 4/4\n";
    std::ofstream("quad.obj") << quad;
    std::ofstream("quad.mtl") << "newmtl mat\nKd 1 1 1\nmap_Kd chk.png\n";
    std::ofstream("missing.obj") << "mtllib missing.mtl" << quad.substr(quad.find('\n'));
    std::ofstream("missing.mtl") << "newmtl mat\nKd 0.2 0.8 0.2\nmap_Kd no_such_image.png\n";
    // The picture's pixel at scene point (x, y, 0): the quad spans 50 pixels.
    const auto colours = [&](const char* obj) {
        std::vector<rgb> out;
        log.lines.clear();
        EXPECT_EQ(run(std::string("lightAdd ambient, (1, 1, 1); mesh a, import, '") + obj +
                      "'; group select, \"texq\"; group attachSet, mesh, a, (0,0,0)@<0,0,0>, 0;"
                      "camera perspective, (160, -120), 100, (0, 0, -4)@<0, 0, 0>;"
                      "sett renderInfo, ''; sett outputTo, \"q.png\"; render;"),
                  0)
            << logText();
        BitmapFloatRGB* b = renderedPicture();
        EXPECT_NE(b, nullptr);
        for (const Vec2f& p : {Vec2f{-0.5f, 0.5f}, Vec2f{0.5f, 0.5f}, Vec2f{-0.5f, -0.5f}, Vec2f{0.5f, -0.5f}})
            out.push_back(b ? b->getPixelRGB(int32_t(80 + p.x * 25), int32_t(60 - p.y * 25)) : rgb{-1, -1, -1});
        return out;
    };
    // The texture multiplies Kd (white here). Kd is the diffuse reflectance:
    // under an ambient light of 1 the quad shows Kd itself (it showed 0.8 Kd,
    // scaled by the material's default diffuse weight).
    const std::vector<rgb> got = colours("quad.obj");
    EXPECT_EQ(logText().find("**!"), std::string::npos) << logText();
    restart();
    const std::vector<rgb> plain = colours("missing.obj");
    const float diffuse = 1.0f;
    for (const rgb& c : plain) {
        EXPECT_NEAR(c.r, 0.2f * diffuse, 0.01f);
        EXPECT_NEAR(c.g, 0.8f * diffuse, 0.01f);
        EXPECT_NEAR(c.b, 0.2f * diffuse, 0.01f);
    }
    const bool red[4] = {true, false, false, true};  // top-left, top-right, bottom-left, bottom-right
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(got[size_t(k)].r, red[k] ? diffuse : 0.0f, 0.01f);
        EXPECT_NEAR(got[size_t(k)].g, 0.0f, 0.01f);
        EXPECT_NEAR(got[size_t(k)].b, red[k] ? 0.0f : diffuse, 0.01f);
    }
    size_t lines = 0;
    for (const std::string& l : log.lines) lines += l.rfind("**!", 0) == 0 && l.find("no_such_image.png") != std::string::npos;
    EXPECT_EQ(lines, 1u) << logText();
}

// OBJ files are right-handed: seen from the file's +z (Blender's front view
// of the model), x runs right and y up. A quad at z = +1 with an image whose
// top-left texel alone is red, before a grey quad at z = -1: from the same
// side the scene's camera sees the image in front, red at its top left; a
// mirrored import puts the grey quad in front or the red texel top right.
TEST_F(MeshScripts, ObjModelLooksAsFromItsFront)
{
    ASSERT_EQ(std::system("convert -size 2x2 xc:blue -fill red -draw 'point 0,0' -scale 64x64 mark.png"), 0)
        << "ImageMagick missing: install the package imagemagick";
    std::ofstream("pair.mtl") << "newmtl mark\nKd 1 1 1\nmap_Kd mark.png\nnewmtl grey\nKd 0.5 0.5 0.5\n";
    std::ofstream("pair.obj") << "mtllib pair.mtl\n"
                                 "v -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
                                 "v -2 -2 -1\nv 2 -2 -1\nv 2 2 -1\nv -2 2 -1\n"
                                 "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n"
                                 "usemtl mark\nf 1/1/1 2/2/1 3/3/1 4/4/1\nusemtl grey\nf 5//1 6//1 7//1 8//1\n";
    // The file's +z side is the scene's -z side: the camera at z = -4 looks along +z.
    ASSERT_EQ(run("lightAdd ambient, (1, 1, 1); mesh a, import, 'pair.obj';"
                  "group select, \"pair\"; group attachSet, mesh, a, (0,0,0)@<0,0,0>, 0;"
                  "camera perspective, (160, -120), 100, (0, 0, -4)@<0, 0, 0>;"
                  "sett renderInfo, ''; sett outputTo, \"pair.png\"; render;"),
              0)
        << logText();
    BitmapFloatRGB* b = renderedPicture();
    ASSERT_NE(b, nullptr);
    // The image quad is 3 units away: 100 / 3 pixels a unit.
    const auto at = [&](float x, float y) {
        return b->getPixelRGB(int32_t(80 + x * 100 / 3), int32_t(60 - y * 100 / 3));
    };
    const rgb topLeft = at(-0.5f, 0.5f), topRight = at(0.5f, 0.5f), bottomLeft = at(-0.5f, -0.5f);
    EXPECT_GT(topLeft.r, 0.3f);
    EXPECT_LT(topLeft.b, 0.05f);
    for (const rgb& c : {topRight, bottomLeft}) {
        EXPECT_LT(c.r, 0.05f);
        EXPECT_GT(c.b, 0.3f);
    }
}

// OBJ faces have no side: a quad seen from behind is lit as from the front
// (a point light at the camera, head-on: the value is Kd, 1 without a
// material), and a face wound against the normals its corners give turns
// to them. A quad wound away from the camera rendered 0 (culled), and an
// MTL colour 0.5 rendered 0.4 (times the material's default diffuse 0.8).
TEST_F(MeshScripts, ObjFacesAreLitFromBothSidesWithTheirMtlColour)
{
    std::ofstream("half.mtl") << "newmtl half\nKd 0.5 0.5 0.5\n";
    const std::string corners = "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n";
    // The camera is on the file's +z side (the scene's -z).
    const struct {
        const char* name;
        std::string obj;
        float value;
    } cases[] = {
        {"towards", corners + "f 1 2 3 4\n", 1.0f},
        {"away", corners + "f 4 3 2 1\n", 1.0f},
        {"towards, Kd 0.5", "mtllib half.mtl\n" + corners + "usemtl half\nf 1 2 3 4\n", 0.5f},
        {"away, Kd 0.5", "mtllib half.mtl\n" + corners + "usemtl half\nf 4 3 2 1\n", 0.5f},
        {"away, normals towards", corners + "vn 0 0 1\nf 4//1 3//1 2//1 1//1\n", 1.0f},
        {"towards, normals away, Kd 0.5",
         "mtllib half.mtl\n" + corners + "vn 0 0 -1\nusemtl half\nf 1//1 2//1 3//1 4//1\n", 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream("q.obj") << c.obj;
        restart();
        ASSERT_EQ(run("mesh a, import, 'q.obj'; group select, \"q\"; group attachSet, mesh, a, (0,0,0)@<0,0,0>, 0;"
                      "group select; lightAdd point, (0, 0, -5), (1, 1, 1);"
                      "camera perspective, (32, -32), 40, (0, 0, -5)@<0, 0, 0>;"
                      "sett renderInfo, ''; sett outputTo, \"q.hdr\"; render;"),
                  0)
            << logText();
        BitmapFloatRGB* b = renderedPicture();
        ASSERT_NE(b, nullptr);
        for (const auto& at : {std::make_pair(16, 16), std::make_pair(15, 17), std::make_pair(17, 14)})
            EXPECT_NEAR(b->getPixelRGB(at.first, at.second).g, c.value, 0.01f) << at.first << "," << at.second;
    }
}

// 3DS materials come with the mesh as OBJ ones do: the diffuse colour and
// the texture map (an upper-case DOS name found beside the file in whatever
// case the file has) of each material, as the file's material groups
// assign them.
TEST_F(MeshScripts, Import3dsMaterialsColoursAndTextureMaps)
{
    const std::string cube = "/usr/share/assimp/models/3DS/cube_with_diffuse_texture.3DS";
    ASSERT_EQ(access(cube.c_str(), R_OK), 0) << testutil::kObjModelsMissing;
    ASSERT_EQ(run("mesh c, import, '" + cube + "';"), 0) << logText();
    EXPECT_EQ(logText().find("**!"), std::string::npos) << logText();
    MeshExt* m = mesh("c");
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->tagsHolder, nullptr);
    ASSERT_EQ(m->tagsHolder->size(), 1u);
    Mesh::TagInfo* tag = m->tagsHolder->get(0);
    EXPECT_EQ(std::string(tag->name), "01 - Default");
    auto* material = dynamic_cast<MStandardSurface*>(tag->material);
    ASSERT_NE(material, nullptr);
    // The file's diffuse colour: 150 of 255 in each channel.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(material->param(MStandardSurface::P_COLOR + k), 150.0 / 255.0, 1e-6);
    auto* texture = dynamic_cast<MStandardTexture*>(material->child(MStandardSurface::C_COLOR));
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->hasImage);
    EXPECT_EQ(texture->mapping.vertexMap, "textureUv");
    for (uint64_t i = 0; i < m->polygonCount; ++i) EXPECT_EQ(m->polygons[i].tag, 0) << i;
    EXPECT_NE(m->vertexMapByName("textureUv"), nullptr);

    // test1.3ds: three materials whose maps are "IMAGE1.JPG", "CWALL02.JPG"
    // and "IMAGE2.JPG" (the files: IMAGE1.jpg, CWALL02.jpg, IMAGE2.jpg);
    // Box01 takes the first, Box02 the second, Box05 the third.
    log.lines.clear();
    ASSERT_EQ(run("mesh t, import, '/usr/share/assimp/models/3DS/test1.3ds';"), 0) << logText();
    EXPECT_EQ(logText().find("**!"), std::string::npos) << logText();
    MeshExt* t = mesh("t");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->tagsHolder, nullptr);
    ASSERT_EQ(t->tagsHolder->size(), 3u);
    const char* names[] = {"2 - Default", "1 - Default", "3 - Default"};
    for (int64_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::string(t->tagsHolder->get(i)->name), names[i]);
        auto* mat = dynamic_cast<MStandardSurface*>(t->tagsHolder->get(i)->material);
        ASSERT_NE(mat, nullptr);
        EXPECT_NEAR(mat->param(MStandardSurface::P_COLOR), 150.0 / 255.0, 1e-6);
        auto* map = dynamic_cast<MStandardTexture*>(mat->child(MStandardSurface::C_COLOR));
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(map->hasImage);
    }
    // Twelve faces an object, in the file's order: Box01, Box02, Box04, Box05.
    EXPECT_EQ(t->polygons[0].tag, 0);
    EXPECT_EQ(t->polygons[12].tag, 1);
    EXPECT_EQ(t->polygons[36].tag, 2);
}

TEST_F(MeshScripts, ImportReadsModelsAndWrittenFiles)
{
    const std::string path = std::string(testutil::kObjModels) + "spider.obj";
    ASSERT_EQ(access(path.c_str(), R_OK), 0) << testutil::kObjModelsMissing;
    std::vector<Vec3f> v;
    std::vector<std::vector<uint64_t>> f;
    ASSERT_TRUE(testutil::readObj(path, v, f));
    ASSERT_EQ(run("mesh a, import, '" + path + "'; meshOp a,export,'a.geo',videoScape; mesh b, import, 'a.geo', 0;"),
              0)
        << logText();
    for (const char* name : {"a", "b"}) {
        MeshExt* m = mesh(name);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->polygonCount, f.size()) << name;
        EXPECT_EQ(m->pointsMap()->elementCount(), v.size()) << name;
        // Corners turned (the first stays first): the file is right-handed.
        std::vector<uint64_t> turned = f[7];
        std::reverse(turned.begin() + 1, turned.end());
        EXPECT_EQ(std::vector<uint64_t>(m->polygons[7].indices, m->polygons[7].indices + m->polygons[7].count), turned);
    }
    EXPECT_EQ(mesh("a")->polygons[0].tag, mesh("b")->polygons[0].tag);
    const std::string log = failure("mesh c, import, 'missing.obj';");
    EXPECT_NE(log.find("!!! Failed to import 'missing.obj': No such file or directory\n"), std::string::npos) << log;
}

// 3DS files: an object by name (the first without one), its faces and
// texture coordinates; a file that is no 3DS file fails by name.
TEST_F(MeshScripts, ImportReads3dsObjects)
{
    const std::string models = "/usr/share/assimp/models/";
    const std::string test1 = models + "3DS/test1.3ds", roll = models + "3DS/CameraRollAnim.3ds";
    ASSERT_EQ(access(test1.c_str(), R_OK), 0) << testutil::kObjModelsMissing;
    ASSERT_EQ(run("mesh a, import, '" + test1 + "'; mesh b, import, '" + roll + "', 0, 'Box01';"), 0) << logText();
    ASSERT_NE(mesh("a"), nullptr);
    // Without a name every object: the file's nine boxes, each imported by
    // its name too, one after the other.
    uint64_t polygons = 0, points = 0;
    for (const char* box : {"Box01", "Box02", "Box04", "Box05", "Box06", "Box07", "Box08", "Box09", "Box10"}) {
        ASSERT_EQ(run(std::string("mesh one, import, '") + test1 + "', 0, '" + box + "';"), 0) << logText();
        ASSERT_NE(mesh("one"), nullptr) << box;
        EXPECT_EQ(mesh("one")->polygonCount, 12u) << box;
        polygons += mesh("one")->polygonCount;
        points += mesh("one")->pointsMap()->elementCount();
    }
    EXPECT_EQ(mesh("a")->polygonCount, polygons);
    EXPECT_EQ(mesh("a")->pointsMap()->elementCount(), points);
    ASSERT_NE(mesh("b"), nullptr);
    EXPECT_EQ(mesh("b")->polygonCount, 12u);
    EXPECT_EQ(mesh("b")->pointsMap()->elementCount(), 26u);
    EXPECT_NE(mesh("b")->vertexMapByName("textureUv"), nullptr);
    std::string log = failure("mesh c, import, '" + models + "invalid/empty.3ds';");
    EXPECT_NE(log.find("!!! Failed to import '" + models + "invalid/empty.3ds': "), std::string::npos) << log;
    log = failure("mesh d, import, '" + roll + "', 0, 'NoSuchObject';");
    EXPECT_NE(log.find("!!! Failed to import '" + roll + "': the 3DS file has no object named 'NoSuchObject' (it has "),
              std::string::npos)
        << log;
}

TEST_F(MeshScripts, HeightFieldMesh)
{
    ASSERT_EQ(run("bitmap b, floatGray, (3, 2); bitmapOp b, plot, (1, 1), 0.5;"
                  "mesh h, fromBitmap, b, (0,0,0), (3,0,0), (3,2,0), (0,2,0), (0,0,1);"),
              0)
        << logText();
    MeshExt* m = mesh("h");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->polygonCount, 2u);
    EXPECT_EQ(m->polygons[1].indices[0], 4u);
    EXPECT_EQ(m->polygons[1].indices[3], 1u);
    EXPECT_EQ(m->polygons[0].flags, 0x20u);
    ASSERT_EQ(m->pointsMap()->elementCount(), 6u);
    float p[3];
    m->pointsMap()->getFloat3(4, 0, p);
    EXPECT_FLOAT_EQ(p[0], 1.0f);
    EXPECT_FLOAT_EQ(p[1], 1.0f);
    EXPECT_FLOAT_EQ(p[2], 0.5f);
    EXPECT_NE(failure("mesh x, fromBitmap, h;").find("Bitmap required"), std::string::npos) << logText();
}

// The operations on a unit square of two triangles (points 0..3) and a
// separate triangle (points 4..6).
TEST_F(MeshScripts, MeshOperations)
{
    const std::string square =
        "vertexMap p,3,fixedSize,7; vertexData p,0,{0,0,0, 1,0,0, 1,1,0, 0,1,0, 5,0,0, 6,0,0, 5,1,0};"
        "vertexMap n,3,fixedSize,7; vertexMap uv,2,fixedSize,7; vertexMap tm,2,fixedSize,3;"
        "mesh m; meshOp m,points,p; meshAddPoly m,0,{0,1,2}; meshAddPoly m,0,{0,2,3}; meshAddPoly m,0,{4,5,6};";
    ASSERT_EQ(run(square + "meshOp m,flip; meshOp m,autoGroup; meshOp m,pointMeta,'uv0',uv; meshOp m,polyNormals,n;"
                           "meshOp m,tagsMap,tm; meshOp m,setUvIndexShift,12;"),
              0)
        << logText();
    MeshExt* m = mesh("m");
    ASSERT_EQ(m->polygonCount, 3u);
    EXPECT_EQ(m->polygons[0].indices[0], 2u);  // flipped
    EXPECT_EQ(m->polygons[0].indices[2], 0u);
    EXPECT_EQ(m->polygons[0].group, m->polygons[1].group);  // connected
    EXPECT_NE(m->polygons[0].group, m->polygons[2].group);
    ASSERT_NE(m->vertexMapByName("uv0"), nullptr);
    EXPECT_EQ(m->vertexMapByName("uv0")->indexMode(), uint32_t(VertexMap::ModePoint));
    ASSERT_NE(m->normalsMap(), nullptr);
    EXPECT_EQ(m->normalsMap()->indexMode(), uint32_t(VertexMap::ModeCorner));
    EXPECT_EQ(m->tagsMapObject(), vmap("tm"));
    EXPECT_EQ(m->cornerRowOffset, 12u);

    // Removing a meta map by name, dropping the normals, the points.
    ASSERT_EQ(run("meshOp m,polyMeta,'uv0'; meshOp m,pointNormals; meshOp m,tagsMap;"), 0) << logText();
    EXPECT_EQ(m->vertexMapByName("uv0"), nullptr);
    EXPECT_EQ(m->normalsMap(), nullptr);
    EXPECT_EQ(m->tagsMapObject(), nullptr);

    // Two triangles of a square become one quad.
    ASSERT_EQ(run(square + "meshOp m,findQuads;"), 0) << logText();
    m = mesh("m");
    size_t quads = 0, live = 0;
    for (uint64_t i = 0; i < m->polygonCount; ++i)
        if (m->polygons[i].hasSurface()) {
            ++live;
            quads += m->polygons[i].count == 4 ? 1 : 0;
        }
    EXPECT_EQ(quads, 1u);
    EXPECT_EQ(live, 2u);

    // A front/back pair merges into one polygon.
    ASSERT_EQ(run("mesh d; meshOp d,points,p; meshAddPoly d,0,{0,1,2}; meshAddPoly d,0,{2,1,0};"
                  "meshOp d,removeDuplicates,0,1,1;"),
              0)
        << logText();
    live = 0;
    m = mesh("d");
    for (uint64_t i = 0; i < m->polygonCount; ++i) live += m->polygons[i].hasSurface() ? 1 : 0;
    EXPECT_EQ(live, 1u);

    // Without normals the flips warn and change nothing.
    log.lines.clear();
    ASSERT_EQ(run("mesh w; meshOp w,points,p; meshAddPoly w,0,{0,1,2}; meshOp w,geometricNormalFlip;"
                  "meshOp w,shadingNormalFlip;"),
              0);
    EXPECT_NE(logText().find("**! Geometric normal flip failed"), std::string::npos) << logText();
    EXPECT_NE(logText().find("**! Shading normal flip failed"), std::string::npos) << logText();
    EXPECT_EQ(mesh("w")->polygons[0].indices[0], 0u);
}

// "align" turns the faces of the real box model one way: with two faces
// reversed first, afterwards every face faces outward (by rays), the two
// marked with the geometric flip.
TEST_F(MeshScripts, AlignTurnsReversedFacesOfARealBox)
{
    const std::string path = std::string(testutil::kObjModels) + "box.obj";
    ASSERT_EQ(access(path.c_str(), R_OK), 0) << testutil::kObjModelsMissing;
    size_t points = 0, faces = 0;
    ASSERT_EQ(run(meshScript(path, "box", points, faces)), 0) << logText();
    MeshExt* m = mesh("box");
    m->flushDynamicPolygons();
    ASSERT_EQ(m->polygonCount, 6u);
    auto outward = [&](uint64_t i) {
        const PolygonRecord& p = m->polygons[i];
        float a[3], b[3], c[3];
        m->pointsMap()->getFloat3(p.indices[0], 0, a);
        m->pointsMap()->getFloat3(p.indices[1], 0, b);
        m->pointsMap()->getFloat3(p.indices[2], 0, c);
        const Vec3f e1{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, e2{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const Vec3f n = cross(e1, e2);
        // The alignment marks a face to turn with the geometric flip.
        return (n.x * a[0] + n.y * a[1] + n.z * a[2] > 0) != ((p.flags & PolygonRecord::GeometricFlip) != 0);
    };
    bool before[6];
    for (uint64_t i = 0; i < 6; ++i) before[i] = outward(i);
    // Reverse faces 1 and 4 by hand.
    for (uint64_t i : {1u, 4u}) {
        PolygonRecord& p = m->polygons[i];
        std::swap(p.indices[0], p.indices[3]);
        std::swap(p.indices[1], p.indices[2]);
        EXPECT_NE(outward(i), before[i]);
    }
    ASSERT_EQ(run("meshOp box,align;"), 0) << logText();
    for (uint64_t i = 0; i < 6; ++i) EXPECT_TRUE(outward(i)) << i;
}

// ---------------------------------------------------------------- shader nodes

TEST_F(MeshScripts, MixWeightsAndNodeValues)
{
    ASSERT_EQ(run("shaderNode a,dummy; shaderNode b,dummy; shaderNode c,dummy;"
                  "shaderNode m,mix,{a,b,c},{0.2,(0.3,0.3,0.9)}; shaderNode n,mix,{a,b};"
                  "shaderNode g,giDesaturate,a,0.5,2,-1; shaderNode h,giDesaturate,a,0.5;"
                  "shaderNode x,extractAlpha,a,0.2,0.8; shaderNode y,extractAlpha,a;"
                  "shaderNode t,toneMap,gamma,2.2; shaderNode l,toneMap,limitDr,4; shaderNode lin,toneMap,linear;"
                  "shaderNode r,toneMap,reverse,t; shaderNode v,visibilityFlags,a,6; shaderNode f,colorFilter,a,(0.1,0.2,0.3);"
                  "shaderNode two,twoSided,a,b; shaderNode ch,chain,{t,l}; shaderNode tf,toneMapFilter,a,t;"),
              0)
        << logText();
    MMix* m = node<MMix>("m");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->childCount, 3);
    EXPECT_EQ(m->child(0), node<MShaderNode>("a"));
    EXPECT_EQ(m->child(2), node<MShaderNode>("c"));

    MGIDesaturate* g = node<MGIDesaturate>("g");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->limit, 3.4028235e38f);
    EXPECT_EQ(g->multiplier, 2.0f);
    EXPECT_EQ(node<MGIDesaturate>("h")->multiplier, 1.0f);
    EXPECT_EQ(node<MGIDesaturate>("h")->limit, FLT_MAX);

    EXPECT_FLOAT_EQ(node<MExtractAlpha>("x")->alphaDefault, 0.8f);
    EXPECT_FLOAT_EQ(node<MExtractAlpha>("y")->rangeStop, 1.0f);
    EXPECT_FLOAT_EQ(node<MExtractAlpha>("y")->alphaDefault, 1.0f);

    const struct {
        const char* name;
        int32_t kind;
        float first, second;
    } tones[] = {{"t", 2, 2.2f, 1}, {"l", 6, 1, 4}, {"lin", 1, 1, 1}};
    for (const auto& t : tones) {
        MToneMapperSingle* s = node<MToneMapperSingle>(t.name);
        ASSERT_NE(s, nullptr) << t.name;
        EXPECT_EQ(s->settings.kind, t.kind);
        EXPECT_FLOAT_EQ(s->settings.b, t.first);
        EXPECT_FLOAT_EQ(s->settings.a, t.second);
    }
    // The shader forms of the background and environment pass the node on.
    ASSERT_EQ(run("shaderNode bg,background,shader,a; shaderNode env,environment,shader,b;"
                  "shaderNode cf,environment,colorFade,(1,1,1);"),
              0)
        << logText();
    EXPECT_EQ(node<MShaderNode>("bg"), node<MShaderNode>("a"));
    EXPECT_EQ(node<MShaderNode>("env"), node<MShaderNode>("b"));
    EXPECT_EQ(core("cf"), nullptr);
    ASSERT_NE(node<MToneMapperReverse>("r"), nullptr);
    EXPECT_EQ(node<MToneMapperReverse>("r")->child(0), node<MShaderNode>("t"));
    EXPECT_EQ(node<MVisibilityFlags>("v")->visibility, 6u);
    EXPECT_FLOAT_EQ(node<MFilterColor>("f")->colour.y, 0.2f);
    EXPECT_EQ(node<MTwoSide>("two")->child(1), node<MShaderNode>("b"));
    EXPECT_EQ(node<MChain>("ch")->childCount, 2);
    EXPECT_EQ(node<MFilterToneMap>("tf")->child(1), node<MShaderNode>("t"));

    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"shaderNode z,mix,{a,b},{1,2,3};", "There is more weights than shaders"},
        {"shaderNode z,toneMap,reverse,a;", "Tonemapper required"},
        {"vertexMap q,3; shaderNode z,twoSided,a,q;", "ShaderNode required"},
        {"vertexMap q,3; shaderNode z,chain,{a,q};", "Type mismatch"},
        {"mesh mm; shaderNode z,fromMeshTag,mm,2;", "Tag 2 does not exist"},
        {"mesh mm; shaderNode z,fromMeshTagName,mm,'abc';", "Tag named 'abc' does not exist"},
        {"shaderNode z,background,fishEyeMap,a,<0,0,0>;", "Bitmap required"},
        {"shaderNode z,postProcess,filter,{1,2};", "Bad filter mask size"},
        {"shaderNode z,environment,phySky,a,0;", "Shared object required"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(failure(c.script).find(c.message), std::string::npos) << c.script << "\n" << logText();
        EXPECT_EQ(core("z"), nullptr) << c.script;
    }
}

// "mesh ..., fromVertexMap" connects the map's points into triangles.
TEST_F(MeshScripts, MeshFromVertexMapConnectsThePoints)
{
    ASSERT_EQ(run("vertexMap q, 3, fixedSize, 4; vertex3d q, 0, (0, 0, 0); vertex3d q, 1, (1, 0, 0);"
                  "vertex3d q, 2, (1, 1, 0); vertex3d q, 3, (0, 1, 0); mesh m, fromVertexMap, q;"),
              0)
        << logText();
    MeshExt* m = mesh("m");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->pointsMap()->elementCount(), 4u);
    EXPECT_EQ(m->polygonCount, 2u);
    const std::string bad = failure("vertexMap u, 2; mesh n, fromVertexMap, u;");
    EXPECT_NE(bad.find("!!! "), std::string::npos) << bad;
}

// Points grabbed from a mesh into a vertex map or a text file; a density
// that is not positive is refused.
TEST_F(MeshScripts, GrabbingPointsFromAMesh)
{
    const std::string box = std::string(testutil::kObjModels) + "box.obj";
    ASSERT_EQ(access(box.c_str(), R_OK), 0) << testutil::kObjModelsMissing;
    ASSERT_EQ(run("mesh b, import, '" + box +
                  "';"
                  "vertexMap r, 4, grabMesh, b, samplePoints, 0.2, 0.5, 2;"
                  "vertexMap g, 7, grabMesh, b, gridSamplePoints, 0.1;"
                  "vertexMap t, 3, grabMesh, b, discretizePoints, 0.25;"
                  "meshOp b, export, 'points.txt', grabVertexMap, samplePoints, 0.2;"),
              0)
        << logText();
    VertexMap* r = vmap("r");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->dimension(), 4);
    EXPECT_GT(r->elementCount(), 50u);
    ASSERT_NE(vmap("g"), nullptr);
    EXPECT_GT(vmap("g")->elementCount(), 0u);
    ASSERT_NE(vmap("t"), nullptr);
    // One line per sample, eight values each.
    std::istringstream text(fileText("points.txt"));
    std::string line;
    size_t lines = 0;
    while (std::getline(text, line)) {
        std::istringstream values(line);
        double v;
        int n = 0;
        while (values >> v) ++n;
        EXPECT_EQ(n, 8) << line;
        ++lines;
    }
    EXPECT_GT(lines, 50u);
    for (const char* bad : {"vertexMap z, 3, grabMesh, b, samplePoints, 0;",
                            "meshOp b, export, 'p.txt', grabVertexMap, gridSamplePoints, -1;"}) {
        const std::string log = failure(bad);
        EXPECT_NE(log.find("Bad argument"), std::string::npos) << bad << "\n" << log;
    }
}

// Fibre packs from scripts: the footprint scale, fibres filed, the fibre
// shape over them, the listing, and the argument errors.
TEST_F(MeshScripts, FiberPacksAndTheirShape)
{
    ASSERT_EQ(run("fiberPack hair; fiberPackOp hair, bBoxSize, -2; fiberPackOp hair, bBoxSize, 1.5;"
                  "fiberPackOp hair, addFiber, (0.5, 0.5), 0.05, 0.2, (0.5, 0.6), 0.04, 0.8;"
                  "fiberPackOp hair, addFiber, (0.2, 0.3), 0.01, 0, (0.2, 0.3), 0.01, 1, (0.1, 0.1), 3;"
                  "shape s, fibers, hair, (-1,-1,0), (1,-1,0), (1,1,0), (-1,1,0), (-1,-1,1), (1,-1,1), (1,1,1), "
                  "(-1,1,1);"
                  "showInfo fiberPacks;"),
              0)
        << logText();
    ScriptSymbolCore* c = core("hair");
    ASSERT_NE(c, nullptr);
    held.emplace_back();
    ASSERT_TRUE(c->getFiberPack(held.back(), nullptr));
    auto* pack = dynamic_cast<FiberPack*>(held.back().targetObject());
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->footprintScale, 1.5f);
    EXPECT_EQ(pack->fibreCount(), 2u);
    ASSERT_NE(pack->root, nullptr);
    const FiberRecord* f = pack->root->list->fibre;
    const float want[12] = {0.5f, 0.5f, 0.05f, 0.2f, 0.5f, 0.6f, 0.04f, 0.8f, 1.0f, 0.0f, 1.0f, 1.5f};
    for (int k = 0; k < 12; ++k) EXPECT_EQ(f->w[k], want[k]) << k;
    EXPECT_TRUE(logHas("--- Shared fiber packs\n     hair uc:")) << logText();
    const std::string bad = failure("vertexMap q, 3; shape t, fibers, q, (0,0,0), (0,0,0), (0,0,0), (0,0,0), (0,0,0), (0,0,0), "
                                    "(0,0,0), (0,0,0);");
    EXPECT_NE(bad.find("Fiber pack required"), std::string::npos) << bad;
}

// The remainder weight of the third input of {0.2, (0.3,0.3,0.9)} is
// (0.5, 0.5, 0, 1); without weights every input gets (1, 1, 1, 1).
TEST_F(MeshScripts, MixRemainderWeight)
{
    ASSERT_EQ(run("shaderNode a,dummy; shaderNode b,dummy; shaderNode c,dummy;"
                  "shaderNode m,mix,{a,b,c},{0.2,(0.3,0.3,0.9)}; shaderNode n,mix,{a,b};"),
              0)
        << logText();
    MMix* m = node<MMix>("m");
    ASSERT_NE(m, nullptr);
    const WeightRgba expected[3] = {{0.2f, 0.2f, 0.2f, 1}, {0.3f, 0.3f, 0.9f, 1}, {0.5f, 0.5f, 0.0f, 1}};
    for (int i = 0; i < 3; ++i) {
        const WeightRgba w = m->weight(i);
        EXPECT_FLOAT_EQ(w.r, expected[i].r) << i;
        EXPECT_FLOAT_EQ(w.g, expected[i].g) << i;
        EXPECT_NEAR(w.b, expected[i].b, 1e-6) << i;
        EXPECT_FLOAT_EQ(w.a, expected[i].a) << i;
    }
    for (int i = 0; i < 2; ++i) {
        const WeightRgba w = node<MMix>("n")->weight(i);
        EXPECT_EQ(w.r + w.g + w.b + w.a, 4.0f);
    }
}

// A node shared from a mesh tag is the tag's node: a change through one
// symbol is what the mesh uses.
TEST_F(MeshScripts, NodesFromMeshTags)
{
    ASSERT_EQ(run("mesh mm; material s; meshOp mm,tag,0,flags,1; meshOp mm,tag,1,material,s; meshOp mm,tag,1,name,'wood';"
                  "shaderNode n,fromMeshTag,mm,1; material k,fromMeshTagName,mm,'wood';"
                  "materialSet n,diffuse,0.25; shaderNode d,dummy; meshOp mm,tag,2,material,d;"),
              0)
        << logText();
    MStandardSurface* s = node<MStandardSurface>("s");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(node<MShaderNode>("n"), s);
    EXPECT_EQ(node<MShaderNode>("k"), s);
    EXPECT_EQ(mesh("mm")->tagsHolder->get(1)->material, s);
    EXPECT_EQ(s->params[MStandardSurface::P_DIFFUSE_FRONT], 0.25);
    EXPECT_NE(failure("material q,fromMeshTag,mm,0;").find("Tag 0 has no shader"), std::string::npos);
    EXPECT_NE(failure("material q,fromMeshTag,mm,9;").find("Tag 9 does not exist"), std::string::npos);
    EXPECT_NE(failure("material q,fromMeshTag,mm,2;").find("MetaSurface required"), std::string::npos);
    EXPECT_EQ(core("q"), nullptr);
}

// ---------------------------------------------------------------- materials

TEST_F(MeshScripts, MaterialParameters)
{
    ASSERT_EQ(run("material m; metaSurface s; shaderNode d,dummy;"
                  "materialSet m,color,0.5; materialSet m,blurRays,4,64,0.01; materialSet m,blurMaxRays,32;"
                  "materialSet m,flags,16896; materialSet m,ior,1.5; materialSet m,ambientOcclusionColor,(0.1,0.2,0.3);"
                  "materialSet m,texture,bump,d; materialSet m,texture,color,d; materialSet m,texture,color;"
                  "materialSet m,ambientOcclusionDistance,7;"),
              0)
        << logText();
    MStandardSurface* fresh = node<MStandardSurface>("s");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->params[0], double(0.8f));
    MStandardSurface* m = node<MStandardSurface>("m");
    ASSERT_NE(m, nullptr);
    const double* P = m->params;
    EXPECT_EQ(P[10], 0.5);
    EXPECT_EQ(P[11], 0.5);
    EXPECT_EQ(P[12], 0.5);
    EXPECT_EQ(P[13], 1.0);
    EXPECT_EQ(P[20], 4);
    EXPECT_EQ(P[21], 32);
    EXPECT_FLOAT_EQ(float(P[22]), 0.01f);
    EXPECT_EQ(P[23], 16896);
    EXPECT_EQ(P[6], 1.5);
    EXPECT_FLOAT_EQ(float(P[30]), 0.2f);
    EXPECT_EQ(P[32], 7);
    EXPECT_EQ(m->child(MStandardSurface::C_BUMP), node<MShaderNode>("d"));
    EXPECT_EQ(m->child(MStandardSurface::C_COLOR), nullptr);

    EXPECT_NE(failure("materialSet d,diffuse,1;").find("MetaSurface required"), std::string::npos);
    EXPECT_NE(failure("materialSet m,nothing,1;").find("Unknown enum string"), std::string::npos);
    EXPECT_NE(failure("vertexMap q,3; materialSet m,texture,bump,q;").find("ShaderNode required"), std::string::npos)
        << logText();
    EXPECT_EQ(m->child(MStandardSurface::C_BUMP), node<MShaderNode>("d"));
}

// ---------------------------------------------------------------- describe mode

TEST_F(MeshScripts, HelpDescribesEveryForm)
{
    const struct {
        const char* command;
        const char* text;
    } cases[] = {
        {"meshAddPoly", "GeometricFlip  | 0x1       - Flip geometric normal"},
        {"meshOp", "addPolyTagName"},
        {"mesh", "fromBitmap"},
        {"vertexMap", "animSamples"},
        {"vertexMapOp", "defaultColor"},
        {"shaderNode", "UnseenByPhotons | 0x8       - "},
        {"shaderNode", "RGB brightness +A  gamma correction"},
        {"materialSet", "noCastShadow               | 0x4000    - "},
        {"material", "fromMeshTagName"},
        {"fiberPackOp", "addFiber"},
    };
    for (const auto& c : cases) {
        log.lines.clear();
        ASSERT_EQ(run(std::string("help ") + c.command + ";"), 0) << c.command;
        EXPECT_NE(logText().find(c.text), std::string::npos) << c.command << "\n" << logText();
        // Describing declares nothing.
        EXPECT_EQ(core("mymesh"), nullptr);
    }
}

}  // namespace

// A mesh whose points include one at infinity (1e39 overflows a float) and
// one at NaN: the polygons on them are left out with one line naming the
// group and their count, and the rest renders (a quad lit by an ambient
// light, seen in the picture's middle). Before, such shapes reached the
// scene and a render could hang or fail.
TEST_F(MeshScripts, PolygonsOnNonFinitePointsAreSkippedWithOneLine)
{
    ASSERT_EQ(run("vertexMap p,3,fixedSize,7;"
                  "vertexData p,0,{-1,-1,0, 1,-1,0, 1,1,0, -1,1,0, 1e39,0,0, 0,2,0, 0,-2,0};"
                  "mesh m; meshOp m,points,p; meshAddPoly m,0,{0,1,2,3},0,4; meshAddPoly m,0,{0,4,5};"
                  "meshAddPoly m,0,{1,5,6};"),
              0)
        << logText();
    VertexMap* p = vmap("p");
    ASSERT_NE(p, nullptr);
    const double nan[3] = {std::nan(""), 0.0, 0.0};
    p->setValue(6, 0, nan);
    log.lines.clear();
    ASSERT_EQ(run("lightAdd ambient, (1, 1, 1); group select, \"bad\"; group attachSet, mesh, m, (0,0,0)@<0,0,0>, 0;"
                  "group select; camera perspective, (32, -32), 40, (0, 0, -4)@<0, 0, 0>;"
                  "sett renderInfo, ''; render;"),
              0)
        << logText();
    size_t lines = 0;
    for (const std::string& l : log.lines)
        lines += l.rfind("**!", 0) == 0 && l.find("non-finite") != std::string::npos;
    EXPECT_EQ(lines, 1u) << logText();
    EXPECT_NE(logText().find("group 'bad': 2 polygons with a non-finite corner"), std::string::npos) << logText();
    BitmapFloatRGB* b = renderedPicture();
    ASSERT_NE(b, nullptr);
    EXPECT_GT(b->getPixelRGB(16, 16).g, 0.2f);  // the quad
    EXPECT_EQ(b->getPixelRGB(1, 1).g, 0.0f);     // outside it
}
