lightAdd dirPoint, (0, 1, 0), (0, -1, 0), (0.5, 0.5, 0.5);
include '../../common/floor.inc';
