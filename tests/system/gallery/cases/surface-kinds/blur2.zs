texture half, color, (0.5, 0.5, 0.5);
texture one, color, (1, 1, 1);
blend B, default;
background color, (0.4, 0.4, 0.4);
surface inner, metalic;
surface S, blur2, inner, 0.3, 0;
include '../../common/quad.inc';
