// Surface kinds: a mirror (`metalic`), glass (`glass2` with its refraction
// index) and a highlight (`reflect`, the lights' highlights in a cone of the
// given width) added to a red diffuse surface by a `hybrid` (surfaces and
// their weights), over a patterned floor.
bitmap pic, load, "quarters.ppm";
mapping onFloor, rect, (0.5, 0, 0), (0, 0, 0.5), (0, 0, 0);
texture floorT, bitmap, onFloor, pic;
texture red, color, (0.7, 0.1, 0.1);
surface floorS, shaded, floorT;
surface mirror, metalic;
surface glass, glass2, 1.5;
surface redS, shaded, red;
surface shine, reflect, 0.2;
surface plastic, hybrid, {redS, shine}, {1, 1};
blend solid, default;
objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;
objectAdd sphere, (-2.2, 1, 0), 1, mirror, solid;
objectAdd sphere, (0, 1, 0), 1, glass, solid;
objectAdd sphere, (2.2, 1, 0), 1, plastic, solid;
lightAdd point, (-3, 6, -5), (0.8, 0.8, 0.8);
lightAdd ambient, (0.3, 0.3, 0.3);
camera perspective, (360, -160), 260, (0, 2.5, -7)@<0, 12, 0>;
sett renderInfo, '';
sett outputTo, "surfaces.png";
render;
