// Indirect light. A lamp in a shade that is open at the bottom lights the
// floor and the lower walls; the ceiling and the top of the walls get only
// the light that the room sends back. The diffuse model set before the
// surfaces are declared switches final gathering on (41100: the irradiance
// cache). Without that line the surfaces take direct light only (model 0)
// and the ceiling renders black.
meshesOptions diffuseModel, 41100;
fg rays, 256;
fg prerender, 0.0625, 2, 0.05;
texture white, color, (0.75, 0.75, 0.75);
texture red, color, (0.75, 0.12, 0.1);
texture green, color, (0.12, 0.6, 0.15);
surface whiteWall, diffuse, white;
surface redWall, diffuse, red;
surface greenWall, diffuse, green;
blend solid, default;
// Floor, ceiling, back wall, left (red) and right (green) walls.
objectAdd rectangle, (-1, 0, -1), (2, 0, 0), (0, 0, 2), whiteWall, solid;
objectAdd rectangle, (-1, 2, -1), (0, 0, 2), (2, 0, 0), whiteWall, solid;
objectAdd rectangle, (-1, 0, 1), (2, 0, 0), (0, 2, 0), whiteWall, solid;
objectAdd rectangle, (-1, 0, -1), (0, 0, 2), (0, 2, 0), redWall, solid;
objectAdd rectangle, (1, 0, -1), (0, 2, 0), (0, 0, 2), greenWall, solid;
// The shade: a 0.5 x 0.5 box from 1.5 to 1.8 high, open at the bottom,
// with the lamp inside.
objectAdd rectangle, (-0.25, 1.8, -0.25), (0.5, 0, 0), (0, 0, 0.5), whiteWall, solid;
objectAdd rectangle, (-0.25, 1.5, -0.25), (0.5, 0, 0), (0, 0.3, 0), whiteWall, solid;
objectAdd rectangle, (-0.25, 1.5, 0.25), (0, 0.3, 0), (0.5, 0, 0), whiteWall, solid;
objectAdd rectangle, (-0.25, 1.5, -0.25), (0, 0.3, 0), (0, 0, 0.5), whiteWall, solid;
objectAdd rectangle, (0.25, 1.5, -0.25), (0, 0, 0.5), (0, 0.3, 0), whiteWall, solid;
lightAdd fadePoint, (0, 1.6, 0), (12, 12, 12);
camera perspective, (128, -128), 150, (0, 1, -3.5)@<>;
sett renderInfo, '';
shaderNode display, toneMap, gamma, 2.2;
sett toneMapping, ray, display;
sett outputTo, "gi.png";
render;
