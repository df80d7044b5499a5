// An animation: a quad keyed to move from left to right over one second,
// rendered as three frames at two frames a second (times 0, 0.5 and 1).
// Frame 0 is written under the output name as given (move.png), every later
// frame with its number before the extension, five digits: move00001.png,
// move00002.png.
vertexMap qP, 3, fixedSize, 4;
vertex3d qP, 0, (-0.5, -0.5, 0); vertex3d qP, 1, (0.5, -0.5, 0);
vertex3d qP, 2, (0.5, 0.5, 0); vertex3d qP, 3, (-0.5, 0.5, 0);
mesh q; meshOp q, points, qP; meshAddPoly q, 0, {3, 2, 1, 0};
lightAdd ambient, (0.8, 0.8, 0.8);
animOb "quad", typeMesh, q;
animOb "quad", addPositionKey, 0, (-1, 0, 0);
animOb "quad", addPositionKey, 1, (1, 0, 0);
shaderNode bg, background, color, (0.2, 0.4, 0.6);
animOb "sky", typeBackground, bg;
anim setFps, 2;
camera perspective, (96, -64), 120, (0, 0, -5)@<>;
sett renderInfo, '';
sett outputTo, "move.png";
for (var f = 0; f < 3; f++) anim renderFrame, f;
