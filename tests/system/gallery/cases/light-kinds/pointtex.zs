texture half, color, (0.5, 0.5, 0.5);
lightAdd pointTextured, (0, 1, 0), half;
include '../../common/floor.inc';
