# Where check.txt's dipole figures come from (not run by the gallery): the
# dipole that the sss surface sums (real source at p + zr n, virtual at
# p - zv n, n the outward normal, each beyond its own depth; divided by 4 pi),
# integrated over the ball lit by the fade point, at the pole facing away.
# Prints the radiance for the light of 300 (feature.zs has 30000: x 100).
import numpy as np


def pole(radius=0.8, light=4.0, colour=300.0, sigma_s=20.0, sigma_a=(0.05, 0.1, 0.2), eta=1.0, n=800):
    fdr = -1.44 / eta ** 2 + 0.71 / eta + 0.668 + 0.0636 * eta
    a = (1 + fdr) / (1 - fdr)
    th = (np.arange(n) + 0.5) / n * np.pi
    ph = (np.arange(2 * n) + 0.5) / (2 * n) * 2 * np.pi
    t, p = np.meshgrid(th, ph, indexing="ij")
    nrm = np.stack([np.sin(t) * np.cos(p), np.sin(t) * np.sin(p), np.cos(t)], -1)
    pos = nrm * radius
    area = radius * radius * np.sin(t) * (np.pi / n) ** 2
    v = np.array([0, 0, light]) - pos
    d = np.linalg.norm(v, axis=-1)
    cos = np.sum(v * nrm, -1) / d
    e = np.where(cos > 0, colour * cos / (4 * np.pi * d * d), 0.0)
    x = np.array([0, 0, -radius])
    out = []
    for sa in sigma_a:
        st = sigma_s + sa
        zr, tr = 1 / st, np.sqrt(3 * sa * st)
        zv = zr + 4 * a / (3 * st)
        dr = np.linalg.norm(x - (pos + nrm * zr), axis=-1)
        dv = np.linalg.norm(x - (pos - nrm * zv), axis=-1)
        r = np.where(dr > zr, np.exp(-tr * dr) * (1 / dr + tr) * zr / dr ** 2, 0)
        r = r + np.where(dv > zv, np.exp(-tr * dv) * (1 / dv + tr) * zv / dv ** 2, 0)
        out.append(np.sum(r * e * area) / (4 * np.pi))
    return out


if __name__ == "__main__":
    print("radiance", pole())
