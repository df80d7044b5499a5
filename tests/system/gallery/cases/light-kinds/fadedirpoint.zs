lightAdd fadeDirPoint, (0, 1, 0), (0, -1, 0), (6.2832, 6.2832, 6.2832);
include '../../common/floor.inc';
