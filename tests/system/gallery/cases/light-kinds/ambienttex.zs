texture half, color, (0.5, 0.5, 0.5);
lightAdd ambientTextured, half;
include '../../common/floor.inc';
