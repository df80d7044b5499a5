shaderNode tm, toneMap, limitDr, 0.3;
sett toneMapping, ray, tm;
include '../../common/strips.inc';
