light p, point, (0, 1, 0), (0.5, 0.5, 0.5);
lightAdd photonMultiplier, p, 4, 2;
include '../../common/floor.inc';
