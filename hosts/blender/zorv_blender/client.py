"""ctypes binding of the client library zorv3c_64.so: one engine instance,
its text output collected line by line, an interrupt flag the engine polls,
script text and binary command wrappers."""

import array
import ctypes
import os
import threading

LIBRARY_NAME = "zorv3c_64.so"
HELPER_NAME = "zorvblender_64.so"
# Rows of a vertex map a "vertexData" statement carries: a statement's
# numbers are copied on their way into the engine (as doubles, then into the
# command stream at 16 bytes a number, then into the engine's list), so a
# whole map of a large mesh in one statement held several times its size at
# once; in statements of this many rows those copies stay a few megabytes.
VERTEX_ROWS_PER_STATEMENT = 65536

# Event types of the engine (abi/libraryhost.h).
EVENT_OPEN_STREAM = 2
EVENT_TEXT = 4
EVENT_END_LINE = 5
EVENT_STREAM_FLAGS = 7


class EngineEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int32),
                ("instance", ctypes.c_void_p),
                ("userData", ctypes.c_void_p),
                ("a", ctypes.c_int64),
                ("b", ctypes.c_int64),
                ("c", ctypes.c_int64)]


EVENT_FUNCTION = ctypes.CFUNCTYPE(None, ctypes.POINTER(EngineEvent))
REGISTERED_FUNCTION = ctypes.CFUNCTYPE(None, ctypes.c_void_p)


class SymbolOps(ctypes.Structure):
    _fields_ = [("onRegistered", REGISTERED_FUNCTION)]


class Symbol(ctypes.Structure):
    """The C view of a named engine object (client/generated/zprotosinc.h)."""
    _fields_ = [("ops", ctypes.POINTER(SymbolOps)),
                ("name", ctypes.c_char * 128),
                ("commandBuffer", ctypes.c_void_p),
                ("value", ctypes.c_void_p),
                ("id", ctypes.c_size_t)]


class VarLenDouble(ctypes.Structure):
    _fields_ = [("count", ctypes.c_size_t), ("items", ctypes.c_void_p)]


def _on_registered(symbol):
    pass


_REGISTERED = REGISTERED_FUNCTION(_on_registered)
_SYMBOL_OPS = SymbolOps(_REGISTERED)


class ClientError(RuntimeError):
    pass


def candidate_dirs(preference_dir=""):
    """Folders searched for the client library, in order: the add-on's
    preference, $ZORV_BIN, then the build trees of the repository that holds
    the add-on folder."""
    dirs = []
    if preference_dir:
        dirs.append(bpy_abspath(preference_dir))
    env = os.environ.get("ZORV_BIN", "")
    if env:
        dirs.append(env)
    here = os.path.dirname(os.path.realpath(__file__))
    root = os.path.normpath(os.path.join(here, "..", "..", ".."))
    for tree in ("build-rel", "build", "build-dev"):
        dirs.append(os.path.join(root, tree, "bin"))
    return dirs


def bpy_abspath(path):
    try:
        import bpy
        return bpy.path.abspath(path)
    except ImportError:
        return path


def find_library_dir(preference_dir=""):
    dirs = candidate_dirs(preference_dir)
    for d in dirs:
        if os.path.isfile(os.path.join(d, LIBRARY_NAME)):
            return d
    raise ClientError("%s not found in: %s (set the folder in the add-on's preferences or $ZORV_BIN)"
                      % (LIBRARY_NAME, ", ".join(dirs)))


_lib = None
_lib_dir = None
_helper = None


def load(preference_dir=""):
    """Loads the client library (once per process) and the engine beside it."""
    global _lib, _lib_dir, _helper
    d = find_library_dir(preference_dir)
    if _lib is not None:
        if os.path.realpath(d) != os.path.realpath(_lib_dir):
            raise ClientError("the client library is already loaded from %s; restart Blender to use %s"
                              % (_lib_dir, d))
        return _lib
    lib = ctypes.CDLL(os.path.join(d, LIBRARY_NAME))
    lib.ZorvLibraryLoad.argtypes = [ctypes.c_char_p]
    lib.ZorvLibraryLoad.restype = ctypes.c_int
    lib.ZorvLibraryCreateInstanceWithEventHandler.argtypes = [EVENT_FUNCTION, ctypes.c_void_p]
    lib.ZorvLibraryCreateInstanceWithEventHandler.restype = ctypes.c_void_p
    lib.ZorvLibraryReleaseInstance.argtypes = [ctypes.c_void_p]
    lib.ZorvLibraryReleaseInstance.restype = None
    lib.ZorvInstanceParse.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p]
    lib.ZorvInstanceParse.restype = ctypes.c_int
    lib.ZorvInstanceAllowIo.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_char_p]
    lib.ZorvInstanceAllowIo.restype = ctypes.c_int
    lib.ZorvCreateDirectProto.argtypes = [ctypes.c_void_p]
    lib.ZorvCreateDirectProto.restype = ctypes.c_void_p
    lib.ZorvReleaseProto.argtypes = [ctypes.c_void_p]
    lib.ZorvReleaseProto.restype = None
    lib.mesh1.argtypes = [ctypes.c_void_p, ctypes.POINTER(Symbol)]
    lib.mesh1.restype = None
    lib.vertexData3.argtypes = [ctypes.c_void_p, ctypes.POINTER(Symbol), ctypes.c_size_t,
                                ctypes.POINTER(VarLenDouble)]
    lib.vertexData3.restype = None
    if lib.ZorvLibraryLoad(d.encode()) != 1:
        raise ClientError("the engine library could not be loaded from %s" % d)
    helper_path = os.path.join(d, HELPER_NAME)
    if not os.path.isfile(helper_path):
        raise ClientError("%s not found beside %s (build the target zorvblender_64)" % (HELPER_NAME, LIBRARY_NAME))
    helper = ctypes.CDLL(helper_path)
    helper.zorvbl_add_polygons.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.POINTER(Symbol),
                                           ctypes.c_int64, ctypes.c_void_p, ctypes.c_void_p,
                                           ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
    helper.zorvbl_add_polygons.restype = ctypes.c_int64
    helper.zorvbl_add_polygons_direct.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int64,
                                                  ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p,
                                                  ctypes.c_void_p]
    helper.zorvbl_add_polygons_direct.restype = ctypes.c_int64
    helper.zorvbl_vertex_data.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.POINTER(Symbol),
                                          ctypes.c_void_p, ctypes.c_int64, ctypes.c_int64, ctypes.c_int64]
    helper.zorvbl_vertex_data.restype = ctypes.c_int32
    helper.zorvbl_vertex_data_uv.argtypes = helper.zorvbl_vertex_data.argtypes
    helper.zorvbl_vertex_data_uv.restype = ctypes.c_int32
    helper.zorvbl_tag_census.argtypes = [ctypes.c_void_p, ctypes.c_int64, ctypes.c_int32, ctypes.c_void_p]
    helper.zorvbl_tag_census.restype = ctypes.c_int64
    helper.zorvbl_all_finite.argtypes = [ctypes.c_void_p, ctypes.c_int64]
    helper.zorvbl_all_finite.restype = ctypes.c_int32
    helper.zorvbl_vertex_data_points.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.POINTER(Symbol),
                                                 ctypes.c_void_p, ctypes.c_int64, ctypes.POINTER(ctypes.c_double),
                                                 ctypes.c_int64]
    helper.zorvbl_vertex_data_points.restype = ctypes.c_int32
    helper.zorvbl_uv_per_point.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int64, ctypes.c_int64,
                                           ctypes.c_void_p]
    helper.zorvbl_uv_per_point.restype = ctypes.c_int32
    helper.zorvbl_rgbe_rows.argtypes = [ctypes.c_void_p, ctypes.c_int64, ctypes.c_int64, ctypes.c_void_p,
                                        ctypes.c_double, ctypes.c_int32, ctypes.c_void_p]
    helper.zorvbl_rgbe_rows.restype = ctypes.c_int32
    helper.zorvbl_exr_rows.argtypes = [ctypes.c_void_p, ctypes.c_int64, ctypes.c_int64, ctypes.c_int32,
                                       ctypes.c_void_p, ctypes.c_int32, ctypes.c_int64, ctypes.c_void_p]
    helper.zorvbl_exr_rows.restype = ctypes.c_int32
    helper.zorvbl_enlarge.argtypes = [ctypes.c_void_p, ctypes.c_int64, ctypes.c_int64, ctypes.c_int64, ctypes.c_void_p]
    helper.zorvbl_enlarge.restype = ctypes.c_int32
    helper.zorvbl_png_pixels.argtypes = [ctypes.c_char_p, ctypes.c_void_p, ctypes.POINTER(ctypes.c_int64),
                                         ctypes.POINTER(ctypes.c_int64), ctypes.POINTER(ctypes.c_int32)]
    helper.zorvbl_png_pixels.restype = ctypes.c_int32
    helper.zorvbl_png_exr.argtypes = [ctypes.c_char_p, ctypes.c_int64, ctypes.c_int64, ctypes.c_int32,
                                      ctypes.c_int32, ctypes.c_void_p, ctypes.c_int32, ctypes.c_char_p,
                                      ctypes.c_int64, ctypes.c_char_p]
    helper.zorvbl_png_exr.restype = ctypes.c_int32
    helper.zorvbl_tubes.argtypes = [ctypes.c_void_p, ctypes.c_int64, ctypes.c_void_p, ctypes.c_int64,
                                    ctypes.c_int32, ctypes.c_double, ctypes.c_void_p, ctypes.c_void_p,
                                    ctypes.c_void_p]
    helper.zorvbl_tubes.restype = ctypes.c_int64
    lib.ZorvInstanceGetObjectByName.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int32]
    lib.ZorvInstanceGetObjectByName.restype = ctypes.c_void_p
    _lib, _lib_dir, _helper = lib, d, helper
    return lib


def library_dir():
    return _lib_dir


class Instance:
    """One engine instance. Lines of its text output go to on_line (from the
    engine's threads); interrupt() asks the engine to stop its work."""

    def __init__(self, on_line=None):
        if _lib is None:
            raise ClientError("the client library is not loaded")
        self._lines = []
        self._partial = []
        self._lock = threading.Lock()
        self._interrupt = False
        self._on_line = on_line
        self._event_function = EVENT_FUNCTION(self._event)
        self.handle = _lib.ZorvLibraryCreateInstanceWithEventHandler(self._event_function, None)
        if not self.handle:
            raise ClientError("the engine refused to create an instance")
        self.proto = _lib.ZorvCreateDirectProto(self.handle)
        if not self.proto:
            _lib.ZorvLibraryReleaseInstance(self.handle)
            self.handle = None
            raise ClientError("no command buffer for the engine instance")
        self.interrupt_polls = 0

    def _event(self, event_pointer):
        event = event_pointer.contents
        t = event.type
        if t == EVENT_OPEN_STREAM:
            event.a = 1
        elif t == EVENT_TEXT:
            if event.c:
                text = ctypes.cast(ctypes.c_void_p(event.c), ctypes.c_char_p).value
                if text:
                    with self._lock:
                        self._partial.append(text.decode("utf-8", "replace"))
        elif t == EVENT_END_LINE:
            with self._lock:
                line = "".join(self._partial)
                self._partial = []
                self._lines.append(line)
            if self._on_line:
                self._on_line(line)
        elif t == EVENT_STREAM_FLAGS:
            self.interrupt_polls += 1
            event.b = (1 if self._interrupt else 0) | 2

    def interrupt(self):
        self._interrupt = True

    @property
    def interrupted(self):
        return self._interrupt

    def lines(self):
        with self._lock:
            return list(self._lines)

    def partial_line(self):
        with self._lock:
            return "".join(self._partial)

    def allow_io(self, mode, path):
        """Lets the engine read (mode 0) or write and read (1) under path,
        where the client library restricts a scene's file access; a library
        without the restriction needs nothing. True when allowed."""
        fn = getattr(_lib, "ZorvInstanceAllowIo", None)
        if fn is None:
            return True
        fn.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_char_p]
        fn.restype = ctypes.c_int
        return fn(self.handle, mode, os.fsencode(path)) == 1

    def parse(self, text, source="blender"):
        """Parses script text; returns the engine's result (0 success)."""
        return _lib.ZorvInstanceParse(self.handle, text.encode("utf-8"), source.encode())

    def symbol(self, name):
        s = Symbol()
        s.ops = ctypes.pointer(_SYMBOL_OPS)
        s.name = name.encode()
        s.commandBuffer = ctypes.c_void_p.from_address(self.proto).value
        return s

    def declare_mesh(self, name):
        s = self.symbol(name)
        _lib.mesh1(self.proto, ctypes.byref(s))
        return s

    def vertex_data(self, map_name, values, flip_v=False, matrix=None, width=3):
        """Sets a vertex map's rows from index 0: values is an
        array.array of doubles ('d') or floats ('f'). Floats only: rows of
        width values (a UV map's 2), sent VERTEX_ROWS_PER_STATEMENT rows a
        statement; flip_v, a UV map whose every second value is turned over
        (1 - v); matrix (12 numbers, the rows of a 3 x 4 matrix), points
        sent transformed."""
        s = self.symbol(map_name)
        addr, n = _buffer_address(values)
        if getattr(values, "typecode", "d") == 'f':
            if flip_v:
                width = 2
            if n % width:
                raise ValueError("%d values of %s are not rows of %d" % (n, map_name, width))
            fn = ctypes.cast(_lib.vertexData3, ctypes.c_void_p)
            rows = VERTEX_ROWS_PER_STATEMENT
            if matrix is not None:
                m = (ctypes.c_double * 12)(*matrix)
                failed = _helper.zorvbl_vertex_data_points(fn, self.proto, ctypes.byref(s), addr, n, m, rows) != 0
            else:
                convert = _helper.zorvbl_vertex_data_uv if flip_v else _helper.zorvbl_vertex_data
                failed = convert(fn, self.proto, ctypes.byref(s), addr, n, width, rows) != 0
            if failed:
                raise ClientError("no memory for %d values of %s" % (n, map_name))
            return
        if flip_v or matrix is not None:
            raise ValueError("flip_v and matrix take an array of floats")
        _lib.vertexData3(self.proto, ctypes.byref(s), 0, ctypes.byref(VarLenDouble(n, addr)))

    @staticmethod
    def all_finite(values):
        """Whether every value of the float array lies strictly between
        minus and plus the largest float (NaN does not), checked in C."""
        addr, n = _buffer_address(values)
        return _helper.zorvbl_all_finite(addr, n) == 1

    @staticmethod
    def tag_census(tags, slot_count):
        """The tags 0 .. slot_count - 1 the polygons use (sorted) and how
        many tags lie outside that range (int32 array tags), counted in C."""
        used = (ctypes.c_uint8 * max(1, slot_count))()
        addr, n = _buffer_address(tags)
        outside = _helper.zorvbl_tag_census(addr, n, slot_count, used)
        return [t for t in range(slot_count) if used[t]], outside

    @staticmethod
    def uv_per_point(loop_verts, uv, npoints):
        """The corner UV map uv (float array, u and v of each corner) as a
        float array per point when every corner of a point has the same u
        and v (no seams); else None."""
        out = array.array('f', bytes(4 * 2 * npoints))
        verts_at, nloops = _buffer_address(loop_verts)
        uv_at, _ = _buffer_address(uv)
        out_at, _ = _buffer_address(out)
        return out if _helper.zorvbl_uv_per_point(verts_at, uv_at, nloops, npoints, out_at) == 1 else None

    @staticmethod
    def tubes(keys, offsets, sides, scale):
        """Strands (keys: a float array of x, y, z and radius a key; offsets:
        an int32 array of each strand's first key, then the number of keys)
        as tubes of sides sides, the radius times scale, built in C: the
        points and their outward normals (float arrays, 3 a point) and the
        quads (an int32 array, 4 a quad)."""
        nkeys, strands = len(keys) // 4, len(offsets) - 1
        points = array.array('f', bytes(4 * 3 * sides * nkeys))
        normals = array.array('f', bytes(4 * 3 * sides * nkeys))
        quads = array.array('i', bytes(4 * 4 * sides * (nkeys - strands)))
        keys_at, _ = _buffer_address(keys)
        offsets_at, _ = _buffer_address(offsets)
        points_at, _ = _buffer_address(points)
        normals_at, _ = _buffer_address(normals)
        quads_at, _ = _buffer_address(quads)
        made = _helper.zorvbl_tubes(keys_at, nkeys, offsets_at, strands, sides, scale, points_at, normals_at,
                                    quads_at)
        if made != sides * (nkeys - strands):
            raise ClientError("the add-on's helper could not make the hair's tubes")
        return points, normals, quads

    def add_polygons(self, mesh_symbol, count, loop_start, loop_total, loop_verts, tags, tag_count=32768):
        """Adds count polygons (int32 arrays), in order. The first polygon
        of each tag goes through the binary command wrapper of
        "meshAddPoly" (which makes the mesh's tag), the others straight
        into the engine's mesh from C. tag_count bounds the tags looked
        for (the mesh's material slots)."""
        add_poly = ctypes.cast(_lib.meshAddPoly3, ctypes.c_void_p)
        mesh = _lib.ZorvInstanceGetObjectByName(self.handle, mesh_symbol.name, 6)
        if not mesh:
            raise ClientError("the engine has no mesh %s" % mesh_symbol.name.decode())
        starts_at, _ = _buffer_address(loop_start)
        totals_at, _ = _buffer_address(loop_total)
        verts_at, _ = _buffer_address(loop_verts)
        tags_at, _ = _buffer_address(tags)
        seen = set()
        firsts = []
        for i, t in enumerate(tags):
            if t not in seen:
                seen.add(t)
                firsts.append(i)
                if len(seen) >= tag_count:
                    break
        done = 0
        for cut in firsts + [count]:
            if cut > done:
                n = _helper.zorvbl_add_polygons_direct(self.handle, mesh, cut - done, starts_at + 4 * done,
                                                       totals_at + 4 * done, verts_at, tags_at + 4 * done)
                if n < 0:
                    raise ClientError("the engine refused polygon %d of mesh %s"
                                      % (done - n - 1, mesh_symbol.name.decode()))
            if cut < count:
                _helper.zorvbl_add_polygons(add_poly, self.proto, ctypes.byref(mesh_symbol), 1,
                                            starts_at + 4 * cut, totals_at + 4 * cut, verts_at,
                                            tags_at + 4 * cut, None)
            done = cut + 1
        return count

    def release(self):
        if self.proto:
            _lib.ZorvReleaseProto(self.proto)
            self.proto = None
        if self.handle:
            _lib.ZorvLibraryReleaseInstance(self.handle)
            self.handle = None


def _buffer_address(values):
    if hasattr(values, "buffer_info"):
        return values.buffer_info()
    if hasattr(values, "__array_interface__"):
        return values.__array_interface__["data"][0], len(values)
    return ctypes.addressof(values), len(values)


def float_buffer(n):
    """A buffer of n floats for Blender's foreach_get, not filled: numpy's
    (Blender brings it) when there is one, else an array filled with zeros
    (filling 64 M floats took Python a second)."""
    try:
        import numpy
    except ImportError:
        return array.array('f', [0.0]) * n
    return numpy.empty(n, numpy.float32)


def byte_buffer(n):
    """A buffer of n bytes that C fills, not filled here (numpy's when there
    is one)."""
    try:
        import numpy
    except ImportError:
        return ctypes.create_string_buffer(n)
    return numpy.empty(n, numpy.uint8)


def exr_rows(rgba, w, h, kind, table, invert, header_length):
    """The body of an uncompressed half-float EXR file (line offsets and
    lines, B, G, R) after a header of header_length bytes, made in C from
    Blender's pixels (rgba: a float array, rows bottom up): kind 0 the
    colour, 1 the alpha, 2 the luminance (grey), 3 a normal map's colour
    with green turned over; table (256 floats) decodes 8-bit colour
    channels; invert: one less the number."""
    out = byte_buffer(8 * h + h * (8 + 6 * w))
    t = (ctypes.c_float * 256)(*table) if table else None
    addr, _ = _buffer_address(rgba)
    if _helper.zorvbl_exr_rows(addr, w, h, kind, t, 1 if invert else 0, header_length,
                               _buffer_address(out)[0]) != 0:
        raise ValueError("no pixels")
    return memoryview(out).cast('B')


def enlarge(rgba, w, h, k):
    """The picture (a float array of RGBA pixels, w x h, rows bottom up)
    enlarged k times, pixel by pixel, in C (zorvbl_enlarge)."""
    out = float_buffer(4 * w * h * k * k)
    if _helper.zorvbl_enlarge(_buffer_address(rgba)[0], w, h, k, _buffer_address(out)[0]) != 0:
        raise ValueError("a picture of %d x %d cannot be enlarged %d times" % (w, h, k))
    return out


def png_size(path):
    """The size of a PNG file and whether it is 16-bit, (w, h, deep) read
    by the helper, or None when it cannot read the file as a PNG."""
    w, h, deep = ctypes.c_int64(), ctypes.c_int64(), ctypes.c_int32()
    if _helper.zorvbl_png_pixels(os.fsencode(path), None, w, h, deep) != 0 or w.value <= 0 or h.value <= 0:
        return None
    return w.value, h.value, bool(deep.value)


def png_pixels(path, w, h, deep):
    """The pixels of the PNG file of png_size (w x h, deep) decoded by the
    helper as Blender's image.pixels give them (RGBA floats, rows bottom up,
    straight alpha, the file's values), or None when the helper refuses the
    file."""
    px = float_buffer(4 * w * h)
    cw, ch, cd = ctypes.c_int64(w), ctypes.c_int64(h), ctypes.c_int32(1 if deep else 0)
    if _helper.zorvbl_png_pixels(os.fsencode(path), _buffer_address(px)[0], cw, ch, cd) != 0:
        return None
    return px


def png_exr(path, w, h, deep, kind, table, invert, header, out_path):
    """Writes out_path: header, then the body exr_rows gives for the pixels
    png_pixels reads from the PNG file (w x h, deep), made by the helper a
    row at a time as it decodes the file (the picture is never whole in
    memory). True, or False when the helper cannot read the file or write
    out_path."""
    t = (ctypes.c_float * 256)(*table) if table else None
    return _helper.zorvbl_png_exr(os.fsencode(path), w, h, 1 if deep else 0, kind, t, 1 if invert else 0,
                                  bytes(header), len(header), os.fsencode(out_path)) == 0


def rgbe_rows(rgba, w, h, table=None, scale=1.0, mirror=False):
    """Blender's pixels as Radiance RGBE bytes, top row first (made in C)."""
    out = ctypes.create_string_buffer(4 * w * h)
    t = (ctypes.c_float * 256)(*table) if table else None
    addr, _ = _buffer_address(rgba)
    if _helper.zorvbl_rgbe_rows(addr, w, h, t, scale, 1 if mirror else 0, out) != 0:
        raise ValueError("no pixels")
    return memoryview(out).cast('B')
