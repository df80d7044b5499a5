texture fp, color, (6.2832, 6.2832, 6.2832);
lightAdd fadePointTextured, (0, 1, 0), fp;
include '../../common/floor.inc';
