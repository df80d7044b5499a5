shaderNode tm, toneMap, vExponential, 1;
sett toneMapping, ray, tm;
include '../../common/strips.inc';
