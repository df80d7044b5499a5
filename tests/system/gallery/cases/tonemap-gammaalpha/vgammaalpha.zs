shaderNode tm, toneMap, vGammaAlpha, 2, 1;
sett toneMapping, ray, tm;
include '../../common/strips.inc';
