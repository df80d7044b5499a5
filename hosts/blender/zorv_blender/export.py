"""Translates Blender's evaluated depsgraph into an engine instance: the
orchestration of what meshes.py, materials.py, lights.py, world.py and
camera.py translate, the render settings, and hair."""

import math

import bpy
import mathutils

from . import client
from . import hair
from .camera import Camera, scene_camera
from .lights import LAMP_SAMPLES_PER_SAMPLE, Lights
from .materials import Materials, emits, is_holdout_material, refracts, visibility_flags
from .meshes import FLT_MAX, Meshes, object_motion, placeable  # noqa: F401 (object_motion: the render's; FLT_MAX: hair.py's)
from .statements import coordsys, fmt, quote, vec
from .world import World, world_picture_lights


# The largest record radius of the irradiance cache: Record radius times
# this many widths of the view (Exporter.view_width).
RECORD_VIEWS = 2.0

# Subframes of a motion-blurred frame for each of the panel's Samples.
MOTION_SAMPLES_PER_SAMPLE = 4
# The engine's ray weight cut-off under a world picture (its default 0.005
# elsewhere); see Export.settings.
WORLD_PICTURE_CUT_OFF = 0.001
# Gathering rays at a hit under a world picture, times those elsewhere; see
# Export.settings.
WORLD_PICTURE_GATHER = 3
# Scenes of at least LARGE_SCENE_TRIANGLES triangles get tree leaves of up to
# LARGE_SCENE_LEAF_WEIGHT triangles (the engine's default is 16): on the
# 2-million-triangle terrain the tree takes 106 MB instead of 252 MB, the
# same picture no slower (docs/blender.md).
LARGE_SCENE_TRIANGLES = 1000000
LARGE_SCENE_LEAF_WEIGHT = 32

# Levels added to the one a texture lookup's footprint picks among the
# engine's prefiltered pictures: so many that it is always the picture
# itself (a footprint of 2^30 pixels), read between its four nearest pixels.
NO_PREFILTER_SHIFT = -30

# The caustics map's estimate: so many photons, gathered within a radius of
# CAUSTIC_FILTER_MIN times the smallest glass object's radius, growing to
# CAUSTIC_FILTER_MAX times the largest's where photons are sparse. Matched on
# a glass ball's shadow against Cycles (tests/system/blender, glass_shadow):
# a smooth shadow dark at its rim with the focused light in its middle.
CAUSTIC_ESTIMATE_PHOTONS = 50
CAUSTIC_FILTER_MIN = 0.1
CAUSTIC_FILTER_MAX = 0.4


class Exporter(hair.HairExporter, Meshes, Materials, Lights, World, Camera):
    def __init__(self, instance, depsgraph, report, workdir):
        self.instance = instance
        self.depsgraph = depsgraph
        self.scene = depsgraph.scene
        self.report = report            # report(kind, text) -> Blender's reports
        self.materials = {}             # (Blender material name, flags) -> engine name
        self.diffuse_parts = {}         # engine name of a two-cone mix -> the material of its diffuse part
        self.uv_materials = set()       # engine materials with a picture on a UV map
        self.uv_map_count = 0           # UV maps sent with the meshes
        self.warned = set()
        self.statements = []
        self.mesh_count = 0
        self.triangle_count = 0
        self.light_count = 0
        self.world_lights = False
        self.caustic_suns = False          # suns sent as sphere lights, to send caustic photons
        self.glass = None                  # glass_radii(), once found
        self.textures = {}
        self.flat_tags = []
        self.workdir = workdir
        self.prototypes = {}            # (mesh, materials) -> instance group
        self.instance_count = 0
        self.width = 0                  # the frame's width in pixels
        self.window = None              # the pixels rendered: x, y (from the bottom), width, height
        self.motion = {}                # object name -> world matrices over the shutter (object_motion)
        self.moving_count = 0
        self.hair_segments = 0          # strand segments sent as tubes (hair.py)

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
        self.width = width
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
                self.strands(ob, hair.curves_strands(ob.data, matrix), slots[0] if slots else None)
            elif ob.type in ('MESH', 'CURVE', 'SURFACE', 'META', 'FONT'):
                if not inst.is_instance:
                    self.particle_hair(ob)
                elif any(ps.settings.type == 'HAIR' and ps.settings.render_type == 'PATH'
                         for ps in getattr(ob, "particle_systems", ())):
                    self.warn_once("zorv: the hair strands of instances of object '%s' are not translated: they "
                                   "are left out" % ob.name)
                if not inst.show_self:
                    # An emitter whose Show Emitter is off: its hair alone.
                    continue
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
        self.render_settings()
        self.emit("group select;")
        for group, matrix in placed:
            self.emit("instanceAdd %s, %s;" % (quote(group), coordsys(
                tuple(matrix.translation), tuple(tuple(matrix.col[i][:3]) for i in range(3)))))
        self.instance_count = len(placed)
        for data, matrix, seen in lights:
            self.light(data, matrix, seen)
        self.world()
        if self.world_lights and self.scene.zorv.caustic_photons > 0 and self.glass_radii():
            # The world sends no caustic photons (with Caustic photons 0 no
            # light sends any, as the panel says).
            self.warn_once("zorv: the world's light sends no caustic photons: %s" % (
                "what reaches a surface through refracting glass is stopped, glass focuses none of it"
                if self.caustic_suns else "refracting glass lets it through to the surfaces behind unbent, "
                "tinted by its colour"))
        self.camera(width, height)
        if self.triangle_count >= LARGE_SCENE_TRIANGLES:
            # The deepest level stays the engine's default.
            self.emit("oct limits, 40, %d;" % LARGE_SCENE_LEAF_WEIGHT)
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
        cam_ob = scene_camera(self.depsgraph)
        if r.use_motion_blur and cam_ob is not None and cam_ob.name in self.motion:
            self.warn_once("zorv: the camera '%s' moves while the shutter is open: camera motion blur is not "
                           "translated" % cam_ob.name)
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
        # What the result does hold: Combined, and Depth where the layer asks.
        held = "Combined and Depth" if layer.use_pass_z else "Combined"
        for attr, label in self.PASSES:
            if getattr(layer, attr, False):
                self.warn_once("zorv: the render pass %s of view layer '%s' is not translated: the result "
                               "holds %s only" % (label, layer.name, held))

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

    def caustic_sources(self):
        """Whether a light of the scene sends the engine's caustic photons:
        a lamp (a sun too: with caustics it is sent as a sphere light far
        away, Lights.light), or an emitting material. Lit by the world
        alone, glass lets its shadow's light through unbent as before, not
        as a black shadow without its focused light (and the engine's line
        that no light sends caustic photons). A lamp an instance shows
        (a collection instance, particles) counts as the scene's own."""
        for inst in self.depsgraph.object_instances:
            ob = inst.object
            if ob.type == 'LIGHT' and ob.data.energy > 0:
                return True
        return any(isinstance(idb, bpy.types.Material) and emits(idb) for idb in self.depsgraph.ids)

    def glass_radii(self):
        """The radii (half the largest dimension in the world) of the
        objects with a material of refracting glass (refracts), those an
        instance shows (collection and geometry-node instances, particles)
        included, each at its instance's size; none without glass."""
        if self.glass is not None:
            return self.glass
        radii = self.glass = []
        glass = {}                      # material pointer -> refracts
        for inst in self.depsgraph.object_instances:
            ob = inst.object
            if ob.type not in ('MESH', 'CURVE', 'SURFACE', 'META', 'FONT') or not inst.show_self:
                continue
            found = False
            for slot in ob.material_slots:
                mat = slot.material
                if mat is None:
                    continue
                key = mat.as_pointer()
                if key not in glass:
                    glass[key] = refracts(mat)
                if glass[key]:
                    found = True
                    break
            if not found:
                continue
            # The object's own box, scaled as its world matrix scales each
            # of its axes (an object's dimensions for one placed as it is).
            m = inst.matrix_world
            box = [tuple(c) for c in ob.bound_box]
            r = 0.5 * max(m.col[i].to_3d().length * (max(c[i] for c in box) - min(c[i] for c in box))
                          for i in range(3))
            if r > 0 and math.isfinite(r):
                radii.append(r)
        return radii

    def object_settings(self, ob):
        """Object settings the engine has no word for: one line each."""
        if ob.type in ('MESH', 'CURVE', 'SURFACE', 'META', 'FONT') and getattr(ob, "is_shadow_catcher", False):
            self.warn_once("zorv: object '%s' is a Shadow Catcher, which is not translated: it renders as an "
                           "ordinary surface, opaque" % ob.name)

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
        radii = self.glass_radii() if z.caustic_photons > 0 and self.caustic_sources() else []
        self.caustic_suns = bool(radii)
        if radii:
            # Glass casts its shadow as Cycles draws it: the surfaces that
            # receive caustics (the diffuse models ending in 1) see no light
            # straight through refracting glass, and the caustics photon
            # map of so many photons brings them the light the glass bends
            # and focuses. Without it the shadow rays pass glass unbent,
            # tinted by its colour, and a glass ball's shadow was as bright
            # as the open floor.
            self.emit("pm causticsBuild, %d;" % z.caustic_photons)
            # Each estimate gathers CAUSTIC_ESTIMATE_PHOTONS photons within a
            # radius that grows from a tenth of the smallest glass object's
            # radius to CAUSTIC_FILTER_MAX of the largest's (none within the
            # smallest: dark). The engine's own sizes, from the photons'
            # spacing, left single photons as specks in the shadow.
            self.emit("pm causticsSearch, %d, %s, %s, 4;" % (
                CAUSTIC_ESTIMATE_PHOTONS, fmt(CAUSTIC_FILTER_MIN * min(radii)),
                fmt(max(CAUSTIC_FILTER_MIN * min(radii), CAUSTIC_FILTER_MAX * max(radii)))))
            if z.photons <= 0:
                # No global map: its sizes scale no other map's filter (the
                # engine would say so in a line of its own terms).
                self.emit("pm auto, gScalePrecached, 0;")
            model += 1
        self.emit("meshesOptions diffuseModel, %d;" % model)
        n = max(1, int(round(math.sqrt(max(1, z.samples)))))
        rays = z.fg_rays
        if not z.irradiance_cache:
            # Gathering at every hit: the engine shares a hit's rays out over
            # the pixel's samples. From Samples 4 up they grow with Samples
            # (a quarter of Final gathering rays for each sample), so that
            # more Samples clear the indirect light's grain too.
            rays = max(rays, int(round(rays * n * n / 4.0)))
            if world_picture_lights(self.scene.world):
                # Under a world picture its light's samples take most of the
                # time (half of them took four balls on a floor under
                # studio.exr from 15.7 s to 9.1 s) and gathering rays, which
                # meet only the scene's objects, little (twice the rays: 5 %
                # more): there most of the floor's grain was the gathering's
                # (the balls' light). Three times the rays, beside fewer of
                # the light's samples (world.WORLD_SAMPLES_BESIDE_GATHERING), took
                # that floor's grain from 0.0060 to 0.0050 in the same time,
                # with the same mean.
                rays *= WORLD_PICTURE_GATHER
        self.emit("fg rays, %d;" % rays)
        if world_picture_lights(self.scene.world):
            # Rays of a weight below the engine's cut-off (0.005 by default)
            # take a single sample of each light: a world picture's small,
            # bright light then speckles what a metal ball mirrors, and more
            # so as a hit's rays are raised (each carrying less). A lower
            # cut-off keeps such paths on full sampling, for about a tenth
            # more time; under a world colour the cut-off stays.
            self.emit("sett aWeight, %s;" % fmt(WORLD_PICTURE_CUT_OFF))
        if z.irradiance_cache:
            self.emit("fg irradianceBlur, 2, 3;")
            self.emit("fg prerender, 0.0625, 3, 0.05;")
            # A record's radius is the harmonic mean of its gather rays'
            # distances times Record radius: where most rays meet nothing (an
            # open floor under the world) it would reach across the whole
            # scene, over walls and into the contact shadows of what stands
            # on the floor. It is bounded to Record radius times twice the
            # width of the view where the camera looks.
            view = self.view_width()
            self.emit("fg gradients, %s, %s;" % (fmt(RECORD_VIEWS * view), fmt(z.record_radius)))
            # Nor is a record smaller than Smallest record's pixels where the
            # camera looks: among many small objects (rocks strewn on a
            # floor, a rippled terrain) the gather distances are short and
            # records came out a tenth of a pixel wide, one (of 2048 rays)
            # for nearly every pixel's sample.
            if z.record_pixels > 0.0:
                least = min(z.record_pixels * view / max(1, self.width) / z.record_radius, RECORD_VIEWS * view)
                self.emit("fg gradients2, %s, 0;" % fmt(least))
        self.sampler_side = n
        # An emitting material's light (the engine's light over the emitting
        # mesh) takes as many samples at a hit as a lamp with a size, for
        # each of the pixel's samples: Samples clears its soft shadows too.
        lem = LAMP_SAMPLES_PER_SAMPLE * n * n
        self.emit("lopt lemQuality, %d, %d, 0;" % (lem, lem))
        # Cycles reads a picture where each sample lands (between its four
        # nearest pixels), without prefiltered levels; the engine picks a
        # level of its prefiltered pictures by the ray's footprint. Shifted
        # down by NO_PREFILTER_SHIFT levels, a footprint always reads the
        # picture itself, as Cycles does. Prefiltered, a model's pictures
        # blurred the parts no UV island maps into the pixels: the duck's
        # eye (white round a black pupil, cut by its UV island) gave the
        # duck half as much blue again as Cycles at 80 x 60, the spider OBJ
        # was a tenth brighter read over whole pixels, 2.6-4 % over each
        # sample's share of the pixel.
        self.emit("sett mipMap, %s, 30;" % fmt(NO_PREFILTER_SHIFT))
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

    def view_width(self):
        """The width of what the camera sees where it looks: an
        orthographic camera's scale; for a perspective camera, the width of
        its view at the first surface along its axis (Blender's ray cast),
        else at the centre of the meshes' bounds; 100 without either."""
        cam_ob = scene_camera(self.depsgraph)
        if cam_ob is None:
            return 100.0
        cam = cam_ob.data
        if cam.type == 'ORTHO':
            return cam.ortho_scale
        m = cam_ob.matrix_world.normalized()
        origin, axis = m.translation, -m.col[2].to_3d()
        hit, where = self.scene.ray_cast(self.depsgraph, origin, axis)[:2]
        if hit:
            distance = (where - origin).dot(axis)
        else:
            corners = [ob.matrix_world @ mathutils.Vector(c) for ob in self.depsgraph.objects
                       if ob.type == 'MESH' for c in ob.bound_box]
            if not corners:
                return 100.0
            distance = (sum(corners, mathutils.Vector()) / len(corners) - origin).dot(axis)
        if not distance > 0.0:
            return 100.0
        return 2.0 * distance * math.tan(0.5 * cam.angle)

    def parse_now(self, text):
        self.flush()
        if self.instance.parse(text) != 0:
            raise client.ClientError("the engine refused the scene: %s" % self.last_error())
