shaderNode tm, toneMap, gamma, 2, 0.5;
sett toneMapping, ray, tm;
include '../../common/strips.inc';
