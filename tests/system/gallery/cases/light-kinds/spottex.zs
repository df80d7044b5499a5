texture half, color, (0.5, 0.5, 0.5);
lightAdd spotTextured, (0, 1, 0), (0, -1, 0), half, 0.1745;
include '../../common/floor.inc';
