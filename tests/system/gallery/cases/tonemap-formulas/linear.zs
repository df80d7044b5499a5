shaderNode tm, toneMap, linear;
sett toneMapping, ray, tm;
include '../../common/strips.inc';
