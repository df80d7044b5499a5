light p, point, (0, 1, 0), (0.5, 0.5, 0.5);
lightAdd symbol, p;
include '../../common/floor.inc';
