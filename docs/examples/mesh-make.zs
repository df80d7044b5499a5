// A mesh made by script: a pyramid. Its corners are a vertex map of 3
// numbers per point; each polygon lists corner numbers and a tag, and the
// tag's material shades the polygons that carry it. A polygon's front is
// the side from which its corners run clockwise (in this Y-up scene).
vertexMap corners, 3, fixedSize, 5;
vertex3d corners, 0, (-1, 0, -1);
vertex3d corners, 1, (1, 0, -1);
vertex3d corners, 2, (1, 0, 1);
vertex3d corners, 3, (-1, 0, 1);
vertex3d corners, 4, (0, 1.5, 0);
mesh pyramid;
meshOp pyramid, points, corners;
meshAddPoly pyramid, 0, {0, 4, 1};
meshAddPoly pyramid, 0, {1, 4, 2};
meshAddPoly pyramid, 0, {2, 4, 3};
meshAddPoly pyramid, 0, {3, 4, 0};
meshAddPoly pyramid, 0, {0, 1, 2, 3};
material sand;
materialSet sand, color, (0.9, 0.7, 0.4);
meshOp pyramid, tag, 0, material, sand;

// The mesh needs a group of its own, and then is all that group holds.
group select, "pyramid";
group attachSet, mesh, pyramid, (0, 0, 0)@<30, 0, 0>;

// The floor and the lights go in the default group (or any other).
group select;
texture grey, color, (0.6, 0.6, 0.6);
surface greyS, shaded, grey;
blend solid, default;
objectAdd wall, (0, 0, 0), (0, 1, 0), greyS, solid;
lightAdd point, (-3, 5, -4), (0.8, 0.8, 0.8);
lightAdd ambient, (0.2, 0.2, 0.2);
camera perspective, (320, -240), 300, (0, 2, -6)@<0, 15, 0>;
sett renderInfo, '';
sett outputTo, "mesh-make.png";
render;
