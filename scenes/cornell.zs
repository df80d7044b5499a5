// A Cornell box lit only by a luminous square under its ceiling: every wall
// and both spheres take their light through final gathering (diffuse model
// 41100: the irradiance cache with gradients over hemisphere gather rays).
// Run it from the top of the source tree: it writes cornell.png.
//
// The box spans x and z from -1 to 1 and y from 0 to 2, open towards the
// camera. The scene is Y-up, so the camera takes a negative image height.

meshesOptions diffuseModel, 41100;
// The emitter fills a small part of each hemisphere: many gather rays per
// cache record, and the cache's blur evens out what noise is left.
fg rays, 2048;
fg irradianceBlur, 2, 3;
// The cache is filled before the frame, in three prerender passes over every
// fourth pixel of every fourth row; the frame adds records only where the
// cache has none. Records made while the frame is traced show as streaks:
// rows traced before a record was made (or blended into its neighbours) do
// not see it, rows traced after do. ("fg gradientsFlags, 5" makes the frame
// only read the cache: the same picture on any number of threads, with the
// gaps filled from the nearest records.)
fg prerender, 0.0625, 3, 0.05;

texture white, color, (0.75, 0.75, 0.75);
texture red, color, (0.75, 0.12, 0.1);
texture green, color, (0.12, 0.6, 0.15);
texture glow, color, (5, 5, 5);
surface whiteWall, diffuse, white;
surface redWall, diffuse, red;
surface greenWall, diffuse, green;
surface lamp, light, glow;
blend solid, default;   // opaque: blocks the gather rays

// Floor, ceiling and back wall (white), left wall red, right wall green.
// A rectangle faces along edge2 x edge1: every wall faces into the box.
objectAdd rectangle, (-1, 0, -1), (2, 0, 0), (0, 0, 2), whiteWall, solid;
objectAdd rectangle, (-1, 2, -1), (0, 0, 2), (2, 0, 0), whiteWall, solid;
objectAdd rectangle, (-1, 0, 1), (2, 0, 0), (0, 2, 0), whiteWall, solid;
objectAdd rectangle, (-1, 0, -1), (0, 0, 2), (0, 2, 0), redWall, solid;
objectAdd rectangle, (1, 0, -1), (0, 2, 0), (0, 0, 2), greenWall, solid;

// The emitter: a square just under the ceiling, facing down.
objectAdd rectangle, (-0.5, 1.99, -0.5), (0, 0, 1), (1, 0, 0), lamp, solid;

// Two white spheres resting on the floor.
objectAdd sphere, (-0.45, 0.4, 0.35), 0.4, whiteWall, solid;
objectAdd sphere, (0.45, 0.3, -0.3), 0.3, whiteWall, solid;

camera perspective, (300, -300), 352, (0, 1, -3.5)@<>;
sett imageSampler, rotUniform, 2;   // 2 x 2 samples a pixel
sett outputTo, "cornell.png";
render;
