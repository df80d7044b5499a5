// Included files: materials.zs declares the texture wood, the surface woodS
// and the blend solid, which this scene uses.
include "materials.zs";
objectAdd sphere, (0, 0, 0), 1, woodS, solid;
lightAdd point, (-3, 4, -5), (0.9, 0.9, 0.9);
lightAdd ambient, (0.2, 0.2, 0.2);
camera perspective, (160, -120), 150, (0, 0, -5)@<>;
sett renderInfo, '';
sett outputTo, "include.png";
render;
