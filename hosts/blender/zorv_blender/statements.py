"""The engine's scene text: quoted names, numbers, vectors and frames."""


def quote(text):
    return '"' + text.replace('"', '""') + '"'


def fmt(v):
    return repr(float(v))


def vec(values):
    return "(" + ", ".join(fmt(x) for x in values) + ")"


def coordsys(origin, rows):
    """origin@axes(rows): a point p of these axes lies at
    p.x rows[0] + p.y rows[1] + p.z rows[2] + origin."""
    return "%s@axes(%s)" % (vec(origin), ", ".join(vec(r) for r in rows))
