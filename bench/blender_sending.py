"""The timing loop the Blender benchmarks share: the add-on sends a scene to
a fresh engine instance several times, each run timed from the first read
of the depsgraph to the engine's answer to the last statement."""

import time

from zorv_blender import client, export


def time_sending(depsgraph, runs, label):
    """Sends the depsgraph's scene RUNS times; prints one line a run and
    returns the runs' times (seconds) and the last run's exporter (its
    counts of meshes, triangles and instances sent)."""
    times = []
    exporter = None
    for run in range(runs):
        instance = client.Instance()
        try:
            exporter = export.Exporter(instance, depsgraph, lambda kind, text: print(text), "/tmp")
            t0 = time.perf_counter()
            exporter.export(64, 64)
            # Parsing is synchronous: the answer to this statement comes after
            # the engine has taken every statement before it.
            instance.parse("echo 1;")
            times.append(time.perf_counter() - t0)
        finally:
            instance.release()
        print("%s run %d: %d meshes, %d triangles, %d instances sent in %.3f s"
              % (label, run + 1, exporter.mesh_count, exporter.triangle_count, exporter.instance_count, times[-1]))
    return times, exporter
