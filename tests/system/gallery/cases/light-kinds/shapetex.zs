texture s8, color, (8, 8, 8);
shape bulb, sphere, (0, 1, 0), 0.25;
lightAdd shapeTextured, {bulb}, {s8};
include '../../common/floor.inc';
