// Blends say how much light passes an object on its way from a light (its
// shadow). `default` passes nothing. `partial` passes light through the
// object and absorbs it over the stretch travelled inside, per channel:
// the vector holds, for red, green and blue, the distance over which that
// channel falls to 1/e (e = 2.718). Here red travels far, blue hardly:
// the glass ball on the right casts an orange shadow, the one on the left a
// black one.
texture white, color, (0.9, 0.9, 0.9);
surface floorS, shaded, white;
surface glass, glass2, 1.5;
blend solid, default;
blend tinted, partial, (4, 1, 0.25);
objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;
objectAdd sphere, (-1.2, 1, 0), 1, glass, solid;
objectAdd sphere, (1.2, 1, 0), 1, glass, tinted;
lightAdd point, (0, 8, -3), (1, 1, 1);
camera perspective, (320, -160), 200, (0, 3, -7)@<0, 20, 0>;
sett renderInfo, '';
sett outputTo, "blend.png";
render;
