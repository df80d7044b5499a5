shaderNode tm, toneMap, desaturate, 1;
sett toneMapping, ray, tm;
include '../../common/strips.inc';
