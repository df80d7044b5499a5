// Data sources.
//
// Hosek-Wilkie: L. Hosek and A. Wilkie, "An Analytic Model for Full Spectral
// Sky-Dome Radiance", ACM Transactions on Graphics 31(4), 2012, and "Adding a
// Solar-Radiance Function to the Hosek-Wilkie Skylight Model", IEEE Computer
// Graphics and Applications 33(3), 2013; the data sets of the authors' reference
// implementation, version 1.4a, in the files ArHosekXYZ.dat, ArHosekSpectrum.dat,
// ArHosekSolar.dat and ArHosekLimb.dat of the resource volume (resources/README.md
// gives their layout). Those data are distributed under this notice:
//
//   This source is published under the following 3-clause BSD license.
//
//   Copyright (c) 2012 - 2013, Lukas Hosek and Alexander Wilkie
//   All rights reserved.
//
//   Redistribution and use in source and binary forms, with or without
//   modification, are permitted provided that the following conditions are met:
//
//       * Redistributions of source code must retain the above copyright
//         notice, this list of conditions and the following disclaimer.
//       * Redistributions in binary form must reproduce the above copyright
//         notice, this list of conditions and the following disclaimer in the
//         documentation and/or other materials provided with the distribution.
//       * None of the names of the contributors may be used to endorse or promote
//         products derived from this software without specific prior written
//         permission.
//
//   THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS "AS IS" AND
//   ANY EXPRESS OR IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE IMPLIED
//   WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE ARE
//   DISCLAIMED. IN NO EVENT SHALL THE COPYRIGHT HOLDERS BE LIABLE FOR ANY
//   DIRECT, INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR CONSEQUENTIAL DAMAGES
//   (INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF SUBSTITUTE GOODS OR SERVICES;
//   LOSS OF USE, DATA, OR PROFITS; OR BUSINESS INTERRUPTION) HOWEVER CAUSED AND
//   ON ANY THEORY OF LIABILITY, WHETHER IN CONTRACT, STRICT LIABILITY, OR TORT
//   (INCLUDING NEGLIGENCE OR OTHERWISE) ARISING IN ANY WAY OUT OF THE USE OF THIS
//   SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.
//
// Preetham: A. J. Preetham, P. Shirley, B. Smits, "A Practical Analytic Model
// for Daylight", SIGGRAPH 99 Proceedings, 91-100 (1999). RiSun.dat holds the
// atmosphere tables of the paper's sample code (B. Smits, 1999, after
// J. McCartney, "Optics of the Atmosphere", 1976). The spectral-sun tables below
// are those of the same sample code, which takes them from M. Iqbal, "An
// Introduction to Solar Radiation" (Academic Press, 1983).
#include "lights/skies_data.h"

#include <cstdio>
#include <cstring>

#include "core/cextfs.h"
#include "core/textstream.h"

SkyDataIO::SkyDataIO(const char* dir, PGTextStream* out)
    : directory(dir ? dir : kSkyDataDirectory), log(out), stream(nullptr), current{}, reported(false) {}

SkyDataIO::~SkyDataIO() { close(); }

void SkyDataIO::report(const char* what)
{
    if (reported) return;
    reported = true;
    char line[700];
    std::snprintf(line, sizeof line, "**! Sky data file '%s' %s", current, what);
    if (log) {
        log->write(line);
        log->endLine(1);
    } else {
        std::fprintf(stderr, "%s\n", line);
    }
}

bool SkyDataIO::open(const char* name)
{
    close();
    std::snprintf(current, sizeof current, "%s%s", directory, name);
    reported = false;
    stream = cextOpen(current, "rb");
    if (!stream) report("is missing; its part of the sky stays black");
    return stream != nullptr;
}

void SkyDataIO::close()
{
    if (stream) cextClose(stream);
    stream = nullptr;
}

bool SkyDataIO::transferFloats(std::vector<float>& table, size_t count)
{
    table.assign(count, 0.0f);
    if (!stream) return false;
    std::vector<unsigned char> bytes(count * 4);
    size_t got = 0;
    while (got < bytes.size()) {
        const size_t n = cextRead(bytes.data() + got, 1, bytes.size() - got, stream);
        if (n == 0) break;
        got += n;
    }
    const size_t whole = got / 4;
    for (size_t i = 0; i < whole; ++i) {
        const unsigned char* b = bytes.data() + 4 * i;
        const uint32_t w = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
        std::memcpy(&table[i], &w, 4);
    }
    if (whole < count) {
        // A short table would leave a model half built: use none of it.
        table.assign(count, 0.0f);
        report("is short; its part of the sky stays black");
        return false;
    }
    return true;
}

bool SkyDataIO::loadHosek()
{
    bool whole = true;
    const struct {
        const char* name;
        std::vector<float>* table;
        size_t count;
    } files[] = {{"ArHosekXYZ.dat", &xyz, kHosekXyzFloats},
                 {"ArHosekSpectrum.dat", &spectrum, kHosekSpectrumFloats},
                 {"ArHosekSolar.dat", &solarData, kHosekSolarFloats},
                 {"ArHosekLimb.dat", &limbData, kHosekLimbFloats}};
    for (const auto& f : files) {
        open(f.name);
        whole = transferFloats(*f.table, f.count) && whole;
    }
    close();
    return whole;
}

bool SkyDataIO::loadSun()
{
    open("RiSun.dat");
    const bool whole = transferFloats(sun, kRiSunFloats);
    close();
    return whole;
}

void SkyDataIO::freeSun() { std::vector<float>().swap(sun); }

// ---------------------------------------------------------------- spectral sun

namespace {

const float kOzoneWavelengths[64] = {
    300, 305, 310, 315, 320, 325, 330, 335, 340, 345, 350, 355, 445, 450, 455, 460,
    465, 470, 475, 480, 485, 490, 495, 500, 505, 510, 515, 520, 525, 530, 535, 540,
    545, 550, 555, 560, 565, 570, 575, 580, 585, 590, 595, 600, 605, 610, 620, 630,
    640, 650, 660, 670, 680, 690, 700, 710, 720, 730, 740, 750, 760, 770, 780, 790};
const float kOzoneValues[64] = {
    10.0f, 4.8f,   2.7f,   1.35f,  .8f,    .380f,  .160f,  .075f,  .04f,   .019f,  .007f,
    .0f,   .003f,  .003f,  .004f,  .006f,  .008f,  .009f,  .012f,  .014f,  .017f,  .021f,
    .025f, .03f,   .035f,  .04f,   .045f,  .048f,  .057f,  .063f,  .07f,   .075f,  .08f,
    .085f, .095f,  .103f,  .110f,  .12f,   .122f,  .12f,   .118f,  .115f,  .12f,   .125f,
    .130f, .12f,   .105f,  .09f,   .079f,  .067f,  .057f,  .048f,  .036f,  .028f,  .023f,
    .018f, .014f,  .011f,  .010f,  .009f,  .007f,  .004f,  .0f,    .0f};

const float kGasWavelengths[4] = {759, 760, 770, 771};
const float kGasValues[4] = {0, 3.0f, 0.210f, 0};

const float kWaterWavelengths[13] = {689, 690, 700, 710, 720, 730, 740, 750, 760, 770, 780, 790, 800};
const float kWaterValues[13] = {0,        0.160e-1f, 0.240e-1f, 0.125e-1f, 0.100e+1f, 0.870f,    0.610e-1f,
                                0.100e-2f, 0.100e-4f, 0.100e-4f, 0.600e-3f, 0.175e-1f, 0.360e-1f};

}  // namespace

const SkySunTable kSunOzoneAbsorption = {kOzoneWavelengths, kOzoneValues, 64};
const SkySunTable kSunMixedGasAbsorption = {kGasWavelengths, kGasValues, 4};
const SkySunTable kSunWaterAbsorption = {kWaterWavelengths, kWaterValues, 13};

const float kSunSolarSpectrum[38] = {
    165.5f, 162.3f, 211.2f, 258.8f, 258.2f, 242.3f, 267.6f, 296.6f, 305.4f, 300.6f,
    306.6f, 288.3f, 287.1f, 278.2f, 271.0f, 272.3f, 263.6f, 255.0f, 250.6f, 253.1f,
    253.5f, 251.3f, 246.3f, 241.7f, 236.8f, 232.1f, 228.2f, 223.4f, 219.7f, 215.3f,
    211.0f, 207.3f, 202.4f, 198.7f, 194.3f, 190.7f, 186.3f, 182.6f};
