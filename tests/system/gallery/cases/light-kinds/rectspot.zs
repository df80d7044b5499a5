lightAdd rectangleSpot, (0, 1, 0)@<0, 90, 0>, (1, 1), (2.0881, 2.0881, 2.0881), 1.5;
include '../../common/floor.inc';
