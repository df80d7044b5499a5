// A checker texture: a bitmap the script draws. A bitmap texture blends
// neighbouring pixels, so a checker of 2 x 2 pixels would show squares with
// soft edges; here each square is 32 x 32 pixels (one dark square drawn,
// then copied), and the blend is one pixel wide at the squares' edges.
bitmap dark, charRgba, (32, 32);
bitmapOp dark, clear, (0.1, 0.1, 0.1, 1);
bitmap board, charRgba, (256, 256);
bitmapOp board, clear, (0.9, 0.9, 0.9, 1);
for (var j = 0; j < 4; j++)
  for (var i = 0; i < 4; i++) {
    bitmapOp board, blit, dark, (i * 64 + 32, j * 64);
    bitmapOp board, blit, dark, (i * 64, j * 64 + 32);
  };
// One copy of the 8 x 8 squares over 4 units: squares of 0.5 units.
mapping onFloor, rect, (0.25, 0, 0), (0, 0, -0.25), (-2, 0, 2);
texture checker, bitmap, onFloor, board;
surface floorS, shaded, checker;
blend solid, default;
objectAdd wall, (0, 0, 0), (0, 1, 0), floorS, solid;
lightAdd ambient, (1, 1, 1);
// Straight down at the square from (-1, 0, -1) to (1, 0, 1): 4 x 4 squares.
camera perspective, (200, -200), 400, (0, 4, 0)@<0, 90, 0>;
sett renderInfo, '';
sett outputTo, "checker.png";
render;
