shaderNode tm, toneMap, exponential, 1;
sett toneMapping, ray, tm;
include '../../common/strips.inc';
