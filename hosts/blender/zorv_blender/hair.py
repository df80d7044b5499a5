"""Hair: the strands of hair particle systems (Render As Path) and of
Curves objects, as thin tubes of triangles."""

import array
import math

import mathutils

# export imports this module first (Exporter takes HairExporter in), so its
# visibility_flags is looked up when called.
from . import export


def shape_radius(shape, root, tip, time):
    """Cycles' radius along a particle strand: from root to tip over the
    strand's length fraction time, bent by the Hair Shape (-1 to 1)."""
    radius = 1.0 - time
    if shape < 0.0:
        radius = radius ** (1.0 + shape)
    elif shape > 0.0:
        radius = radius ** (1.0 / (1.0 - shape))
    return radius * (root - tip) + tip


def particle_strands(ob, ps, render_mode):
    """The rendered strands of a hair particle system, in world
    coordinates, as Cycles takes them: the children alone when the system
    has children, else the parents; 2^steps + 1 keys each. Each strand is
    a list of (point, radius) pairs, Cycles' radius: half the Radius Scale
    times the root and tip radii, shaped over the length, 0 at a closed
    tip."""
    st = ps.settings
    parents, children = len(ps.particles), len(ps.child_particles)
    if not render_mode:
        children = int(children * st.display_percentage / 100.0)
    first = parents if st.child_type != 'NONE' and children else 0
    steps = (1 << (st.render_step if render_mode else st.display_step)) + 1
    scale = st.radius_scale * 0.5
    root, tip = st.root_radius * scale, st.tip_radius * scale
    strands = []
    for k in range(first, parents + children):
        points = [tuple(ps.co_hair(ob, particle_no=k, step=j)) for j in range(steps)]
        lengths = [0.0]
        for a, b in zip(points, points[1:]):
            lengths.append(lengths[-1] + math.dist(a, b))
        total = lengths[-1]
        if not total > 0.0:
            continue
        radii = [shape_radius(st.shape, root, tip, l / total) for l in lengths]
        if st.use_close_tip:
            radii[-1] = 0.0
        strands.append(list(zip(points, radii)))
    return strands


def curves_strands(curves, matrix):
    """The strands of a Curves object's evaluated data in world
    coordinates (matrix), with each point's radius (its "radius" attribute,
    else Cycles' 0.005) scaled as the matrix scales."""
    npoints = len(curves.points)
    co = array.array('f', bytes(4 * 3 * npoints))
    curves.position_data.foreach_get("vector", co)
    radius = None
    attribute = curves.attributes.get("radius")
    if attribute is not None and attribute.domain == 'POINT' and attribute.data_type == 'FLOAT':
        radius = array.array('f', bytes(4 * npoints))
        attribute.data.foreach_get("value", radius)
    offsets = array.array('i', bytes(4 * (len(curves.curves) + 1)))
    curves.curve_offset_data.foreach_get("value", offsets)
    scale = abs(matrix.to_3x3().determinant()) ** (1.0 / 3.0)
    strands = []
    for a, b in zip(offsets, offsets[1:]):
        if not (0 <= a < b <= npoints):
            continue
        strands.append([(tuple(matrix @ mathutils.Vector(co[3 * i:3 * i + 3])),
                         (radius[i] if radius is not None else 0.005) * scale) for i in range(a, b)])
    return strands


# Each strand is a thin tube of this many sides: a polygon whose mean width
# (its perimeter over pi) is the strand's diameter, so it covers what a
# round strand covers.
TUBE_SIDES = 6
TUBE_SCALE = math.pi / (TUBE_SIDES * math.sin(math.pi / TUBE_SIDES))


def finite_pieces(strand):
    """A strand's runs of keys whose point and radius are finite and below
    the largest float (two keys or more), each without a key on the one before it (a segment of no
    length), and the number of segments left out for a non-finite key."""
    # Blender keeps an infinite coordinate as the largest float.
    finite = [all(-export.FLT_MAX < v < export.FLT_MAX for v in p) and math.isfinite(r) for p, r in strand]
    skipped = sum(1 for a, b in zip(finite, finite[1:]) if not (a and b))
    pieces, run = [], []
    for (p, r), ok in zip(strand, finite):
        if ok:
            if not run or run[-1][0] != p:
                run.append((p, r))
            continue
        if len(run) > 1:
            pieces.append(run)
        run = []
    if len(run) > 1:
        pieces.append(run)
    return pieces, skipped


# Hair gathering indirect light of this many segments or more makes a
# render slow: one line says so before it starts.
SLOW_SEGMENTS = 400

# The engine's material flag "notCausesCaustics".
NOT_CAUSTICS = 0x100

# The keys of the strands sent as one mesh, at most.
MESH_KEYS = 1 << 20


def tube_batches(pieces):
    """Strands (lists of (point, radius) of finite values, two keys or
    more) in batches of at most MESH_KEYS keys (a longer strand alone):
    each the keys (a float array of x, y, z and radius a key, the radius
    at least 0), the offsets of its strands' first keys and the number of
    keys (an int32 array), and the number of segments."""
    keys, offsets = array.array('f'), array.array('i', [0])
    for piece in pieces:
        if len(offsets) > 1 and offsets[-1] + len(piece) > MESH_KEYS:
            yield keys, offsets, offsets[-1] - (len(offsets) - 1)
            keys, offsets = array.array('f'), array.array('i', [0])
        for p, r in piece:
            keys.extend((p[0], p[1], p[2], max(r, 0.0)))
        offsets.append(offsets[-1] + len(piece))
    if len(offsets) > 1:
        yield keys, offsets, offsets[-1] - (len(offsets) - 1)


class HairExporter:
    """The exporter's hair: mixed into export.Exporter, whose emit, flush,
    report and material it uses."""

    def hair_material(self, mat, flags):
        """The engine's material of hair of the material mat. Without Hair
        indirect light, a copy of its own (the flag notCausesCaustics,
        which diffuse hair has anyway, keeps it apart from the material of
        meshes) lit by the lights alone (diffuse model 0): hair gathering
        indirect light makes records of the irradiance cache all over its
        thin tubes, 2,000 strands taking minutes where Cycles takes
        seconds."""
        z = self.scene.zorv
        if z.hair_indirect:
            return self.material(mat, flags)
        fresh = (mat.name if mat else "", flags | NOT_CAUSTICS) not in self.materials
        name = self.material(mat, flags | NOT_CAUSTICS)
        if fresh:
            self.emit("materialSet %s, diffuseModel, 0;" % self.diffuse_parts.get(name, name))
        if not self.lamp_count():
            self.warn_once("zorv: hair is lit by the lights alone (Hair indirect light is off), and the scene has "
                           "no lamp: the world's light does not reach the hair")
        return name

    def lamp_count(self):
        return sum(1 for ob in self.depsgraph.objects if ob.type == 'LIGHT')

    def particle_hair(self, ob):
        """The hair particle systems of an object shown as strands (Render
        As Path), each with the material of its slot (Particle Settings >
        Render > Material)."""
        render_mode = self.depsgraph.mode == 'RENDER'
        shown = {m.particle_system.name: (m.show_render if render_mode else m.show_viewport)
                 for m in ob.modifiers if m.type == 'PARTICLE_SYSTEM'}
        for ps in ob.particle_systems:
            st = ps.settings
            if st.type != 'HAIR' or st.render_type != 'PATH' or not shown.get(ps.name, True):
                continue
            slot = st.material - 1
            mat = ob.material_slots[slot].material if 0 <= slot < len(ob.material_slots) else None
            self.strands(ob, particle_strands(ob, ps, render_mode), mat)

    def strands(self, ob, strands, mat):
        """Strands as meshes of thin tubes (TUBE_SIDES sides, built by the
        add-on's helper) with smooth outward normals, each mesh in a root
        group of its own, shaded with
        the material mat: the engine's tree holds the tubes' triangles, so a
        ray tries only the strands near it. A segment with a point at
        infinity or NaN is left out, with one line naming the object."""
        pieces, skipped = [], 0
        for strand in strands:
            kept, lost = finite_pieces(strand)
            pieces.extend(kept)
            skipped += lost
        if skipped:
            self.report({'WARNING'}, "zorv: object '%s': %d strand segment%s with a non-finite point (infinite or "
                        "NaN) skipped" % (ob.name, skipped, "" if skipped == 1 else "s"))
        if not pieces:
            return
        material = self.hair_material(mat, export.visibility_flags(ob))
        segments = sum(len(p) - 1 for p in pieces)
        if self.scene.zorv.hair_indirect and segments >= SLOW_SEGMENTS:
            self.warn_once("zorv: object '%s': %d hair segments gather indirect light (Hair indirect light is on): "
                           "each strand makes irradiance records of its own, so this render is slow (off, hair is lit "
                           "by the lights alone)" % (ob.name, segments))
        for keys, offsets, segments in tube_batches(pieces):
            self.hair_segments += segments
            co, normals, quads = self.instance.tubes(keys, offsets, TUBE_SIDES, TUBE_SCALE)
            index = self.mesh_count
            self.mesh_count += 1
            name, points, nmap = "bm%d" % index, "bv%d" % index, "bn%d" % index
            npoints, nquads = len(co) // 3, len(quads) // 4
            self.parse_now("vertexMap %s, 3, fixedSize, %d;" % (points, npoints))
            self.instance.vertex_data(points, co)
            symbol = self.instance.declare_mesh(name)
            self.parse_now("meshOp %s, points, %s;" % (name, points))
            starts = array.array('i', range(0, 4 * nquads, 4))
            totals = array.array('i', [4]) * nquads
            tags = array.array('i', bytes(4 * nquads))
            self.instance.add_polygons(symbol, nquads, starts, totals, quads, tags, 1)
            self.triangle_count += 2 * nquads
            self.parse_now("vertexMap %s, 3, fixedSize, %d;" % (nmap, npoints))
            self.instance.vertex_data(nmap, normals)
            self.parse_now("meshOp %s, pointNormals, %s;" % (name, nmap))
            self.emit("meshOp %s, tag, 0, material, %s;" % (name, material))
            self.emit('group select, "%s";' % name)
            self.emit("group attachSet, mesh, %s, (0, 0, 0)@<>;" % name)
            self.emit("group select;")
            self.flush()
