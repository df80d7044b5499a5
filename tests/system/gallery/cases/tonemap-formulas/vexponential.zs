shaderNode tm, toneMap, vExponential, 2;
sett toneMapping, ray, tm;
include '../../common/strips.inc';
