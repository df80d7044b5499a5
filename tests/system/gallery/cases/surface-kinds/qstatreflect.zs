texture half, color, (0.5, 0.5, 0.5);
texture one, color, (1, 1, 1);
blend B, default;
background color, (0.4, 0.4, 0.4);
surface S, qStatReflect, 20, 16, 16;
include '../../common/quad.inc';
