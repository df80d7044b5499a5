// Depth of field: "camera lens1, size, focal, dofDistance, dofStrength,
// axes" focuses at dofDistance (scene units along the view direction) with
// a lens of radius dofStrength (scene units). A point at depth z blurs into
// a disc of 2 x dofStrength x focal x |1 / dofDistance - 1 / z| pixels: the
// white sphere at depth 10 into 2 x 0.25 x 100 x (1 / 2.5 - 1 / 10) = 15
// pixels, while the red one at 2.5 stays sharp. Only the total image
// samplers sample the lens; the others say so and draw the pinhole picture.
texture white, color, (1, 1, 1);
texture red, color, (0.9, 0.1, 0.1);
surface whiteS, shaded, white;
surface redS, shaded, red;
blend solid, default;
objectAdd sphere, (-2.5, 0, 10), 0.2, whiteS, solid;
objectAdd sphere, (0.6, 0, 2.5), 0.2, redS, solid;
lightAdd ambient, (1, 1, 1);
sett imageSampler, totalRandom, 64;
sett renderInfo, '';
camera lens1, (96, -48), 100, 2.5, 0.25, (0, 0, 0)@<0, 0, 0>;
sett outputTo, "dof.png";
render;
