shaderNode tg, toneMap, gamma, 2;
shaderNode tm, toneMap, reverse, tg;
sett toneMapping, ray, tm;
include '../../common/strips.inc';
