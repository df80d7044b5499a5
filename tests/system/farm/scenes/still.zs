// A still of a room with a red wall and a box, lit by a point light;
// indirect light by final gathering through the irradiance cache, filled
// by the prerender and only read by the frame (gradientsFlags 5), so the
// picture is the same on any number of threads and in tiles.
sett renderInfo, '';
meshesOptions diffuseModel, 41100;
fg rays, 24;
fg prerender, 0.25, 1, 0.05;
fg gradientsFlags, 5;
texture white, color, (0.75, 0.75, 0.75);
texture red, color, (0.75, 0.12, 0.1);
surface whiteWall, diffuse, white;
surface redWall, diffuse, red;
blend solid, default;
objectAdd rectangle, (-1, 0, -1), (2, 0, 0), (0, 0, 2), whiteWall, solid;
objectAdd rectangle, (-1, 0, 1), (2, 0, 0), (0, 2, 0), whiteWall, solid;
objectAdd rectangle, (-1, 0, -1), (0, 0, 2), (0, 2, 0), redWall, solid;
lightAdd fadePoint, (0, 1.5, -0.5), (12, 12, 12);
objectAdd rectangle, (0.15, 0.6, -0.6), (0.55, 0, 0), (0, 0, 0.55), whiteWall, solid;
objectAdd rectangle, (0.15, 0, -0.6), (0.55, 0, 0), (0, 0.6, 0), whiteWall, solid;
objectAdd rectangle, (0.15, 0, -0.6), (0, 0.6, 0), (0, 0, 0.55), whiteWall, solid;
camera perspective, (48, -36), 40, (0, 1, -3)@<>;
sett outputTo, "still.png";
render;
