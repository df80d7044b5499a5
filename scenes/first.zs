// The first picture: a sphere on a floor under a point light.
// It writes first.png in the current folder (./run.sh runs it from the top of
// the source tree).
//
// The identity camera puts world +Y down the image; this scene is Y-up, so
// its camera takes a negative image height (-480), as LightWave scenes do.

texture floorColour, color, (0.75, 0.75, 0.72);
texture ballColour, color, (0.85, 0.3, 0.2);
surface floorSurface, shaded, floorColour;
surface ballSurface, shaded, ballColour;
blend solid, default;   // an opaque object: it blocks light entirely

// The floor: the plane y = -1, facing up; the sphere rests on it.
objectAdd wall, (0, -1, 0), (0, 1, 0), floorSurface, solid;
objectAdd sphere, (0, 0, 0), 1, ballSurface, solid;

// A point light above and to the left (no falloff), and a dim fill.
lightAdd point, (-3, 5, -4), (0.9, 0.9, 0.85);
lightAdd ambient, (0.15, 0.15, 0.18);

// Eye at (0, 1.5, -6), turned down by 12 degrees to look at the sphere.
camera perspective, (640, -480), 700, (0, 1.5, -6)@<0, 12, 0>;

// Antialiasing: 3 x 3 samples a pixel on a rotated grid.
sett imageSampler, rotUniform, 3;
sett outputTo, "first.png";
render;
