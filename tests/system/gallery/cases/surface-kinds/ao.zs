texture half, color, (0.5, 0.5, 0.5);
texture one, color, (1, 1, 1);
blend B, default;
surface S, ambientOcclusion, half, (0.25, 0.25, 0.25), 1, 32, 32;
include '../../common/quad.inc';
