/*
 * Writes a mesh as 3DG1 text, as JSON or as script statements, and builds a grid mesh from a
 * bitmap's gray values. The writers start with checkedPoints, so their loops can print corner
 * indices without testing the range again. Writes are chained with &&, so the first failure stops
 * the output and what was already written stays in the stream. The row helpers use whatever
 * separator and line end the stream holds at that moment, which the JSON writer swaps and
 * restores. The height field goes the other way, filling a points map and quads before attaching
 * the map.
 */
#include "geometry/mesh/meshfiles.h"

#include <cstring>
#include <new>
#include <string>

#include "core/stream.h"
#include "geometry/mesh/mesh.h"
#include "geometry/mesh/meshprocessor.h"
#include "geometry/mesh/rowbuffer.h"
#include "geometry/mesh/vertexmap.h"
#include "geometry/shapes/displace.h"
#include "image/bitmap.h"

namespace {

bool put(cext_stream& s, const char* text)
{
    // An empty text succeeds without a write, as for a map entry with no name; a short write
    // counts as failure.
    const size_t n = std::strlen(text);
    return n == 0 || s.write(text, n) == n;
}

// The points map, after the pending polygons went into the arrays; null
// when the mesh has none or a corner indexes past it.
VertexMap* checkedPoints(MeshExt& mesh)
{
    mesh.flushDynamicPolygons();
    VertexMap* points = mesh.pointsMap();
    if (!points)
        return nullptr;
    const uint64_t n = points->elementCount();
    for (uint64_t i = 0; i < mesh.polygonCount; ++i) {
        const PolygonRecord& p = mesh.polygons[i];
        // Skipped here because the 3DG1 and script loops skip them too, so an old index in a
        // removed polygon doesn't refuse the mesh.
        if ((p.flags & PolygonRecord::Removed) || !p.indices)
            continue;
        // With 8 points, index 7 passes and index 8 refuses the whole mesh.
        for (int32_t k = 0; k < p.count; ++k)
            if (p.indices[k] >= n)
                return nullptr;
    }
    return points;
}

// The row's values at t = 0.5, separated.
bool writeRow(cext_stream& s, const VertexMap& map, uint64_t i, RowBuffer<float>& buf)
{
    buf.clear();
    map.getFloats(0.5f, i, buf.data());
    bool ok = true;
    // Separators go between values only; the one that follows the row is left to writeRows.
    for (int32_t k = 0; k < map.dimension() && ok; ++k) {
        if (k > 0)
            ok = s.writeSeparator();
        ok = ok && s.printDouble(floatAsWritten(buf[size_t(k)]), true, 5);
    }
    return ok;
}

// Every row as one line, a separator after each line but the last.
bool writeRows(cext_stream& s, const VertexMap& map)
{
    const int32_t dim = map.dimension();
    RowBuffer<float> buf{size_t(dim > 3 ? dim : 3)};
    if (!buf.ok())
        return false;
    bool ok = true;
    const uint64_t n = map.elementCount();
    for (uint64_t i = 0; i < n && ok; ++i) {
        ok = writeRow(s, map, i, buf);
        if (ok && i + 1 < n)
            ok = s.writeSeparator();
        ok = ok && s.writeLineEnd();
    }
    return ok;
}

// Each map lands in one of two JSON objects by its index mode, so writeJsonMesh calls this once
// per mode. A mesh without a table writes nothing and succeeds, which leaves an empty object.
bool writeMapEntries(cext_stream& s, MeshExt& mesh, bool perCorner)
{
    Mesh::VmapTable* table = mesh.vmaps;
    if (!table)
        return true;
    bool ok = true, first = true;
    for (size_t e = 0; e < table->size() && ok; ++e) {
        Mesh::VmapTable::Entry* entry = table->at(e);
        VertexMap* map = entry ? vertexMapOf(entry->map) : nullptr;
        if (!map || (map->indexMode() == VertexMap::ModeCorner) != perCorner)
            continue;
        // The flag changes only when an entry is written, so skipped entries leave no stray
        // separator.
        if (!first)
            ok = s.writeSeparator();
        first = false;
        // With the comma separator an entry reads "name":{"dim":2,"vertices":[...]}, the comma
        // after the dimension coming from writeSeparator.
        ok = ok && put(s, "\"") && put(s, entry->name ? entry->name : "") && put(s, "\":{") && s.writeLineEnd() &&
             put(s, "\"dim\":") && s.printI32(map->dimension()) && s.writeLineEnd() && s.writeSeparator() &&
             put(s, "\"vertices\":[") && s.writeLineEnd() && writeRows(s, *map) && put(s, "]") && put(s, "}") &&
             s.writeLineEnd();
    }
    return ok;
}

}  // namespace

bool write3dg1Mesh(MeshExt& mesh, cext_stream& s)
{
    VertexMap* points = checkedPoints(mesh);
    if (!points)
        return false;
    // Three floats at least, because each point line prints buf[0] to buf[2] whatever the map's
    // dimension.
    RowBuffer<float> buf{size_t(points->dimension() > 3 ? points->dimension() : 3)};
    if (!buf.ok())
        return false;
    bool ok = put(s, "3DG1") && s.writeLineEnd() && s.printU64(points->elementCount()) && s.writeLineEnd();
    for (uint64_t i = 0; i < points->elementCount() && ok; ++i) {
        buf.clear();
        points->getFloats(0.5f, i, buf.data());
        ok = s.printDouble(floatAsWritten(buf[0]), true, 5) && s.writeSeparator() &&
             s.printDouble(floatAsWritten(buf[1]), true, 5) && s.writeSeparator() &&
             s.printDouble(floatAsWritten(buf[2]), true, 5) && s.writeLineEnd();
    }
    for (uint64_t i = 0; i < mesh.polygonCount && ok; ++i) {
        const PolygonRecord& p = mesh.polygons[i];
        // No polygon count is written ahead, so skipping needs no correction. A triangle on points
        // 0, 1, 2 with tag 5 becomes the values 3 0 1 2 5.
        if ((p.flags & PolygonRecord::Removed) || p.count < 1 || !p.indices)
            continue;
        ok = s.printI32(p.count) && s.writeSeparator();
        for (int32_t k = 0; k < p.count && ok; ++k)
            ok = s.printU64(p.indices[k]) && s.writeSeparator();
        ok = ok && s.printI32(p.tag) && s.writeLineEnd();
    }
    return ok && s.isGood();
}

bool writeJsonMesh(MeshExt& mesh, cext_stream& s, uint32_t flags)
{
    VertexMap* points = checkedPoints(mesh);
    if (!points)
        return false;
    // Kept for the restore at the end. From here on a failure clears ok instead of returning, or
    // the caller's stream would keep the JSON settings.
    const char* oldSeparator = s.separatorText();
    const char* oldLineEnd = s.lineEndText();
    s.setSeparatorText(",");
    if (flags & 1u)
        s.setLineEndText("");
    bool ok = put(s, "{") && put(s, "\"vertices\":[") && s.writeLineEnd() && writeRows(s, *points) && put(s, "],") &&
              put(s, "\"triangles\":[") && s.writeLineEnd();
    // Every polygon goes out as the triangles the renderer makes of it, so
    // quads and larger polygons keep their surface.
    bool first = true;
    MeshProcessor proc(mesh);
    MeshTriteratorBase* it = ok ? proc.triterator() : nullptr;
    if (ok && !it)
        ok = false;
    for (; ok && !it->atEnd(); it->advance()) {
        // The separator goes before a line rather than after it, so a
        // skipped last polygon leaves no trailing separator.
        if (!first)
            ok = s.writeSeparator() && s.writeLineEnd();
        first = false;
        ok = ok && s.printU64(it->cornerPoint(0)) && s.writeSeparator() && s.printU64(it->cornerPoint(1)) &&
             s.writeSeparator() && s.printU64(it->cornerPoint(2));
    }
    // Ends the last triangle line, since the loop ends a line only when another follows; without
    // triangles there is none to end.
    if (!first)
        ok = ok && s.writeLineEnd();
    // Maps not indexed by corner go into the first object, corner maps into the second. The fixed
    // last member means the comma after each object is followed by another member.
    ok = ok && put(s, "],") && put(s, "\"pointUvs\":{") && s.writeLineEnd() && writeMapEntries(s, mesh, false) &&
         put(s, "},") && s.writeLineEnd() && put(s, "\"polyUvs\":{") && s.writeLineEnd() &&
         writeMapEntries(s, mesh, true) && put(s, "},") && s.writeLineEnd() &&
         put(s, "\"exporter\":\"Zorv 3.0 OB7\"}") && s.writeLineEnd();
    s.setSeparatorText(oldSeparator);
    s.setLineEndText(oldLineEnd);
    return ok && s.isGood();
}

bool exportMeshScript(MeshExt& mesh, cext_stream& s, const char* name)
{
    VertexMap* points = checkedPoints(mesh);
    if (!points || !name || !*name)
        return false;
    const std::string vertices = std::string(name) + "Vertices";
    bool ok = put(s, "// Zorv script exported from Zorv") && s.writeLineEnd() && put(s, "mesh ") && put(s, name) &&
              put(s, ";") && s.writeLineEnd() && points->exportScript(s, vertices.c_str()) && put(s, "meshOp ") &&
              put(s, name) && put(s, ",points,") && put(s, vertices.c_str()) && put(s, ";") && s.writeLineEnd();
    for (uint64_t i = 0; i < mesh.polygonCount && ok; ++i) {
        const PolygonRecord& p = mesh.polygons[i];
        if ((p.flags & PolygonRecord::Removed) || p.count < 1 || !p.indices)
            continue;
        // The commas are literal text here, so the statements don't depend on the stream's
        // separator. Tag 0 and corners 0, 1, 2 for "box" give meshAddPoly box,0,{0,1,2};
        ok = put(s, "meshAddPoly ") && put(s, name) && put(s, ",") && s.printI32(p.tag) && put(s, ",{");
        for (int32_t k = 0; k < p.count && ok; ++k)
            ok = (k == 0 || put(s, ",")) && s.printU64(p.indices[k]);
        ok = ok && put(s, "};") && s.writeLineEnd();
    }
    return ok && s.isGood();
}

// Makes one point per pixel and one quad per cell between four pixels, replacing the polygons the
// mesh had. The points are finished first, so an empty bitmap or a failed points allocation leaves
// the mesh untouched.
bool MeshExt::fromHeightField(Bitmap& bitmap, const DisplacePatch& mapping)
{
    const int32_t w = bitmap.width(), h = bitmap.height();
    if (w <= 0 || h <= 0)
        return false;
    const uint64_t n = uint64_t(w) * uint64_t(h);
    VertexMap3Dim* map = new (std::nothrow) VertexMap3Dim();
    if (!map)
        return false;
    ObjectRef ref;
    ref.assignCounted(map);
    if (!map->resize(3, n))
        return false;
    for (int32_t i = 0; i < h; ++i)
        for (int32_t j = 0; j < w; ++j) {
            // Coordinates start at 0 and stay below 1: a width of 4 gives 0, 0.25, 0.5 and 0.75.
            const Vec3f p = mapping.pointAt(float(j) / float(w), float(i) / float(h), bitmap.getPixelGray(j, i));
            const float xyz[3] = {p.x, p.y, p.z};
            map->setPoint(uint64_t(i) * uint64_t(w) + uint64_t(j), 0, xyz);
        }
    // A 4 by 3 bitmap gives 12 points and 6 quads. One pixel row or column gives no quads, and the
    // mesh ends up with points only.
    const uint64_t quads = uint64_t(w - 1) * uint64_t(h - 1);
    // Pending polygons belong to the old mesh; a later flush would add them to the grid.
    if (pending) {
        delete pending;
        pending = nullptr;
    }
    if (quads == 0) {
        clear();
    }
    else if (resetPolygons(quads) != quads) {
        return false;
    }
    indexPool.clear();
    uint64_t q = 0;
    for (int32_t i = 0; i + 1 < h; ++i)
        for (int32_t j = 0; j + 1 < w; ++j, ++q) {
            PolygonRecord& r = polygons[q];
            if (!r.reserve(4, indexPool)) {
                clear();
                return false;
            }
            // f is the pixel's own point. With w = 4, i = 1, j = 2 it is 6, and the quad runs 10,
            // 11, 7, 6.
            const uint64_t f = uint64_t(j) + uint64_t(i) * uint64_t(w);
            r.indices[0] = f + uint64_t(w);
            r.indices[1] = f + uint64_t(w) + 1;
            r.indices[2] = f + 1;
            r.indices[3] = f;
            r.tag = 0;
            r.group = 0;
            r.flags = PolygonRecord::KeepRegular;
        }
    setPoints(ref);
    return true;
}
