shaderNode tm, toneMap, gammaAlpha, 2, 1;
sett toneMapping, ray, tm;
include '../../common/strips.inc';
