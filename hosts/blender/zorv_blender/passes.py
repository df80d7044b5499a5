"""Render passes besides Combined: the engine's depth channel as Blender's
Depth pass. The engine writes its frame as one EXR file (R, G, B, A when
asked, and Z, as 32-bit floats, ZIP-compressed); Blender's image loading
keeps only the colour, so the depth channel is read here: inflated with
Python's zlib, the bytes put back in order and the depth turned to
Blender's in the add-on's C helper."""

import array
import ctypes
import struct
import zlib

from . import client

# The engine's buffer bit of its depth channel (`sett buffersMask`): ZBUF.
DEPTH_BIT = 1 << 3

# Cycles' depth where the camera sees the world.
BACKGROUND_DEPTH = 1e10


class ExrError(Exception):
    pass


# compression: lines a block holds
_BLOCK_LINES = {0: 1, 2: 1, 3: 16}
_TYPE_SIZES = {0: 4, 1: 2, 2: 4}      # UINT, HALF, FLOAT


def _header(data):
    """The header's attributes: name -> (type, bytes); and where the line
    offsets start."""
    if len(data) < 8 or data[:4] != b"\x76\x2f\x31\x01":
        raise ExrError("not an EXR file")
    version = struct.unpack_from("<I", data, 4)[0]
    if version & 0x1E00:
        raise ExrError("a tiled, deep or multi-part EXR file")
    attrs = {}
    p = 8
    while True:
        end = data.index(b"\0", p)
        name = data[p:end].decode("latin-1")
        p = end + 1
        if not name:
            return attrs, p
        end = data.index(b"\0", p)
        kind = data[p:end].decode("latin-1")
        size = struct.unpack_from("<i", data, end + 1)[0]
        p = end + 5
        if size < 0 or p + size > len(data):
            raise ExrError("a broken header attribute '%s'" % name)
        attrs[name] = (kind, data[p:p + size])
        p += size


def _channels(raw):
    out = []
    p = 0
    while p < len(raw) and raw[p] != 0:
        end = raw.index(b"\0", p)
        name = raw[p:end].decode("latin-1")
        kind, _linear, xs, ys = struct.unpack_from("<iB3xii", raw, end + 1)
        if kind not in _TYPE_SIZES or xs != 1 or ys != 1:
            raise ExrError("channel '%s' of a kind not read here" % name)
        out.append((name, kind))
        p = end + 1 + 16
    return out


def _helper():
    h = client._helper
    if h is None:
        raise ExrError("the add-on's helper is not loaded")
    if not getattr(h, "_depth_bound", False):
        h.zorvbl_exr_unpredict.argtypes = [ctypes.c_char_p, ctypes.c_int64, ctypes.c_void_p]
        h.zorvbl_exr_unpredict.restype = ctypes.c_int32
        h.zorvbl_view_depth.argtypes = [ctypes.c_void_p, ctypes.c_int64, ctypes.c_int64, ctypes.c_double,
                                        ctypes.c_double, ctypes.c_double, ctypes.c_float]
        h.zorvbl_view_depth.restype = ctypes.c_int32
        h._depth_bound = True
    return h


def _unzip(block, expected):
    """An EXR ZIP block: zlib, then the byte predictor and the split of
    even and odd bytes undone (in the helper)."""
    raw = zlib.decompress(block)
    if len(raw) != expected:
        raise ExrError("a block of %d bytes where %d were expected" % (len(raw), expected))
    out = ctypes.create_string_buffer(expected)
    if _helper().zorvbl_exr_unpredict(raw, expected, out) != 0:
        raise ExrError("out of memory")
    return out.raw


def read_channel(path, wanted):
    """The channel `wanted` of a scanline EXR file as an array of floats,
    w x h, rows from the bottom (Blender's order), and the data window (x0,
    y0 from the top, width, height). Raises ExrError when the file cannot be
    read or has no such channel."""
    with open(path, "rb") as f:
        data = f.read()
    try:
        attrs, p = _header(data)
        channels = _channels(attrs["channels"][1])
        compression = attrs["compression"][1][0]
        x0, y0, x1, y1 = struct.unpack("<4i", attrs["dataWindow"][1])
    except (KeyError, ValueError, IndexError, struct.error) as e:
        raise ExrError("a broken header (%s)" % e)
    if compression not in _BLOCK_LINES:
        raise ExrError("compression %d is not read here" % compression)
    names = sorted(c[0] for c in channels)
    if wanted not in names:
        raise ExrError("no channel %s" % wanted)
    w, h = x1 - x0 + 1, y1 - y0 + 1
    if w <= 0 or h <= 0 or w * h > (1 << 28):
        raise ExrError("a data window of %d x %d" % (w, h))
    per_line = [(name, kind) for name, kind in sorted(channels)]
    line_bytes = sum(_TYPE_SIZES[k] for _, k in per_line) * w
    lines = _BLOCK_LINES[compression]
    blocks = (h + lines - 1) // lines
    try:
        offsets = struct.unpack_from("<%dQ" % blocks, data, p)
    except struct.error:
        raise ExrError("a truncated line offset table")
    skip = 0
    for name, kind in per_line:
        if name == wanted:
            if kind != 2:
                raise ExrError("channel %s is not of 32-bit floats" % wanted)
            break
        skip += _TYPE_SIZES[kind] * w
    picture = array.array('f', bytes(4 * w * h))
    for offset in offsets:
        try:
            y, length = struct.unpack_from("<ii", data, offset)
        except struct.error:
            raise ExrError("a line offset past the end")
        row = y - y0
        if not 0 <= row < h or length < 0 or offset + 8 + length > len(data):
            raise ExrError("a broken block at line %d" % y)
        n = min(lines, h - row)
        block = data[offset + 8:offset + 8 + length]
        if compression != 0 and length < n * line_bytes:
            try:
                block = _unzip(block, n * line_bytes)
            except zlib.error as e:
                raise ExrError("a block that does not inflate (%s)" % e)
        elif len(block) != n * line_bytes:
            raise ExrError("a block of %d bytes where %d were expected" % (len(block), n * line_bytes))
        for k in range(n):
            start = k * line_bytes + skip
            at = (h - 1 - row - k) * w
            picture[at:at + w] = array.array('f', block[start:start + 4 * w])
    return picture, (x0, y0, w, h)


def view_depth(ray, cam, width, height, window):
    """Blender's Depth pass from the engine's depth channel: the engine's is
    the distance along each pixel's ray, Cycles' the distance along the
    camera's view axis (the same for an orthographic camera), so the
    perspective's is scaled by the cosine of each pixel's ray to the axis.
    Where the engine saw only the world (its depth 0 or the largest float)
    or mixed the world into a pixel's samples, the depth is Cycles'
    background depth. `ray` is the window's picture (rows from the bottom,
    changed in place); the window is (x, y from the bottom, width, height)
    of the width x height frame; cam is the camera's (evaluated) data."""
    x0, y0, w, h = window
    focal = 0.0
    cx = cy = 0.0
    if cam.type == 'PERSP':
        fit = cam.sensor_fit
        if fit == 'AUTO':
            fit = 'HORIZONTAL' if width >= height else 'VERTICAL'
        span = width if fit == 'HORIZONTAL' else height
        sensor = cam.sensor_width if fit == 'HORIZONTAL' else cam.sensor_height
        if cam.sensor_fit == 'AUTO':
            sensor = cam.sensor_width
        focal = cam.lens / sensor * span
        cx = x0 + 0.5 - width / 2.0 - cam.shift_x * span
        cy = y0 + 0.5 - height / 2.0 - cam.shift_y * span
    if len(ray) != w * h:
        raise ExrError("a depth picture of %d pixels for a window of %d x %d" % (len(ray), w, h))
    address, _ = ray.buffer_info()
    if _helper().zorvbl_view_depth(address, w, h, cx, cy, focal, BACKGROUND_DEPTH) != 0:
        raise ExrError("an empty depth picture")
    return ray


def fill_depth(render_layer, depth):
    """Puts the picture (rows from the bottom) into the layer's Depth pass.
    False when the layer has none."""
    for rp in render_layer.passes:
        if rp.name == "Depth":
            # rect hands out a copy: the pass takes a whole assignment (of
            # its flat values, or of one row a pixel).
            try:
                rp.rect = depth
            except (TypeError, ValueError):
                rp.rect = [(v,) for v in depth]
            return True
    return False
