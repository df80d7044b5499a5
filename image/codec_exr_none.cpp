// The OpenEXR entry points of a build without OpenEXR (the 32-bit
// deliverables). The image-file module leaves EXR out of its table there, so
// EXR names fall back as unsupported; these only answer failure to anything
// that still asks.
#include "image/codecs.h"

namespace imagecodec {

int initExrTables() { return 0; }
bool isExrFile(const char*) { return false; }
bool loadExr(const char*, FloatImage&) { return false; }
bool loadExr(const char*, ExrTarget&) { return false; }
bool saveExrChannels(const char*, int32_t, int32_t, const ExrChannel*, int32_t, const int32_t*) { return false; }
bool saveExrLayers(const char*, int32_t, int32_t, const ExrLayer*, int32_t, const int32_t*) { return false; }

}  // namespace imagecodec
