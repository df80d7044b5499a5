shaderNode tm, toneMap, gamma, 2;
sett toneMapping, ray, tm;
include '../../common/strips.inc';
