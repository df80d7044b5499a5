texture one, color, (1, 1, 1);
lightAdd parallelTextured, (0, -0.5, 0.8660254), one;
include '../../common/floor.inc';
