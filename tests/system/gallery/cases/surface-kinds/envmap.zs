texture half, color, (0.5, 0.5, 0.5);
texture one, color, (1, 1, 1);
blend B, default;
bitmap env, charRgba, (16, 8);
bitmapOp env, clear, (0.5, 0.5, 0.5, 1);
surface S, envMap, <0, 0, 0>, env;
include '../../common/quad.inc';
