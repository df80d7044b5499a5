"""Blender's meshes (points and polygons through binary command buffers,
UV maps, normals), their instances and their motion over the shutter."""

import array
import math
import os
import time

from .materials import ACTIVE_UV, BOX_SOURCE, POINT_COORDINATES, visibility_flags, volume_only
from .statements import coordsys, fmt, quote


# Blender keeps a point set to infinity as the largest float: that, and
# anything beyond it or NaN, counts as infinite.
FLT_MAX = 3.4028234663852886e+38


def drop_nonfinite(co, starts, totals, tags, verts):
    """The polygons none of whose corners has an infinite or NaN
    coordinate: (starts, totals, tags, corner points, the corners kept
    (their indices in Blender's loops), how many polygons were left out).
    The bad points' coordinates in co become 0 (the engine still gets a
    row for each point)."""
    bad = set()
    for i in range(0, len(co), 3):
        if not all(-FLT_MAX < v < FLT_MAX for v in co[i:i + 3]):
            bad.add(i // 3)
            co[i] = co[i + 1] = co[i + 2] = 0.0
    new_starts, new_totals, new_tags = array.array('i'), array.array('i'), array.array('i')
    new_verts, kept = array.array('i'), array.array('i')
    skipped = 0
    for p in range(len(starts)):
        a, n = starts[p], totals[p]
        corners = verts[a:a + n]
        if any(v in bad for v in corners):
            skipped += 1
            continue
        new_starts.append(len(new_verts))
        new_totals.append(n)
        new_tags.append(tags[p])
        new_verts.extend(corners)
        kept.extend(range(a, a + n))
    return new_starts, new_totals, new_tags, new_verts, kept, skipped


def keep_rows(values, rows, width):
    """The rows (of width values each) of values that rows names, in order."""
    out = array.array(values.typecode)
    for r in rows:
        out.extend(values[width * r:width * (r + 1)])
    return out


def placeable(matrix):
    """Whether the engine's instance frame (a turn, a scale along each of
    its axes and a place) holds the matrix: axes at right angles, not
    mirrored. Other instances are sent as copies."""
    cols = [matrix.col[i].to_3d() for i in range(3)]
    lengths = [c.length for c in cols]
    if min(lengths) <= 1e-12 or matrix.to_3x3().determinant() <= 0:
        return False
    for i in range(3):
        for j in range(i + 1, 3):
            if abs(cols[i].dot(cols[j])) > 1e-5 * lengths[i] * lengths[j]:
                return False
    return True


# Motion blur: Blender's shutter opens at the frame (START), half its length
# before (CENTER) or its whole length before (END), and stays open
# motion_blur_shutter frames. Each moving object is sampled at MOTION_STEPS
# times spread evenly over the shutter (Cycles' default of 3), and the
# engine's shutter spans one second of its animation: keys at 0 ... 1.
MOTION_STEPS = 3
MOTION_KINDS = ('MESH', 'CURVE', 'SURFACE', 'META', 'FONT')


def shutter_times(scene, frame, subframe):
    """The scene times (frames) at which moving objects are sampled. The
    shutter's position is a setting of Cycles' (Motion Blur > Position),
    centred when Cycles is not there."""
    length = max(0.0, scene.render.motion_blur_shutter)
    position = getattr(getattr(scene, "cycles", None), "motion_blur_position", 'CENTER')
    start = frame + subframe - {'START': 0.0, 'END': 1.0}.get(position, 0.5) * length
    return [start + length * k / (MOTION_STEPS - 1) for k in range(MOTION_STEPS)]


def object_motion(engine, depsgraph):
    """Each object that moves while the shutter is open (Render Properties >
    Motion Blur): its name -> its world matrices at shutter_times(). Moves
    the scene to each time with engine.frame_set and back to the frame.
    Empty without motion blur or when nothing moves."""
    scene = depsgraph.scene
    render = scene.render
    if not render.use_motion_blur or render.motion_blur_shutter <= 0:
        return {}
    frame, subframe = scene.frame_current, scene.frame_subframe
    samples = {}
    try:
        for t in shutter_times(scene, frame, subframe):
            whole = math.floor(t)
            engine.frame_set(int(whole), t - whole)
            for inst in depsgraph.object_instances:
                ob = inst.object
                if not inst.is_instance and (ob.type in MOTION_KINDS or ob.type == 'LIGHT' or (
                        ob.type == 'EMPTY' and ob.instance_type == 'COLLECTION') or (
                        scene.camera is not None and ob.name == scene.camera.name)):
                    samples.setdefault(ob.name, []).append(inst.matrix_world.copy())
    finally:
        engine.frame_set(frame, subframe)
    moving = {}
    for name, mats in samples.items():
        if len(mats) == MOTION_STEPS and any(
                abs(a[r][c] - mats[0][r][c]) > 1e-6 * (1 + abs(mats[0][r][c]))
                for a in mats[1:] for r in range(3) for c in range(4)):
            moving[name] = mats
    return moving


def turn_of(matrix):
    """The turn of a matrix that turns and scales evenly (a similarity of
    positive determinant), as a 3 x 4 matrix without a move; None for any
    other (an uneven scale, a shear) and for None."""
    if matrix is None:
        return None
    m = matrix.to_3x3()
    det = m.determinant()
    if det <= 0:
        return None
    scale = det ** (1.0 / 3.0)
    r = m * (1.0 / scale)
    rr = r.transposed() @ r
    if any(abs(rr[i][j] - (1.0 if i == j else 0.0)) > 1e-5 for i in range(3) for j in range(3)):
        return None
    return [v for i in range(3) for v in (r[i][0], r[i][1], r[i][2], 0.0)]


class StageClock:
    """Wall and CPU time of consecutive stages."""

    def __init__(self):
        self.stages = []
        self.wall = time.perf_counter()
        self.cpu = time.process_time()

    def stage(self, name):
        wall, cpu = time.perf_counter(), time.process_time()
        self.stages.append((name, wall - self.wall, cpu - self.cpu))
        self.wall, self.cpu = wall, cpu

    def report(self):
        return ", ".join("%s %.3f s (cpu %.3f s)" % s for s in self.stages)


class Meshes:
    """The Exporter's translation of meshes."""

    def moving(self, ob, matrices):
        """An object that moves while the shutter is open: its mesh in its
        own coordinates, in an instance group of its own, moved by the
        engine's animation keys at the shutter's times (0 to 1). False when
        a matrix cannot be an engine key (sheared or mirrored): the object
        is then sent where it stands at the frame."""
        if not all(placeable(m) for m in matrices):
            self.warn_once("zorv: object '%s' moves with a sheared or mirrored matrix: its motion blur is not "
                           "translated" % ob.name)
            return False
        group = "bmv%d" % self.moving_count
        name = self.mesh(ob, None, group)
        if name is None:
            return True
        self.moving_count += 1
        anim = quote("bmotion%d" % self.moving_count)
        self.emit("animOb %s, typeMesh, %s;" % (anim, name))
        for k, m in enumerate(matrices):
            self.emit("animOb %s, addKey, %s, %s;" % (anim, fmt(k / (len(matrices) - 1)), coordsys(
                tuple(m.translation), tuple(tuple(m.col[i][:3]) for i in range(3)))))
        return True

    def left_out(self, ob):
        """Objects the engine does not render, each named once: those whose
        every material is a volume alone (no surface)."""
        mats = [s.material for s in ob.material_slots]
        if not mats or not all(volume_only(m) for m in mats):
            return False
        self.warn_once("zorv: object '%s' has only the volume material '%s', and volumes are not translated: "
                       "the object is left out" % (ob.name, mats[0].name))
        return True

    def prototype(self, ob):
        """The instance group of the object's mesh (made on first use): its
        mesh in the object's own coordinates, with the object's materials.
        None when the object has no polygons."""
        data = ob.data
        key = (data.as_pointer() if data is not None else ob.as_pointer(),
               tuple(s.material.as_pointer() if s.material else 0 for s in ob.material_slots),
               visibility_flags(ob))
        if key in self.prototypes:
            return self.prototypes[key]
        group = "bp%d" % len(self.prototypes)
        name = self.mesh(ob, None, group)
        self.prototypes[key] = group if name else None
        return self.prototypes[key]

    # -- meshes ---------------------------------------------------------
    def mesh(self, ob, matrix, group=None):
        """Sends the object's evaluated mesh: in world coordinates (matrix)
        into a root group of its own, or as it is (matrix None) into the
        instance group named. Returns the engine's mesh name, or None."""
        clock = StageClock()
        data = ob.data if ob.type == 'MESH' else None
        if (data is not None and len(data.polygons) and not data.has_custom_normals and
                (matrix is None or matrix.determinant() > 0)):
            smooth = array.array('b', bytes(len(data.polygons)))
            data.polygons.foreach_get("use_smooth", smooth)
            if smooth.count(0) == len(smooth):
                # Flat polygons only (no corner normals to compute): the
                # evaluated mesh is read as it is, without a copy, and its
                # points are transformed as the helper converts them.
                clock.stage("mesh copy")
                return self.send_mesh(data, ob, group, clock, matrix, flat=True)
            if (smooth.count(1) == len(smooth) and not data.use_auto_smooth
                    and (matrix is None or turn_of(matrix) is not None)):
                # Smooth polygons only, without Auto Smooth: every corner's
                # normal is its point's, so the evaluated mesh is read as it
                # is too, with its point normals (a smooth 1M-face mesh: no
                # copy of it, and a normal a point instead of a corner).
                clock.stage("mesh copy")
                return self.send_mesh(data, ob, group, clock, matrix, flat=False, smooth=True)
        try:
            me = ob.to_mesh()
        except RuntimeError:
            return None
        try:
            if me is None or len(me.polygons) == 0:
                return None
            if matrix is not None:
                me.transform(matrix)
                if matrix.determinant() < 0:
                    me.flip_normals()
            clock.stage("mesh copy")
            to_local = None
            if matrix is not None and abs(matrix.determinant()) > 0:
                to_local = matrix.inverted()
            return self.send_mesh(me, ob, group, clock, to_local=to_local)
        finally:
            ob.to_mesh_clear()

    def send_mesh(self, me, ob, group=None, clock=None, matrix=None, flat=None, to_local=None, smooth=False):
        """The mesh's points, polygons, UV maps and normals through the
        binary command wrappers, its tags' materials, and the engine's
        attach of it to its group. With ZORV_BLENDER_TIMES in the
        environment, prints how long each stage took (wall and CPU time):
        the stages up to "normals, materials" are the add-on's side (Blender's arrays,
        the helper's loops and the engine taking the data), "attach" the
        engine's "group attachSet", where it builds its own mesh."""
        clock = clock or StageClock()
        index = self.mesh_count
        self.mesh_count += 1
        name = "bm%d" % index
        vmap = "bv%d" % index
        npoints = len(me.vertices)
        npolys = len(me.polygons)
        nloops = len(me.loops)
        co = array.array('f', bytes(4 * 3 * npoints))
        me.vertices.foreach_get("co", co)
        starts = array.array('i', bytes(4 * npolys))
        totals = array.array('i', bytes(4 * npolys))
        tags = array.array('i', bytes(4 * npolys))
        verts = array.array('i', bytes(4 * nloops))
        me.polygons.foreach_get("loop_start", starts)
        me.polygons.foreach_get("loop_total", totals)
        # The material indices as an attribute of their own (read whole, not
        # polygon by polygon); a mesh without one has every polygon in slot 0.
        attribute = me.attributes.get("material_index")
        if attribute is not None and attribute.domain == 'FACE' and attribute.data_type == 'INT':
            attribute.data.foreach_get("value", tags)
        elif attribute is not None:
            me.polygons.foreach_get("material_index", tags)
        me.loops.foreach_get("vertex_index", verts)
        # Points at infinity or NaN: the polygons on them are left out (one
        # line naming the object), the points themselves sent as 0.
        kept_loops = None
        if not self.instance.all_finite(co):
            starts, totals, tags, verts, kept_loops, skipped = drop_nonfinite(co, starts, totals, tags, verts)
            self.report({'WARNING'}, "zorv: object '%s': %d polygon%s with a non-finite corner (infinite or NaN) "
                        "skipped" % (ob.name, skipped, "" if skipped == 1 else "s"))
            npolys = len(starts)
            nloops = len(verts)
            if npolys == 0:
                return None
        clock.stage("read")
        self.parse_now("vertexMap %s, 3, fixedSize, %d;" % (vmap, npoints))
        self.instance.vertex_data(vmap, co, matrix=None if matrix is None else
                                  [matrix[r][c] for r in range(3) for c in range(4)])
        # The engine has the points: the add-on's copy goes before the mesh
        # is built (a large mesh's arrays would otherwise stay through the
        # attach, the sending's peak).
        del co
        symbol = self.instance.declare_mesh(name)
        self.parse_now("meshOp %s, points, %s;" % (name, vmap))
        clock.stage("points")
        slot_count = max(1, len(ob.material_slots))
        # The tags used, and out-of-range ones (a slot removed) shading with
        # slot 0, as Blender does: counted in C.
        used, out_of_range = self.instance.tag_census(tags, slot_count)
        if out_of_range:
            tags = array.array('i', (t if 0 <= t < slot_count else 0 for t in tags))
            used, _ = self.instance.tag_census(tags, slot_count)
        self.instance.add_polygons(symbol, npolys, starts, totals, verts, tags, slot_count)
        clock.stage("polygons")
        # Polygons of fewer than three corners are skipped.
        self.triangle_count += nloops - 2 * npolys
        # The materials first: a picture of one through a Mapping node
        # reads a UV map of the mesh's mapped by the node (mapped_uv).
        slots = [s.material for s in ob.material_slots] or [None]
        tag_materials = []
        for tag in used or [0]:
            mat = slots[tag] if 0 <= tag < len(slots) else None
            tag_materials.append((tag, self.material(mat, visibility_flags(ob))))
        mapped = set()
        reads_uv = False
        for _, engine_name in tag_materials:
            mapped |= getattr(self, "material_uvs", {}).get(engine_name, set())
            reads_uv |= engine_name in self.uv_materials
            part = self.diffuse_parts.get(engine_name)
            if part:
                mapped |= getattr(self, "material_uvs", {}).get(part, set())
                reads_uv |= part in self.uv_materials
        # Generated coordinates span the texture space of the object's own
        # data (the copy moved into world space has its own).
        own = ob.data if ob is not None and hasattr(ob.data, "texspace_location") else me
        texspace = (tuple(own.texspace_location), tuple(own.texspace_size))
        self.send_uv_maps(me, name, index, nloops, npoints, verts, kept_loops, mapped, to_local, texspace,
                          starts, totals, layers=reads_uv or bool(mapped))
        clock.stage("uv maps")
        if smooth:
            self.send_point_normals(me, name, index, matrix)
        else:
            self.send_normals(me, name, index, npolys, nloops, flat, kept_loops)
        del starts, totals, tags, verts, kept_loops
        flat = name in self.flat_tags
        for tag, engine_name in tag_materials:
            self.emit("meshOp %s, tag, %d, material, %s;" % (name, tag, engine_name))
            if flat:
                # Flat polygons only: the engine would smooth by its tags.
                self.emit("meshOp %s, tag, %d, smoothing, 0, 0;" % (name, tag))
        self.flush()
        clock.stage("normals, materials")
        if group:
            self.emit("group selectInstance, %s;" % quote(group))
        else:
            self.emit('group select, "%s";' % name)
        self.emit("group attachSet, mesh, %s, (0, 0, 0)@<>;" % name)
        self.emit("group select;")
        self.flush()
        clock.stage("attach")
        if os.environ.get("ZORV_BLENDER_TIMES"):
            print("mesh %s: %s" % (ob.name, clock.report()))
        return name

    def send_point_normals(self, me, name, index, matrix=None):
        """The points' normals of a mesh of smooth polygons only (each
        corner's normal its point's) as the mesh's per-point normal map,
        turned as the points are by matrix (which turns and scales evenly,
        turn_of)."""
        normals = array.array('f', bytes(4 * 3 * len(me.vertices)))
        me.vertex_normals.foreach_get("vector", normals)
        vmap = "bn%d" % index
        self.parse_now("vertexMap %s, 3, fixedSize, %d;" % (vmap, len(me.vertices)))
        self.instance.vertex_data(vmap, normals, matrix=turn_of(matrix))
        self.parse_now("meshOp %s, pointNormals, %s;" % (name, vmap))

    def send_normals(self, me, name, index, npolys, nloops, flat=None, kept_loops=None):
        """Blender's corner normals (smooth, flat and custom split normals
        alike) as the mesh's per-corner normal map; a mesh of flat polygons
        only (flat, when known) keeps the engine's own flat normals."""
        if flat is None:
            smooth = array.array('b', bytes(npolys))
            me.polygons.foreach_get("use_smooth", smooth)
            flat = not me.has_custom_normals and smooth.count(0) == npolys
        if flat:
            self.flat_tags.append(name)
            return
        me.calc_normals_split()
        normals = array.array('f', bytes(4 * 3 * len(me.loops)))
        me.loops.foreach_get("normal", normals)
        if kept_loops is not None:
            normals = keep_rows(normals, kept_loops, 3)
        vmap = "bn%d" % index
        self.parse_now("vertexMap %s, 3, fixedSize, %d;" % (vmap, nloops))
        self.instance.vertex_data(vmap, normals)
        self.parse_now("meshOp %s, polyNormals, %s;" % (name, vmap))

    def send_box_maps(self, me, name, index, boxes, xs, ys, zs, verts, starts, totals, texspace):
        """Box projection (its blend 0): each polygon's corners take the
        two coordinates across its normal's largest axis (in the object's
        own space), turned over on the sides Cycles turns: x side (y, z),
        y side (x, z), z side (y, x), the first one less it on the +y and
        +z sides and on the -x side. One row a corner."""
        for j, (source, affine) in enumerate(boxes):
            px, py, pz = xs, ys, zs
            if source == BOX_SOURCE + POINT_COORDINATES["Generated"]:
                loc, size = texspace or (me.texspace_location, me.texspace_size)
                px, py, pz = ([(c - (loc[k] - size[k])) / (2 * size[k] or 1.0) for c in cs]
                              for k, cs in enumerate((xs, ys, zs)))
            values = array.array('f', bytes(8 * len(verts)))
            for start, total in zip(starts, totals):
                ids = verts[start:start + total]
                # Newell's normal of the polygon.
                nx = ny = nz = 0.0
                for a, b in zip(ids, ids[1:] + ids[:1]):
                    nx += (ys[a] - ys[b]) * (zs[a] + zs[b])
                    ny += (zs[a] - zs[b]) * (xs[a] + xs[b])
                    nz += (xs[a] - xs[b]) * (ys[a] + ys[b])
                ax, ay, az = abs(nx), abs(ny), abs(nz)
                for k, v in enumerate(ids):
                    if ax >= ay and ax >= az:
                        u, w = (1 - py[v] if nx < 0 else py[v]), pz[v]
                    elif ay >= az:
                        u, w = (1 - px[v] if ny > 0 else px[v]), pz[v]
                    else:
                        u, w = (1 - py[v] if nz > 0 else py[v]), px[v]
                    values[2 * (start + k)] = u
                    values[2 * (start + k) + 1] = w
            vmap = "bu%d_b%d" % (index, j)
            self.parse_now("vertexMap %s, 2, fixedSize, %d;" % (vmap, len(verts)))
            self.instance.vertex_data(vmap, values, flip_v=True)
            self.parse_now("meshOp %s, polyMeta, %s, %s;" % (name, quote(self.mapped_uvs[(source, affine)]), vmap))

    def send_uv_maps(self, me, name, index, nloops, npoints, verts, kept_loops=None, mapped=(), to_local=None,
                     texspace=None, starts=None, totals=None, layers=True):
        """Every UV map under its own name: per point when every corner of
        a point has the same u and v (a map without seams, a sixth of the
        rows of a triangle mesh), else per polygon corner; the engine's
        pictures run v down from the top row, Blender's up from the bottom
        one (the helper turns v over as it converts). Without layers (no
        material of the mesh has a picture on a UV map) the UV maps stay
        out: nothing would read them, and a large mesh's map costs the
        helper's conversion and the engine's rows for every corner."""
        for k, layer in enumerate(me.uv_layers if layers else ()):
            self.uv_map_count += 1
            uv = array.array('f', bytes(4 * 2 * len(me.loops)))
            layer.data.foreach_get("uv", uv)
            if kept_loops is not None:
                uv = keep_rows(uv, kept_loops, 2)
            per_point = self.instance.uv_per_point(verts, uv, npoints)
            vmap = "bu%d_%d" % (index, k)
            kind, rows, values = ("pointMeta", npoints, per_point) if per_point else ("polyMeta", nloops, uv)
            self.parse_now("vertexMap %s, 2, fixedSize, %d;" % (vmap, rows))
            self.instance.vertex_data(vmap, values, flip_v=True)
            self.parse_now("meshOp %s, %s, %s, %s;" % (name, kind, quote(layer.name), vmap))
            if layer.active_render:
                self.parse_now("meshOp %s, %s, %s, %s;" % (name, kind, quote(ACTIVE_UV), vmap))
            # The maps of Mapping nodes on this one: its u and v through
            # each node's affine map, under the name the material reads.
            for j, (source, affine) in enumerate(sorted(mapped)):
                if source != layer.name and not (source == ACTIVE_UV and layer.active_render):
                    continue
                a, b, c, d, e, f = affine
                moved = array.array('f', bytes(4 * len(uv)))
                moved[0::2] = array.array('f', (a * u + b * v + c for u, v in zip(uv[0::2], uv[1::2])))
                moved[1::2] = array.array('f', (d * u + e * v + f for u, v in zip(uv[0::2], uv[1::2])))
                per_point = self.instance.uv_per_point(verts, moved, npoints)
                vmap = "bu%d_%d_m%d" % (index, k, j)
                kind, rows, values = ("pointMeta", npoints, per_point) if per_point else ("polyMeta", nloops, moved)
                self.parse_now("vertexMap %s, 2, fixedSize, %d;" % (vmap, rows))
                self.instance.vertex_data(vmap, values, flip_v=True)
                self.parse_now("meshOp %s, %s, %s, %s;" % (name, kind, quote(self.mapped_uvs[(source, affine)]),
                                                          vmap))
        # Generated and Object coordinates: each point's x and y in the
        # object's own space (to_local undoes the world matrix the points
        # were moved by), Generated in its texture space (0 to 1 over the
        # mesh's bounds), through the map's affine map, one row a point.
        points = [key for key in sorted(mapped) if key[0] in POINT_COORDINATES.values()]
        boxes = [key for key in sorted(mapped) if key[0].startswith(BOX_SOURCE)]
        if points or boxes:
            co = array.array('f', bytes(4 * 3 * npoints))
            me.vertices.foreach_get("co", co)
            xs, ys, zs = co[0::3], co[1::3], co[2::3]
            if to_local is not None:
                t = to_local
                xs, ys = ([t[r][0] * x + t[r][1] * y + t[r][2] * z + t[r][3] for x, y, z in zip(xs, ys, zs)]
                          for r in (0, 1))
            if boxes:
                if to_local is not None:
                    zs = [to_local[2][0] * x + to_local[2][1] * y + to_local[2][2] * z + to_local[2][3]
                          for x, y, z in zip(co[0::3], co[1::3], co[2::3])]
                self.send_box_maps(me, name, index, boxes, xs, ys, zs, verts, starts, totals, texspace)
            for j, (source, affine) in enumerate(points):
                px, py = xs, ys
                if source == POINT_COORDINATES["Generated"]:
                    loc, size = texspace or (me.texspace_location, me.texspace_size)
                    sx, sy = 2 * size[0] or 1.0, 2 * size[1] or 1.0
                    ox, oy = loc[0] - size[0], loc[1] - size[1]
                    px = [(x - ox) / sx for x in xs]
                    py = [(y - oy) / sy for y in ys]
                a, b, c, d, e, f = affine
                values = array.array('f', bytes(8 * npoints))
                values[0::2] = array.array('f', (a * u + b * v + c for u, v in zip(px, py)))
                values[1::2] = array.array('f', (d * u + e * v + f for u, v in zip(px, py)))
                vmap = "bu%d_p%d" % (index, j)
                self.parse_now("vertexMap %s, 2, fixedSize, %d;" % (vmap, npoints))
                self.instance.vertex_data(vmap, values, flip_v=True)
                self.parse_now("meshOp %s, pointMeta, %s, %s;" % (name, quote(self.mapped_uvs[(source, affine)]),
                                                                 vmap))
