light p, point, (0, 1, 0), (0.5, 0.5, 0.5);
lightAdd far, p;
include '../../common/floor.inc';
