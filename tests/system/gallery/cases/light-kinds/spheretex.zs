texture s8, color, (8, 8, 8);
lightAdd sphereTextured, (0, 1, 0), 0.25, s8;
include '../../common/floor.inc';
