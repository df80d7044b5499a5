light p, point, (0, 1, 0), (0.5, 0.5, 0.5);
lightAdd shadowCache, p, 1000, 0.01;
include '../../common/floor.inc';
