"""Hair: the strands of hair particle systems (Render As Path) and of
Curves objects, as the engine's fibres."""

import array
import math

import mathutils

# export imports this module first (Exporter takes HairExporter in), so its
# helpers (fmt, vec, visibility_flags) are looked up when called.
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


# Hair of this many segments or more makes a render slow (every ray tries
# every fibre shape): a few hundred take seconds with 16 gathering rays and
# minutes with the default gathering; one line says so.
SLOW_FIBRE_SEGMENTS = 400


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


# A fibre's radii are kept in packs of 2 % steps (one pack for every pair
# of radii used).
RADIUS_STEP = math.log(1.02)


def quantised_radius(r):
    return math.exp(round(math.log(r) / RADIUS_STEP) * RADIUS_STEP)


def fibre_shell(p, q, e):
    """The shell of the engine's fibre along one strand segment p-q: eight
    points, the square across p, then the one across q, each of half side e
    (the fibre's larger radius; its pack's bBoxSize of 1 / (2 e) makes the
    fibre's hull the shell). The fibre runs from the middle of one square to
    the middle of the other, its ends cut flat by the squares' planes. None
    for a segment of no length."""
    d = mathutils.Vector(q) - mathutils.Vector(p)
    if not d.length > 0.0:
        return None
    d.normalize()
    helper = mathutils.Vector((1.0, 0.0, 0.0) if abs(d.x) < 0.9 else (0.0, 1.0, 0.0))
    a = d.cross(helper).normalized() * e
    b = d.cross(a)
    corners = ((-1, -1), (1, -1), (1, 1), (-1, 1))
    return [tuple(mathutils.Vector(c) + a * i + b * j) for c in (p, q) for i, j in corners]


class HairExporter:
    """The exporter's hair: mixed into export.Exporter, whose emit, flush,
    report and material it uses."""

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
        """Strands as the engine's fibres: each segment between two keys a
        fibre shape over a pack of its two radii (2 % steps), in a root
        group of the object's own, shaded with the material mat. A segment
        with a point at infinity or NaN is left out, with one line naming
        the object."""
        if not strands:
            return
        material = self.material(mat, export.visibility_flags(ob))
        group = self.strand_groups
        self.strand_groups += 1
        # A surface and a blend compiled from the material, in the group
        # (a shape takes a surface of its own group).
        surface, blend = "bfs%d" % group, "bfb%d" % group
        self.emit('group select, "bh%d";' % group)
        self.emit("surface %s, fromShader, %s;" % (surface, material))
        self.emit("blend %s, fromShader, %s;" % (blend, material))
        skipped = 0
        for strand in strands:
            for (p, r0), (q, r1) in zip(strand, strand[1:]):
                if not all(math.isfinite(c) for c in p + q + (r0, r1)):
                    skipped += 1
                    continue
                r0 = quantised_radius(r0) if r0 > 0 else 0.0
                r1 = quantised_radius(r1) if r1 > 0 else 0.0
                shell = fibre_shell(p, q, max(r0, r1)) if max(r0, r1) > 0 else None
                if shell is None:
                    continue
                self.emit("objectAdd fibers, %s, %s, %s, %s;" % (self.fibre_pack(r0, r1), ", ".join(export.vec(v) for v in shell),
                                                                 surface, blend))
                self.fibre_count += 1
        self.emit("group select;")
        self.flush()
        if skipped:
            self.report({'WARNING'}, "zorv: object '%s': %d strand segment%s with a non-finite point (infinite or "
                        "NaN) skipped" % (ob.name, skipped, "" if skipped == 1 else "s"))

    def fibre_pack(self, r0, r1):
        """The pack of one fibre from the middle of a shell's root square to
        the middle of its tip square, of radii r0 and r1 (in scene units):
        the footprint scale 1 / (2 max(r0, r1)) turns the radii into the
        square's parameters (fibre_shell)."""
        key = (r0, r1)
        if key not in self.fibre_packs:
            name = "bfp%d" % len(self.fibre_packs)
            self.fibre_packs[key] = name
            self.emit("fiberPack %s;" % name)
            self.emit("fiberPackOp %s, bBoxSize, %s;" % (name, export.fmt(0.5 / max(r0, r1))))
            self.emit("fiberPackOp %s, addFiber, (0.5, 0.5), %s, 0, (0.5, 0.5), %s, 1;" % (name, export.fmt(r0), export.fmt(r1)))
        return self.fibre_packs[key]
