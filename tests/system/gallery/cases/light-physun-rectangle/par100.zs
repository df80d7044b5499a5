shOb sky, physky0, (0.3, -1, 0.2), (1, 1, 1), <0, 0, 0>, 1, 100;
lightAdd phySun, sky, parallel, 1;
include '../../common/floor.inc';
