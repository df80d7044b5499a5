// Axes: a Y-up scene. Red marks +X, green +Y (up), blue +Z (away from the
// camera). The camera's image height is negative, which puts world +Y up
// the picture; it stands back along -Z and turns by <heading, pitch, bank>
// in degrees: heading 20 turns it right, pitch 15 tilts it down.
texture grey, color, (0.7, 0.7, 0.7);
texture red, color, (0.9, 0.1, 0.1);
texture green, color, (0.1, 0.8, 0.1);
texture blue, color, (0.1, 0.2, 0.9);
surface greyS, shaded, grey;
surface redS, shaded, red;
surface greenS, shaded, green;
surface blueS, shaded, blue;
blend solid, default;

objectAdd sphere, (0, 0, 0), 0.3, greyS, solid;
objectAdd sphere, (1.5, 0, 0), 0.3, redS, solid;
objectAdd sphere, (0, 1.5, 0), 0.3, greenS, solid;
objectAdd sphere, (0, 0, 1.5), 0.3, blueS, solid;
// The floor y = -0.3 faces up (+Y).
objectAdd wall, (0, -0.3, 0), (0, 1, 0), greyS, solid;

lightAdd point, (-3, 5, -4), (0.8, 0.8, 0.8);
lightAdd ambient, (0.2, 0.2, 0.2);

// 320 x 240 pixels, focal length 300 pixels: 1 unit at distance 300/320
// fills the width. Eye at (-2, 2, -5).
camera perspective, (320, -240), 300, (-2, 2, -5)@<20, 15, 0>;
sett renderInfo, '';
sett outputTo, "axes.png";
render;
