"""Translates Blender's evaluated depsgraph into an engine instance: the
orchestration of what meshes.py, materials.py, lights.py, world.py and
camera.py translate, the render settings, and hair."""

import array
import math

import bpy
import mathutils

from . import client
from .camera import Camera
from .lights import Lights
from .materials import Materials, is_holdout_material, visibility_flags
from .meshes import Meshes, object_motion, placeable  # noqa: F401 (object_motion: the render's)
from .statements import coordsys, fmt, quote, vec
from .world import World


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


# Subframes of a motion-blurred frame for each of the panel's Samples.
MOTION_SAMPLES_PER_SAMPLE = 4


class Exporter(Meshes, Materials, Lights, World, Camera):
    def __init__(self, instance, depsgraph, report, workdir):
        self.instance = instance
        self.depsgraph = depsgraph
        self.scene = depsgraph.scene
        self.report = report            # report(kind, text) -> Blender's reports
        self.materials = {}             # (Blender material name, flags) -> engine name
        self.warned = set()
        self.statements = []
        self.mesh_count = 0
        self.triangle_count = 0
        self.light_count = 0
        self.world_lights = False
        self.textures = {}
        self.flat_tags = []
        self.workdir = workdir
        self.prototypes = {}            # (mesh, materials) -> instance group
        self.instance_count = 0
        self.window = None              # the pixels rendered: x, y (from the bottom), width, height
        self.motion = {}                # object name -> world matrices over the shutter (object_motion)
        self.moving_count = 0
        self.fibre_packs = {}           # (root radius, tip radius) -> the engine's fibre pack
        self.strand_groups = 0
        self.fibre_count = 0

    # -- sending --------------------------------------------------------
    def emit(self, text):
        self.statements.append(text)

    def flush(self):
        if not self.statements:
            return
        text = "\n".join(self.statements)
        self.statements = []
        if self.instance.parse(text) != 0:
            raise client.ClientError("the engine refused the scene: %s" % self.last_error())

    def last_error(self):
        lines = [l for l in self.instance.lines() if l.strip()]
        return " | ".join(lines[-3:]) if lines else "no message"

    def warn_once(self, text):
        if text not in self.warned:
            self.warned.add(text)
            self.report({'WARNING'}, text)

    # -- the scene ------------------------------------------------------
    def export(self, width, height, window=None):
        self.window = window or (0, 0, width, height)
        self.emit("sett renderInfo, '';")
        self.settings()
        self.flush()
        lights = []
        placed = []
        # The objects an instance shows (collection instances, particles,
        # geometry-node instances) are temporary: each is read while the
        # iterator stands on it. Each instanced mesh goes to the engine once,
        # into an instance group that every instance of it places.
        for inst in self.depsgraph.object_instances:
            ob = inst.object
            matrix = inst.matrix_world.copy()
            if not inst.is_instance:
                self.object_settings(ob)
            if ob.type == 'LIGHT':
                lights.append((ob.data, matrix, getattr(ob, "visible_camera", True)))
            elif ob.type == 'CURVES':
                slots = [s.material for s in ob.material_slots]
                self.strands(ob, curves_strands(ob.data, matrix), slots[0] if slots else None)
            elif ob.type in ('MESH', 'CURVE', 'SURFACE', 'META', 'FONT'):
                if not inst.is_instance:
                    self.particle_hair(ob)
                elif any(ps.settings.type == 'HAIR' and ps.settings.render_type == 'PATH'
                         for ps in getattr(ob, "particle_systems", ())):
                    self.warn_once("zorv: the hair strands of instances of object '%s' are not translated: they "
                                   "are left out" % ob.name)
                if self.left_out(ob):
                    continue
                if inst.is_instance and placeable(matrix):
                    group = self.prototype(ob)
                    if group:
                        placed.append((group, matrix))
                elif not inst.is_instance and ob.name in self.motion and self.moving(ob, self.motion[ob.name]):
                    pass
                else:
                    self.mesh(ob, matrix)
        if self.fibre_count >= SLOW_FIBRE_SEGMENTS:
            self.warn_once("zorv: %d hair segments: the engine's fibres have no bounds, so every ray tries each "
                           "segment and this render is slow (fewer strands or Render Steps, or fewer gathering "
                           "rays, make it faster)" % self.fibre_count)
        self.render_settings()
        self.emit("group select;")
        for group, matrix in placed:
            self.emit("instanceAdd %s, %s;" % (quote(group), coordsys(
                tuple(matrix.translation), tuple(tuple(matrix.col[i][:3]) for i in range(3)))))
        self.instance_count = len(placed)
        for data, matrix, seen in lights:
            self.light(data, matrix, seen)
        self.world()
        self.camera(width, height)
        if self.moving_count:
            # The shutter: the frame is the mean of subframes (one sample a
            # pixel each) at times spread over the animation's second 0 to 1,
            # MOTION_SAMPLES_PER_SAMPLE for each of the panel's Samples: a
            # pixel's samples are its subframes', so fewer leave the smear
            # grainy.
            n = MOTION_SAMPLES_PER_SAMPLE * self.sampler_side * self.sampler_side
            self.emit("sett imageSampler, totalMbRandom, %d, %d;" % (n, max(2, -(-64 // n))))
            self.emit("anim setFps, 1;")
        self.flush()

    def render_statement(self):
        """Renders the frame: the animation's frame 0 when objects move
        while the shutter is open."""
        return "anim renderFrame, 0;" if self.moving_count else "render;"

    # -- what is not translated: one line each, per render ---------------
    PASSES = (("use_pass_mist", "Mist"), ("use_pass_normal", "Normal"),
              ("use_pass_vector", "Vector"), ("use_pass_uv", "UV"), ("use_pass_object_index", "Object Index"),
              ("use_pass_material_index", "Material Index"), ("use_pass_diffuse_direct", "Diffuse Direct"),
              ("use_pass_diffuse_indirect", "Diffuse Indirect"), ("use_pass_diffuse_color", "Diffuse Color"),
              ("use_pass_glossy_direct", "Glossy Direct"), ("use_pass_glossy_indirect", "Glossy Indirect"),
              ("use_pass_glossy_color", "Glossy Color"), ("use_pass_emit", "Emission"),
              ("use_pass_environment", "Environment"), ("use_pass_shadow", "Shadow"), ("use_pass_ambient_occlusion",
                                                                                     "Ambient Occlusion"))

    def render_settings(self):
        r = self.scene.render
        if r.use_motion_blur and self.scene.camera is not None and self.scene.camera.name in self.motion:
            self.warn_once("zorv: the camera '%s' moves while the shutter is open: camera motion blur is not "
                           "translated" % self.scene.camera.name)
        if r.use_motion_blur:
            # Lights and collection instances are placed where they stand at
            # the frame: only meshes carry the engine's motion keys.
            for ob in self.depsgraph.objects:
                if ob.name not in self.motion:
                    continue
                if ob.type == 'LIGHT':
                    self.warn_once("zorv: the light '%s' moves while the shutter is open: its motion blur is not "
                                   "translated, it lights from where it stands at the frame" % ob.name)
                elif ob.type == 'EMPTY':
                    self.warn_once("zorv: the collection instance '%s' moves while the shutter is open: its motion "
                                   "blur is not translated, it renders sharp" % ob.name)
            # Shapes that may change while the shutter is open (an armature,
            # animated shape keys): the engine's keys move whole objects.
            for ob in self.depsgraph.objects:
                keys = getattr(ob.data, "shape_keys", None) if ob.type == 'MESH' else None
                if ob.type == 'MESH' and (ob.find_armature() is not None or (
                        keys is not None and keys.animation_data is not None)):
                    self.warn_once("zorv: object '%s' may change shape while the shutter is open: deformation "
                                   "motion blur is not translated, its shape is the frame's" % ob.name)
        layer = self.depsgraph.view_layer
        for attr, label in self.PASSES:
            if getattr(layer, attr, False):
                self.warn_once("zorv: the render pass %s of view layer '%s' is not translated: the result "
                               "holds Combined only" % (label, layer.name))

    def has_holdouts(self):
        """Whether an object is a holdout or a material has a Holdout
        shader (the depsgraph's own data: an evaluated object's material
        slots are not read here)."""
        for idb in self.depsgraph.ids:
            if isinstance(idb, bpy.types.Object) and idb.is_holdout:
                return True
            if isinstance(idb, bpy.types.Material) and is_holdout_material(idb):
                return True
        return False

    def object_settings(self, ob):
        """Object settings the engine has no word for: one line each."""
        if ob.type in ('MESH', 'CURVE', 'SURFACE', 'META', 'FONT') and getattr(ob, "is_shadow_catcher", False):
            self.warn_once("zorv: object '%s' is a Shadow Catcher, which is not translated: it renders as an "
                           "ordinary surface, opaque" % ob.name)

    # -- hair -------------------------------------------------------------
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
        material = self.material(mat, visibility_flags(ob))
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
                self.emit("objectAdd fibers, %s, %s, %s, %s;" % (self.fibre_pack(r0, r1), ", ".join(vec(v) for v in shell),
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
            self.emit("fiberPackOp %s, bBoxSize, %s;" % (name, fmt(0.5 / max(r0, r1))))
            self.emit("fiberPackOp %s, addFiber, (0.5, 0.5), %s, 0, (0.5, 0.5), %s, 1;" % (name, fmt(r0), fmt(r1)))
        return self.fibre_packs[key]

    def settings(self):
        z = self.scene.zorv
        if z.photons > 0:
            # Photon mapping: a global photon map of so many photons, whose
            # precomputed irradiance the gather rays read where they land,
            # under final gathering (+1000: cached, the irradiance cache).
            self.emit("pm globalBuild, %d;" % z.photons)
            model = 21000 if z.irradiance_cache else 20000
        else:
            model = 41100 if z.irradiance_cache else 40100
        self.emit("meshesOptions diffuseModel, %d;" % model)
        self.emit("fg rays, %d;" % z.fg_rays)
        if z.irradiance_cache:
            self.emit("fg irradianceBlur, 2, 3;")
            self.emit("fg prerender, 0.0625, 3, 0.05;")
            self.emit("fg gradients, 0, %s;" % fmt(z.record_radius))
        n = max(1, int(round(math.sqrt(max(1, z.samples)))))
        self.sampler_side = n
        mask = 1
        if self.scene.render.film_transparent or self.has_holdouts():
            # Film > Transparent: the picture with its alpha channel, 0
            # where the camera sees the world. A holdout's hole has alpha 0
            # also on an opaque film, as in Blender.
            mask |= 2
        if self.depsgraph.view_layer.use_pass_z:
            # The Depth pass: the engine's depth channel (ZBUF).
            mask |= 8
        if mask != 1:
            self.emit("sett buffersMask, %d;" % mask)

    def parse_now(self, text):
        self.flush()
        if self.instance.parse(text) != 0:
            raise client.ClientError("the engine refused the scene: %s" % self.last_error())
