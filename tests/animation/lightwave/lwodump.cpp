// lwodump FILE [LAYER]: what the LightWave object reader makes of a file
// (layer 0 unless given).
#include <cstdio>
#include <cstdlib>

#include "tests/animation/lightwave/lwodumptext.h"

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: lwodump FILE [LAYER]\n");
        return 2;
    }
    std::string text = lwodump::dump(argv[1], argc == 3 ? std::atoi(argv[2]) : 0);
    std::fputs(text.c_str(), stdout);
    return text.find("\nresult 1 ") != std::string::npos || text.rfind("result 1 ", 0) == 0 ? 0 : 1;
}
