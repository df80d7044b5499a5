include '../../common/buffers-lit.inc';
