texture l7, color, (7.278, 7.278, 7.278);
lightAdd linear, (0, 1, 0), (0.5, 0, 0), l7;
include '../../common/floor.inc';
