light p, point, (0, 2, 0), (2, 2, 2);
lightAdd fade, p;
include '../../common/floor.inc';
