// Shared materials for include.zs: a texture, a surface and a blend that
// every scene including this file can name.
texture wood, color, (0.55, 0.35, 0.2);
surface woodS, shaded, wood;
blend solid, default;
