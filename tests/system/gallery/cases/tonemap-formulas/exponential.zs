shaderNode tm, toneMap, exponential, 2;
sett toneMapping, ray, tm;
include '../../common/strips.inc';
