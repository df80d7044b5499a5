texture r2, color, (2.0881, 2.0881, 2.0881);
lightAdd rectangleTextured, (0, 1, 0)@<0, 90, 0>, (1, 1), r2;
include '../../common/floor.inc';
