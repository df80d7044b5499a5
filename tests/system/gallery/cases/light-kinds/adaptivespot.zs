texture r2, color, (2.0881, 2.0881, 2.0881);
lightAdd adaptiveSpot, (-0.5, 1, -0.5), (1, 0, 0), (0, 0, 1), r2, 0.01, 1, 4, 1.5, 1.5, (0, -1, 0);
include '../../common/floor.inc';
