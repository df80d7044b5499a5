texture s8, color, (8, 8, 8);
surface glowS, light, s8;
blend glowB, default;
shape bulb, sphere, (0, 1, 0), 0.25;
lightAdd shapeSurfaced, {bulb}, {glowS}, {glowB};
include '../../common/floor.inc';
