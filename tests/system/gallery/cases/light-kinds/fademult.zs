light p, point, (0, 2, 0), (2, 2, 2);
lightAdd fade, p, 2;
include '../../common/floor.inc';
