"""Blender's camera as the engine's camera and view."""

from . import client
from .statements import coordsys, fmt, vec


def scene_camera(depsgraph):
    """The camera the render sees, evaluated at the depsgraph's frame (its
    animated place, turn and lens): the original object keeps the place
    of the frame the file was saved at while Blender renders other frames
    in the background. None without a camera."""
    cam_ob = depsgraph.scene_eval.camera or depsgraph.scene.camera
    return cam_ob.evaluated_get(depsgraph) if cam_ob is not None else None


class Camera:
    """The Exporter's translation of the camera."""

    # -- camera ---------------------------------------------------------
    def camera(self, width, height):
        """The camera of the full frame (width x height); the engine renders
        the window of it (a render border: self.window) and Blender's lens
        shift moves the picture, both as the view's pixel offset."""
        self.camera_only(width, height)
        x0, y0, w, h = self.window
        cam = scene_camera(self.depsgraph).data
        span = self.span
        # The engine's rows run down from the top; Blender's border and
        # shift up from the bottom. A pixel of the window shows what the
        # pixel of the full frame at its place shows.
        # The engine's camera centres on pixel w // 2 (a whole pixel),
        # Blender's on w / 2.
        ox = x0 + w // 2 - width / 2.0 + cam.shift_x * span
        oy = (height - (y0 + h)) + h // 2 - height / 2.0 - cam.shift_y * span
        if ox or oy:
            self.emit("view offset, %s;" % vec((ox, oy)))

    def camera_only(self, width, height):
        cam_ob = scene_camera(self.depsgraph)
        if cam_ob is None:
            raise client.ClientError("the scene has no camera")
        cam = cam_ob.data
        m = cam_ob.matrix_world.normalized()
        eye = tuple(m.translation)
        right = tuple(m.col[0][:3])
        down = tuple(-v for v in m.col[1][:3])
        forward = tuple(-v for v in m.col[2][:3])
        axes = coordsys(eye, (right, down, forward))
        fit = cam.sensor_fit
        if fit == 'AUTO':
            fit = 'HORIZONTAL' if width >= height else 'VERTICAL'
        span = width if fit == 'HORIZONTAL' else height
        self.span = span
        size = "(%d, %d)" % (self.window[2], self.window[3])
        n = self.sampler_side
        if cam.type == 'ORTHO':
            # The parallel camera takes the picture's height in scene units;
            # Blender's orthographic scale spans the fitted side.
            self.emit("camera parallel, %s, %s, %s;" % (size, fmt(cam.ortho_scale * self.window[3] / span), axes))
            self.emit("sett imageSampler, totalRotUniform, %d;" % n)
            return
        sensor = cam.sensor_width if fit == 'HORIZONTAL' else cam.sensor_height
        if cam.sensor_fit == 'AUTO':
            sensor = cam.sensor_width
        focal = cam.lens / sensor * span
        if cam.dof.use_dof:
            if cam.dof.focus_object is not None:
                focus = cam.dof.focus_object.evaluated_get(self.depsgraph)
                d = focus.matrix_world.translation - m.translation
                distance = abs(d.dot(m.col[2].to_3d()))
            else:
                distance = cam.dof.focus_distance
            radius = cam.lens * 0.001 / (2 * cam.dof.aperture_fstop)
            self.emit("camera lens1, %s, %s, %s, %s, %s;" % (size, fmt(focal), fmt(distance), fmt(radius), axes))
            self.emit("sett imageSampler, totalRandom, %d;" % (n * n))
        else:
            self.emit("camera perspective, %s, %s, %s;" % (size, fmt(focal), axes))
            self.emit("sett imageSampler, totalRotUniform, %d;" % n)
