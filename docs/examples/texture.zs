// Texture mapping: an 8 x 8 picture (quarters.ppm: red top-left quarter,
// white bottom-right, blue the other two) on a floor. The rect mapping
// `mapping m, rect, dx, dy, pos;` gives a point p the picture coordinates
// u = dx . (p - pos) and v = dy . (p - pos); the picture spans u and v
// from 0 to 1 (u to the right, v down the picture) and repeats beyond.
// So dx = (0.5, 0, 0) stretches one copy over 2 units of +X, and
// dy = (0, 0, -0.5) runs its rows towards -Z (towards the camera).
bitmap pic, load, "quarters.ppm";
mapping onFloor, rect, (0.5, 0, 0), (0, 0, -0.5), (-1, 0, 1);
texture picture, bitmap, onFloor, pic;
surface floorS, shaded, picture;
blend solid, default;
objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;
lightAdd ambient, (1, 1, 1);
// Looking straight down at the square from (-1, 0, -1) to (1, 0, 1); +X
// right, +Z up the picture.
camera perspective, (200, -200), 400, (0, 4, 0)@<0, 90, 0>;
sett renderInfo, '';
sett outputTo, "texture.png";
render;
