shaderNode tm, toneMap, vGamma, 2;
sett toneMapping, ray, tm;
include '../../common/strips.inc';
