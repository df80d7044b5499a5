// The same slab, plain diffuse, between the camera and a light
// behind it: its front lies in its own shadow and stays black.
texture skin, color, (0.9, 0.6, 0.5);
surface base, diffuse, skin;
surface ss, sss, (0.05, 0.05, 0.05), (20, 10, 5), 1.3, skin, base;
blend solid, default;
objectAdd rectangle, (-1, -0.5, 0), (2, 0, 0), (0, 2, 0), base, solid;
objectAdd rectangle, (-1, -0.5, 0.05), (0, 2, 0), (2, 0, 0), base, solid;
lightAdd fadePoint, (0, 0.5, 3), (200, 200, 200);
camera perspective, (64, -48), 80, (0, 0.5, -4)@<>;
sett renderInfo, '';
sett outputTo, 'out.png';
render;
