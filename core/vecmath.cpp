#include "core/vecmath.h"
