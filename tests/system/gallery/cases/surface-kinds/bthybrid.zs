texture half, color, (0.5, 0.5, 0.5);
texture one, color, (1, 1, 1);
blend B, default;
texture quarter, color, (0.25, 0.25, 0.25);
texture zero, color, (0, 0, 0);
surface top, color, one;
surface layer, color, zero;
surface S, btHybrid, quarter, top, layer;
include '../../common/quad.inc';
