// A Cornell box: five diffuse walls, two boxes and a shaded point light under
// the ceiling. Direct light comes from the light (with shadows), indirect
// light through final gathering (diffuse model 41100: the irradiance cache
// with gradients over hemisphere gather rays).
// It writes cornell.hdr in the current folder.
//
// The box spans x and z from -1 to 1 and y from 0 to 2, open towards the
// camera. The scene is Y-up, so the camera takes a negative image height.

meshesOptions diffuseModel, 41100;
// The bright patch of ceiling above the light fills a small part of each
// hemisphere: many gather rays per cache record, and the cache's blur evens
// out what noise is left.
fg rays, 2048;
fg irradianceBlur, 2, 3;
// Records at 0.07 instead of 0.1 of the gather distance: on dim faces (the
// short box's front) the default records read up to 3 % too bright; this
// keeps every part within 2 % of brute-force gathering, in twice the time.
fg gradients, 0, 0.07;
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
surface whiteWall, diffuse, white;
surface redWall, diffuse, red;
surface greenWall, diffuse, green;
blend solid, default;   // opaque: blocks the gather rays

// Floor, ceiling and back wall (white), left wall red, right wall green.
// A rectangle faces along edge2 x edge1: every wall faces into the box.
objectAdd rectangle, (-1, 0, -1), (2, 0, 0), (0, 0, 2), whiteWall, solid;
objectAdd rectangle, (-1, 2, -1), (0, 0, 2), (2, 0, 0), whiteWall, solid;
objectAdd rectangle, (-1, 0, 1), (2, 0, 0), (0, 2, 0), whiteWall, solid;
objectAdd rectangle, (-1, 0, -1), (0, 0, 2), (0, 2, 0), redWall, solid;
objectAdd rectangle, (1, 0, -1), (0, 2, 0), (0, 0, 2), greenWall, solid;

// The light: a shaded point light under the ceiling, falling off with
// the square of the distance. It lights the box directly (with shadows);
// everything else comes through final gathering.
lightAdd fadePoint, (0, 1.5, -0.8), (3, 3, 3);

// A tall box at the back left and a short one at the front right, each of
// five rectangles facing out (their bottoms rest on the floor).
objectAdd rectangle, (-0.7, 1.2, 0.05), (0.55, 0, 0), (0, 0, 0.55), whiteWall, solid;
objectAdd rectangle, (-0.7, 0, 0.05), (0.55, 0, 0), (0, 1.2, 0), whiteWall, solid;
objectAdd rectangle, (-0.7, 0, 0.6), (0, 1.2, 0), (0.55, 0, 0), whiteWall, solid;
objectAdd rectangle, (-0.7, 0, 0.05), (0, 1.2, 0), (0, 0, 0.55), whiteWall, solid;
objectAdd rectangle, (-0.15, 0, 0.05), (0, 0, 0.55), (0, 1.2, 0), whiteWall, solid;
objectAdd rectangle, (0.15, 0.6, -0.6), (0.55, 0, 0), (0, 0, 0.55), whiteWall, solid;
objectAdd rectangle, (0.15, 0, -0.6), (0.55, 0, 0), (0, 0.6, 0), whiteWall, solid;
objectAdd rectangle, (0.15, 0, -0.05), (0, 0.6, 0), (0.55, 0, 0), whiteWall, solid;
objectAdd rectangle, (0.15, 0, -0.6), (0, 0.6, 0), (0, 0, 0.55), whiteWall, solid;
objectAdd rectangle, (0.7, 0, -0.6), (0, 0, 0.55), (0, 0.6, 0), whiteWall, solid;

camera perspective, (300, -300), 352, (0, 1, -3.5)@<>;
sett imageSampler, rotUniform, 2;   // 2 x 2 samples a pixel
sett outputTo, "cornell.hdr";
render;
