shaderNode tm, toneMap, vLimitDr, 0.3;
sett toneMapping, ray, tm;
include '../../common/strips.inc';
