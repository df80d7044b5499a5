texture half, color, (0.5, 0.5, 0.5);
texture one, color, (1, 1, 1);
blend B, default;
bitmap ramp, charRgba, (16, 4);
bitmapOp ramp, clear, (0.5, 0.5, 0.5, 1);
surface S, reflectMap, one, ramp;
include '../../common/quad.inc';
