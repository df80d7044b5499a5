light p, point, (0, 1, 0), (0.5, 0.5, 0.5);
lightAdd fakePhotonEmitter, p, 3;
include '../../common/floor.inc';
