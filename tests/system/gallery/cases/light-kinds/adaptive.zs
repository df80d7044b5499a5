// The rectangle looks along edge2 x edge1 as a rectangle shape does: down here.
texture r2, color, (2.0881, 2.0881, 2.0881);
lightAdd adaptive, (-0.5, 1, -0.5), (0, 0, 1), (1, 0, 0), r2, 0.01, 1, 4;
include '../../common/floor.inc';
