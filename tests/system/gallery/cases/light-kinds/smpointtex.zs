texture half, color, (0.5, 0.5, 0.5);
shadowMap sm, (0, 1, 0), (256, 128);
lightAdd shadowMapPointTextured, sm, half;
include '../../common/floor.inc';
