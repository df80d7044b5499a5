"""zorv as a Blender render engine: the scene goes to an engine instance of
the client library zorv3c_64.so, and the picture comes back into Blender's
render result."""

bl_info = {
    "name": "zorv",
    "description": "Renders Blender scenes with the zorv engine through its client library",
    "blender": (3, 4, 0),
    "version": (3, 0, 0),
    "location": "Render Properties > Render Engine > zorv",
    "category": "Render",
}

import os
import re
import tempfile
import threading
import time

import bpy

from . import client
from . import export
from . import passes

SUBFRAME = re.compile(r"\*\*\* Subframe (\d+)/(\d+)$")
PROGRESS = re.compile(r"\*\*\* Done [0-9.]+%|elapsed: [0-9:]+( remaining: [0-9:]+)?")

# Called with (engine, instance) beside RenderEngine.test_break, whose RNA
# function a Python subclass cannot replace: the tests simulate Esc with it.
test_break_hook = None

# What the last render sent: meshes, their triangles and the instances that
# place them (read by the tests).
last_scene = {}
# The UV maps the last render sent with its meshes (read by the tests).
last_uv_maps = 0
# The engine's message lines of the last render (for tests and scripts).
last_lines = []
# What the add-on reported to Blender in the renders since the list was
# last emptied (kind, text), for tests and scripts.
last_reports = []


class ZorvPreferences(bpy.types.AddonPreferences):
    bl_idname = __package__

    library_dir: bpy.props.StringProperty(
        name="Library folder",
        description="Folder of zorv3c_64.so (empty: $ZORV_BIN, else the build tree beside the add-on)",
        subtype='DIR_PATH', default="")

    def draw(self, context):
        self.layout.prop(self, "library_dir")


class ZorvSceneSettings(bpy.types.PropertyGroup):
    samples: bpy.props.IntProperty(name="Samples", description="Samples a pixel (n x n for antialiasing)",
                                   default=4, min=1, max=4096)
    fg_rays: bpy.props.IntProperty(name="Final gathering rays", default=64, min=1, max=65536,
                                   description="Gather rays for indirect light: at every hit of a pixel's samples, "
                                               "or for each cache record with the Irradiance cache")
    irradiance_cache: bpy.props.BoolProperty(
        name="Irradiance cache", default=False,
        description="Gather at records spread over the surfaces and blend between them (smooth, but among many "
                    "small objects it asks for a record almost every pixel); off: gather at every hit")
    record_radius: bpy.props.FloatProperty(name="Record radius", default=0.05, min=0.001, max=1.0,
                                           description="Cache records' radius, a fraction of the gather distance")
    record_pixels: bpy.props.FloatProperty(
        name="Smallest record", default=2.0, min=0.0, max=64.0,
        description="The smallest radius of a cache record, in pixels where the camera looks "
                    "(0: no bound; fine detail then asks for a record almost every pixel)")
    photons: bpy.props.IntProperty(name="Photons", default=0, min=0, description="Photons (0: none)")
    caustic_photons: bpy.props.IntProperty(
        name="Caustic photons", default=100000, min=0, max=10000000,
        description="Photons sent through glass when the scene has some: its shadow dark at the rim and lit in "
                    "the middle by the light it focuses, as in Cycles (0: none; glass then lets its shadow's "
                    "light through unbent)")
    filter_glossy: bpy.props.FloatProperty(
        name="Filter Glossy", default=1.0, min=0.0, max=10.0,
        description="Blurs sharp and nearly sharp reflections that diffuse light and rough reflections meet (up "
                    "to a roughness of 0.5 as the setting grows), so that a small, bright light they mirror is "
                    "found by the lights' samples and not as specks: as Cycles' Filter Glossy (0: none)")
    hair_indirect: bpy.props.BoolProperty(
        name="Hair indirect light", default=False,
        description="Hair gathers indirect light as other surfaces do (slow: each strand makes records of its own); "
                    "off: hair is lit by the lights alone")
    threads: bpy.props.IntProperty(name="Threads", default=0, min=0,
                                   description="0: Blender's setting (Performance > Threads, or -t)")


def preferences():
    addon = bpy.context.preferences.addons.get(__package__)
    return addon.preferences if addon else None


class ZorvRenderEngine(bpy.types.RenderEngine):
    bl_idname = "ZORV"
    bl_label = "zorv"
    bl_use_preview = False
    bl_use_postprocess = True

    def say(self, kind, text):
        """Blender's report, kept in last_reports too."""
        last_reports.append((next(iter(kind)), text))
        self.report(kind, text)

    def render(self, depsgraph):
        scene = depsgraph.scene
        scale = scene.render.resolution_percentage / 100.0
        width = max(1, int(scene.render.resolution_x * scale))
        height = max(1, int(scene.render.resolution_y * scale))
        prefs = preferences()
        try:
            client.load(prefs.library_dir if prefs else "")
        except (client.ClientError, OSError) as e:
            self.report({'ERROR'}, "zorv: %s" % e)
            return
        instance = None
        try:
            instance = client.Instance(on_line=self._line)
            self.render_with(instance, depsgraph, width, height)
        except client.ClientError as e:
            self.report({'ERROR'}, "zorv: %s" % e)
        finally:
            if instance is not None:
                instance.release()

    def update_render_passes(self, scene=None, renderlayer=None):
        """The passes zorv fills: Combined, and Depth when the view layer
        asks for it (View Layer Properties > Passes > Z)."""
        self.register_pass(scene, renderlayer, "Combined", 4, "RGBA", 'COLOR')
        if renderlayer.use_pass_z:
            self.register_pass(scene, renderlayer, "Depth", 1, "Z", 'VALUE')

    def _line(self, line):
        # Called from the engine's threads: only collect; reported from render().
        pass

    def render_with(self, instance, depsgraph, width, height):
        scene = depsgraph.scene
        window = border_window(scene.render, width, height)
        with tempfile.TemporaryDirectory(prefix="zorv-blender-") as tmp:
            # The engine may read and write the add-on's folder of the render.
            instance.allow_io(1, tmp)
            output = os.path.dirname(bpy.path.abspath(scene.render.filepath))
            if output:
                instance.allow_io(1, output)
            self.update_stats("zorv", "Sending the scene")
            started = time.perf_counter()
            exporter = export.Exporter(instance, depsgraph, self.say, tmp)
            # Motion blur: what moves while the shutter is open (the scene
            # visits the shutter's times and comes back to the frame).
            exporter.motion = export.object_motion(self, depsgraph)
            # Before the scene: the engine's threads statement starts a new
            # scene. The panel's own count, else Blender's (Performance >
            # Threads, or -t on the command line).
            exporter.parse_now("threads %d;" % render_threads(scene))
            exporter.export(width, height, window)
            # A scene the world lights has light enough: the engine's line
            # about no lamps is not for it.
            self.world_lit = exporter.world_lights
            exported = time.perf_counter() - started
            print("zorv: scene sent in %.3f s (%d meshes, %d triangles, %d instances)"
                  % (exported, exporter.mesh_count, exporter.triangle_count, exporter.instance_count))
            global last_scene, last_uv_maps
            last_scene = {"meshes": exporter.mesh_count, "triangles": exporter.triangle_count,
                          "instances": exporter.instance_count}
            last_uv_maps = exporter.uv_map_count
            out = os.path.join(tmp, "frame.exr")
            exporter.parse_now('sett outputTo, "%s";' % out.replace('"', '""'))
            lines_before = len(instance.lines())
            result = {}

            def run():
                result["code"] = instance.parse(exporter.render_statement(), "render")

            thread = threading.Thread(target=run, name="zorv render")
            self.update_stats("zorv", "Rendering")
            thread.start()
            shown = lines_before
            while thread.is_alive():
                thread.join(0.05)
                if not instance.interrupted and (self.test_break() or (
                        test_break_hook is not None and test_break_hook(self, instance))):
                    instance.interrupt()
                lines = instance.lines()
                for line in lines[shown:]:
                    self.engine_line(line)
                shown = len(lines)
                self.progress_from(instance.partial_line())
            for line in instance.lines()[shown:]:
                self.engine_line(line)
            global last_lines
            last_lines = list(instance.lines())
            if instance.interrupted:
                self.report({'INFO'}, "zorv: render stopped")
                return
            if result.get("code", 1) != 0 or not os.path.isfile(out):
                raise client.ClientError("the render failed: %s" % exporter.last_error())
            # The border's pixels (Blender places them in the frame, or
            # crops to them), into this view layer's result.
            render_result = self.begin_result(0, 0, window[2], window[3], layer=depsgraph.view_layer.name)
            render_result.layers[0].load_from_file(out)
            if depsgraph.view_layer.use_pass_z:
                # The Depth pass from the engine's depth channel.
                try:
                    ray, _ = passes.read_channel(out, "Z")
                    passes.fill_depth(render_result.layers[0],
                                      passes.view_depth(ray, export.scene_camera(depsgraph).data,
                                                        width, height, window))
                except (passes.ExrError, OSError) as e:
                    self.say({'WARNING'}, "zorv: the Depth pass of view layer '%s' could not be read: %s"
                             % (depsgraph.view_layer.name, e))
            self.end_result(render_result)
            self.update_progress(1.0)

    def engine_line(self, line):
        self.progress_from(line)
        # Progress segments ("*** Done 28%") drive the progress bar only.
        text = PROGRESS.sub("", line).strip()
        if not text:
            return
        # Motion blur's sub-frames: the progress bar only.
        sub = SUBFRAME.match(text)
        if sub:
            self.update_progress(min(1.0, int(sub.group(1)) / max(1, int(sub.group(2)))))
            return
        if text.startswith("*** Scene updated"):
            return
        # The engine's hints speak its own script; an artist reads Blender's
        # terms: a scene the world lights needs no lamp, and a dark one is
        # told what Blender offers.
        if text.startswith("**! Add a light before"):
            return
        if text == "**! No direct lights in scene.":
            if not getattr(self, "world_lit", False):
                self.say({'WARNING'}, "zorv: the scene has no lights and its world is black: only emitting "
                                      "materials light it (add a light, or give the world a colour or an "
                                      "Environment Texture)")
            return
        if text == "**! No objects in scene.":
            self.say({'WARNING'}, "zorv: the scene has no objects that render")
            return
        if text.startswith("!!!") or text.startswith("**!"):
            self.say({'WARNING'}, "zorv: " + text)
        else:
            self.say({'INFO'}, "zorv: " + text)

    def progress_from(self, text):
        p = text.rfind("%")
        if p <= 0:
            return
        q = p
        while q > 0 and (text[q - 1].isdigit() or text[q - 1] == "."):
            q -= 1
        try:
            self.update_progress(min(1.0, float(text[q:p]) / 100.0))
        except ValueError:
            pass


def border_window(render, width, height):
    """The pixels a render border picks, as Blender counts them: x and y
    of its bottom-left pixel (from the bottom), width and height. The whole
    frame without a border."""
    if not render.use_border:
        return (0, 0, width, height)
    x0 = int(render.border_min_x * width)
    x1 = int(render.border_max_x * width)
    y0 = int(render.border_min_y * height)
    y1 = int(render.border_max_y * height)
    x0, y0 = min(max(0, x0), width - 1), min(max(0, y0), height - 1)
    return (x0, y0, max(1, min(width, x1) - x0), max(1, min(height, y1) - y0))


def render_threads(scene):
    """The panel's thread count when set, else Blender's: the fixed count
    of Performance > Threads, or -t, or all processors (Blender's
    scene.render.threads answers the one in force)."""
    if scene.zorv.threads:
        return scene.zorv.threads
    return max(1, scene.render.threads)


class ZORV_PT_settings(bpy.types.Panel):
    bl_label = "zorv"
    bl_space_type = 'PROPERTIES'
    bl_region_type = 'WINDOW'
    bl_context = "render"
    COMPAT_ENGINES = {'ZORV'}

    @classmethod
    def poll(cls, context):
        return context.engine in cls.COMPAT_ENGINES

    def draw(self, context):
        z = context.scene.zorv
        col = self.layout.column()
        col.prop(z, "samples")
        col.prop(z, "threads")
        col.separator()
        col.label(text="Indirect light")
        col.prop(z, "fg_rays")
        col.prop(z, "irradiance_cache")
        sub = col.column()
        sub.active = z.irradiance_cache
        sub.prop(z, "record_radius")
        sub.prop(z, "record_pixels")
        col.prop(z, "photons")
        col.prop(z, "caustic_photons")
        col.prop(z, "filter_glossy")
        col.prop(z, "hair_indirect")


def compatible_panels():
    """Blender's own panels (output, dimensions, materials, lights, camera)
    that also serve this engine."""
    for name in dir(bpy.types):
        panel = getattr(bpy.types, name)
        engines = getattr(panel, "COMPAT_ENGINES", None)
        if engines is not None and 'BLENDER_EEVEE' in engines and not name.startswith("EEVEE"):
            yield panel


classes = (ZorvPreferences, ZorvSceneSettings, ZorvRenderEngine, ZORV_PT_settings)


def register():
    for c in classes:
        bpy.utils.register_class(c)
    bpy.types.Scene.zorv = bpy.props.PointerProperty(type=ZorvSceneSettings)
    for panel in compatible_panels():
        panel.COMPAT_ENGINES.add('ZORV')


def unregister():
    for panel in compatible_panels():
        panel.COMPAT_ENGINES.discard('ZORV')
    del bpy.types.Scene.zorv
    for c in reversed(classes):
        bpy.utils.unregister_class(c)
