texture one, color, (1, 1, 1);
surface inner, color, one;
blend B, default;
surface S, fresnel, inner, 0, 1, 4;
include '../../common/quad.inc';
