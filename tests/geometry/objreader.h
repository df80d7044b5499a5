// A test-side reader of the vertex and face lines of OBJ files, for running
// the mesh code over the models of Debian's assimp-testmodels package.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/vecmath.h"

namespace testutil {

inline const char* kObjModels = "/usr/share/assimp/models/OBJ/";
inline const char* kObjModelsMissing = "model missing: install the package assimp-testmodels";

// "v x y z" and "f a b c ..." lines (face corners as "i", "i/t", "i//n" or
// "i/t/n", one-based); everything else is skipped.
inline bool readObj(const std::string& path, std::vector<Vec3f>& v, std::vector<std::vector<uint64_t>>& f)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string kind;
        s >> kind;
        if (kind == "v") {
            Vec3f p{};
            s >> p.x >> p.y >> p.z;
            v.push_back(p);
        }
        else if (kind == "f") {
            std::vector<uint64_t> face;
            std::string tok;
            while (s >> tok)
                face.push_back(std::strtoull(tok.c_str(), nullptr, 10) - 1);
            f.push_back(face);
        }
    }
    return true;
}

}  // namespace testutil
