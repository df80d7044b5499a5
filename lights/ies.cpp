/*
 * Parses the text of an IES photometric file and serves it as a texture whose value depends on
 * direction. readIesFile goes line by line up to the TILT line, then treats the rest as one stream
 * of numbers whose order alone gives them meaning. buildAngleTable turns each list of angles into
 * a curve from radians to a position of 0 to 1 across the candela grid, and iesValue looks up both
 * curves and blends the four nearest values. TextureIES builds the two curves once, when
 * constructed, and uses them at each hit.
 */
#include "lights/ies.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>
#include <string>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/textstream.h"
#include "core/vecmath.h"
#include "geometry/raycontext.h"

namespace {

constexpr size_t kMaxLine = 1024;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// A text of blanks alone gives an empty string: a runs to the end and the second loop has nothing
// left to drop.
std::string trim(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && isBlank(s[a])) ++a;
    while (b > a && isBlank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

void appendText(std::string& to, const std::string& text)
{
    std::string t = trim(text);
    if (t.empty()) return;
    for (char& c : t)
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    if (!to.empty()) to += ' ';
    to += t;
}

// Keywords by identifier 1 to 9.
const char* const kKeywords[] = {"LUMCAT", "LUMINAIRE", "MANUFAC", "LAMP", "OTHER", "MORE", "RawInfo", "NONE", "INCLUDE"};

// The match is exact and case-sensitive, and 0 means unknown. readIesFile depends on the table's
// order: identifiers 1 to 7, less one, index the texts, while 8 and 9 are the two tilt words.
int keywordId(const std::string& word)
{
    for (int i = 0; i < 9; ++i)
        if (word == kKeywords[i]) return i + 1;
    return 0;
}

// Whitespace- (or comma-) separated numbers of a text.
// A number that reads but is not finite, or not finite as a float, fails the
// read with its reason in `error`; the reason stays the one given.
struct NumberReader {
    const char* p;
    const char* end;
    std::string* error = nullptr;
    bool next(double& out, double limit = DBL_MAX)
    {
        while (p < end && (isBlank(*p) || *p == ',')) ++p;
        if (p >= end) return false;
        const char* start = p;
        while (p < end && !isBlank(*p) && *p != ',') ++p;
        // strtod needs a terminated string, but the text is bounded by end alone, so the word is
        // copied first.
        const std::string word(start, p);
        char* stop = nullptr;
        out = std::strtod(word.c_str(), &stop);
        // The whole word has to be a number. "12abc" fails here without a reason, which leaves the
        // caller's fail() to supply one.
        if (!stop || *stop != '\0') return false;
        // The negated comparison also catches NaN, which a plain "greater than" would let through.
        if (!(std::fabs(out) <= limit)) {
            if (error && error->empty()) *error = "The IES file holds the number " + word + ", out of range";
            return false;
        }
        return true;
    }
    bool nextFloat(float& out)
    {
        double d;
        if (!next(d, FLT_MAX)) return false;
        out = float(d);
        return true;
    }
    // Goes through a double, so "3.0" reads as 3 and 2.7 is cut to 2. The range is tested before
    // the cast because converting a double that does not fit an int32_t is undefined.
    bool nextInt(int32_t& out)
    {
        double d;
        if (!next(d) || d < -2147483648.0 || d > 2147483647.0) return false;
        out = int32_t(d);
        return true;
    }
    size_t left() const { return size_t(end - p); }
};

// The first reason stands: an out-of-range number reported by NumberReader is not overwritten by
// the more general message of its caller. Returns false so that callers can return it directly.
bool fail(std::string* error, const char* why)
{
    if (error && error->empty()) *error = why;
    return false;
}

// A count from the file: positive and not more than the bytes that could
// hold its numbers.
bool readCount(NumberReader& r, int32_t& n, size_t per, std::string* error)
{
    if (!r.nextInt(n)) return fail(error, "The IES file ends before its data");
    // With per = 2 each number takes at least a digit and a separator. After the count in "3 1 2
    // 3" six bytes are left, and 6 / 2 = 3 just allows it. This bounds the resize that follows by
    // the size of the text.
    if (n <= 0 || size_t(n) > r.left() / per) return fail(error, "The IES file announces a count it cannot hold");
    return true;
}

// Expects the geometry, a count, then all angles followed by all factors. It advances the reader
// it is given, so for tilt data inside the main file the lamp data starts where this stops.
bool readTilt(IESLightData& d, NumberReader& r, std::string* error)
{
    int32_t n = 0;
    if (!r.nextInt(d.tiltGeometry)) return fail(error, "The IES file's tilt data is incomplete");
    if (!readCount(r, n, 2, error)) return false;
    d.tiltAngles.resize(size_t(n));
    d.tiltFactors.resize(size_t(n));
    for (float& a : d.tiltAngles)
        if (!r.nextFloat(a)) return fail(error, "The IES file's tilt data is incomplete");
    for (float& f : d.tiltFactors)
        if (!r.nextFloat(f)) return fail(error, "The IES file's tilt data is incomplete");
    return true;
}

std::string number(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// Indents by five and pads to 15 characters before the colon, so that the values printed by
// describe() line up.
std::string label(const char* text)
{
    std::string s = "     ";
    s += text;
    while (s.size() < 15) s += ' ';
    return s + ": ";
}

}  // namespace

void IESLightData::clear() { *this = IESLightData{}; }

// Accepts only relative names without a ".." component, taking both slashes as separators on every
// platform. "sub/a.tlt" and "a..b" pass; "sub/../a.tlt", "/a.tlt" and "C:a.tlt" do not.
bool isSafeTiltName(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.find(':') != std::string::npos) return false;  // schemes and drive letters
    size_t at = 0;
    while (at <= name.size()) {
        size_t next = name.find_first_of("/\\", at);
        if (next == std::string::npos) next = name.size();
        if (name.compare(at, next - at, "..") == 0) return false;
        at = next + 1;
    }
    return true;
}

// On false, d keeps whatever was read up to the failure, so callers have to go by the result.
bool readIesFile(IESLightData& d, const char* text, size_t size, const IesTiltReader& tilt, std::string* error)
{
    d.clear();
    if (error) error->clear();
    const char* p = text;
    const char* end = text + size;
    bool first = true, yearFound = false, sawTilt = false;
    int selected = -1;
    std::string tiltText;
    int tiltMode = 0;  // 8 none, 9 in this file, else a file
    while (p < end) {
        // One line, cut at the longest length; the rest of it is skipped.
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* lineEnd = nl ? nl : end;
        std::string line(p, std::min(size_t(lineEnd - p), kMaxLine));
        p = nl ? nl + 1 : end;
        size_t s = 0;
        // Skipping a UTF-8 byte order mark matters on the first line, where it would hide the
        // IESNA keyword from the comparison below.
        if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) s = 3;
        while (s < line.size() && isBlank(line[s])) ++s;
        line.erase(0, s);
        const bool wasFirst = first;
        first = false;
        if (line.compare(0, 1, "[") == 0) {
            const size_t close = line.find(']');
            if (close == std::string::npos) continue;
            const int id = keywordId(line.substr(1, close - 1));
            // MORE has no text of its own: it leaves the selection alone, so its words continue
            // the last selected keyword. An unknown keyword is dropped.
            if (id >= 1 && id <= 7 && id != 6) selected = id - 1;
            else if (id != 6) continue;
            if (selected < 0) continue;
            appendText(d.texts[selected], line.substr(close + 1));
            continue;
        }
        if (line.compare(0, 5, "TILT=") == 0) {
            const std::string value = trim(line.substr(5));
            const int id = keywordId(value);
            tiltMode = id == 8 || id == 9 ? id : 0;
            if (!tiltMode) {
                if (!isSafeTiltName(value)) return fail(error, "The IES file names a tilt file outside its folder");
                if (!tilt || !tilt(value, tiltText)) return fail(error, "The IES file's tilt file cannot be read");
            }
            sawTilt = true;
            // p already stands behind the TILT line, which is where the number stream begins.
            break;
        }
        // Two spellings give the year: "IESNA:LM-63-1995" is read as 1995 directly, and "IESNA91"
        // as 91 + 1900 = 1991. Without either, the year becomes 1986 after the loop.
        if (wasFirst && line.compare(0, 5, "IESNA") == 0) {
            const size_t at = line.find(":LM-63-");
            if (at != std::string::npos) {
                d.specYear = std::atoi(line.c_str() + at + 7);
                yearFound = true;
            } else if (line.size() > 5 && line[5] >= '0' && line[5] <= '9') {
                d.specYear = std::atoi(line.c_str() + 5) + 1900;
                yearFound = true;
            }
            continue;
        }
        appendText(d.texts[IESLightData::RAWINFO], line);
    }
    if (!sawTilt) return fail(error, "The IES file has no TILT line");
    if (!yearFound) d.specYear = 1986;
    NumberReader r{p, end, error};
    if (tiltMode == 9 && !readTilt(d, r, error)) return false;
    if (tiltMode == 0) {
        // An external tilt file gets a reader of its own, so r stays at the lamp data of the main
        // file.
        NumberReader t{tiltText.data(), tiltText.data() + tiltText.size(), error};
        if (!readTilt(d, t, error)) return false;
    }
    float multiplier = 1.0f, ignored = 0.0f;
    int32_t nv = 0, nh = 0, units = 0;
    if (!r.nextInt(d.lampCount) || !r.nextFloat(d.lumensPerLamp) || !r.nextFloat(multiplier))
        return fail(error, "The IES file ends before its data");
    if (!readCount(r, nv, 2, error) || !readCount(r, nh, 2, error)) return false;
    // Each count may fit alone while the grid does not. Both are positive int32_t values, so their
    // product cannot overflow a 64-bit size_t.
    if (size_t(nv) * size_t(nh) > r.left() / 2) return fail(error, "The IES file announces a count it cannot hold");
    if (!r.nextInt(d.photometricType) || !r.nextInt(units)) return fail(error, "The IES file ends before its data");
    for (float& v : d.size) {
        if (!r.nextFloat(v)) return fail(error, "The IES file ends before its data");
        // Feet to metres. The sign survives the scaling, and shapeCode() needs it.
        if (units == 1) v *= 0.3048f;
    }
    // The middle number is read only to keep the stream in step.
    if (!r.nextFloat(d.ballastFactor) || !r.nextFloat(ignored) || !r.nextFloat(d.inputWatts))
        return fail(error, "The IES file ends before its data");
    d.verticalAngles.resize(size_t(nv));
    d.horizontalAngles.resize(size_t(nh));
    for (float& a : d.verticalAngles)
        if (!r.nextFloat(a)) return fail(error, "The IES file ends before its angles");
    for (float& a : d.horizontalAngles)
        if (!r.nextFloat(a)) return fail(error, "The IES file ends before its angles");
    // Vertical angles run one way (up or down) inside the range of the
    // photometric type: 0 to 180 degrees for type C, -90 to 90 for A and B
    // (-90 to 180 for a type the file does not name).
    // Anything else would stretch the table over angles no lamp has.
    {
        const bool typeC = d.photometricType == 1, typeAB = d.photometricType == 2 || d.photometricType == 3;
        const float low = typeC ? 0.0f : -90.0f, high = typeAB ? 90.0f : 180.0f;
        const auto number = [](float v) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%g", double(v));
            return std::string(buffer);
        };
        const std::vector<float>& a = d.verticalAngles;
        for (size_t i = 0; i < a.size(); ++i) {
            if (!(a[i] >= low && a[i] <= high))
                return fail(error, ("The IES file's vertical angle " + number(a[i]) + " is out of range (" +
                                    number(low) + " to " + number(high) + " degrees)").c_str());
        }
        // The two ends decide the direction and equal neighbours are allowed. In 90 45 60 0 the
        // list runs down, so 60 after 45 is refused.
        const bool down = a.size() > 1 && a.back() < a.front();
        for (size_t i = 1; i < a.size(); ++i)
            if (down ? a[i] > a[i - 1] : a[i] < a[i - 1])
                return fail(error, ("The IES file's vertical angles are out of order (" + number(a[i]) + " after " +
                                    number(a[i - 1]) + ")").c_str());
    }
    d.distribution.assign(size_t(nv) * size_t(nh), 0.0f);
    d.distributionWidth = nv;
    d.distributionHeight = nh;
    for (int32_t j = 0; j < nh; ++j)
        for (int32_t i = 0; i < nv; ++i) {
            float v;
            if (!r.nextFloat(v)) return fail(error, "The IES file ends before its candela values");
            // Both factors are finite floats, yet their product can still overflow, hence the test
            // below. The ballast factor is stored but not multiplied in.
            const float scaled = v * multiplier / kFourPi;
            if (!std::isfinite(scaled))
                return fail(error, "The IES file's candela values times its multiplier are out of range");
            // One row per horizontal angle, nv values wide, matching the order in the file where
            // the vertical angle changes fastest.
            d.distribution[size_t(j) * size_t(nv) + size_t(i)] = scaled;
        }
    return true;
}

// A negative size marks a curved extent, and the signs together pick the shape. (-0.2, 0, 0) gives
// 3, a circle; with height 0.5 it becomes 5, a vertical cylinder, and with height -0.2 it becomes
// 4, a sphere. The order of the tests counts: three zeros would also pass the rectangle test.
int32_t IESLightData::shapeCode() const
{
    const float w = size[0], l = size[1], h = size[2];
    if (w == 0 && l == 0 && h == 0) return 1;
    if (w >= 0 && l >= 0 && h >= 0) return 2;
    if (w < 0 && l == 0) return h == 0 ? 3 : (h > 0 ? 5 : 4);
    if (w == 0 && l >= 0 && h < 0) return 6;
    if (w >= 0 && l == 0 && h < 0) return 7;
    if (w < 0 && l >= 0 && h >= 0) return 8;
    if (w >= 0 && l < 0 && h >= 0) return 9;
    if (w < 0 && l >= 0 && h < 0) return 10;
    if (w >= 0 && l < 0 && h < 0) return 11;
    return 0;
}

const char* IESLightData::shapeName(int32_t code)
{
    static const char* const names[] = {"unknown",
                                        "point",
                                        "rectangle",
                                        "circle",
                                        "sphere",
                                        "verticalCylinder",
                                        "horizontalCylinderAlongWidth",
                                        "horizontalCylinderAlongLength",
                                        "ellipseAlongWidth",
                                        "ellipseAlongLength",
                                        "ellipsoidAlongWidth",
                                        "ellipsoidAlongLength"};
    return code >= 0 && code <= 11 ? names[code] : nullptr;
}

// Writes the absolute sizes, largest first, and returns how many dimensions the emitter has. The
// flags can lower the returned number, but they do not change sizes.
int32_t IESLightData::emitterDimension(uint32_t flags, float sizes[3]) const
{
    int order[3] = {0, 1, 2};
    float a[3] = {std::fabs(size[0]), std::fabs(size[1]), std::fabs(size[2])};
    std::stable_sort(order, order + 3, [&a](int x, int y) { return a[x] > a[y]; });
    for (int k = 0; k < 3; ++k) sizes[k] = a[order[k]];
    int32_t dim = 0;
    while (dim < 3 && sizes[dim] > 0.0f) ++dim;
    const int32_t code = shapeCode();
    // Round shapes may state fewer sizes than they have dimensions. A circle of (-0.2, 0, 0)
    // counts one non-zero size, is raised to 2 here, and the loop below copies 0.2 into the second
    // size.
    if (code == 3) dim = 2;
    else if ((code >= 4 && code <= 7) || code == 10 || code == 11) dim = 3;
    if (sizes[0] == 0.0f) dim = 0;
    for (int32_t k = 1; k < dim; ++k)
        if (sizes[k] == 0.0f) sizes[k] = sizes[k - 1];
    return std::min(dim, 3 - int32_t(flags & IES_CLIP_DIM_MASK));
}

bool IESLightData::describe(PGTextStream& out) const
{
    // A distribution filled by readIesFile implies positive counts, so both angle lists have the
    // element that front() and back() need.
    if (distribution.empty()) return false;
    const std::vector<float>* lists[2] = {&verticalAngles, &horizontalAngles};
    for (int k = 0; k < 2; ++k) {
        const std::vector<float>& a = *lists[k];
        CurveTable t;
        buildAngleTable(t, a, 0.0f, false);
        std::string line = label(k == 0 ? "H range" : "V range") + "(" + number(a.front()) + "-" +
                           number(a.back()) + ")/" + std::to_string(a.size()) + " ";
        if (t.size() <= 2) line += "linear";
        else line += "nonlinear (" + std::to_string(t.size() - 1) + (k == 0 ? " ranges)" : " ranges )");
        out.print(line.c_str()).endl(1);
    }
    const char* gonio = photometricType == 1 ? "C" : photometricType == 2 ? "B" : photometricType == 3 ? "A" : "";
    out.print((label("GonioType") + gonio).c_str()).endl(1);
    float sizes[3];
    const char* name = shapeName(shapeCode());
    out.print((label("Shape") + (name ? name : "") + " (" + std::to_string(emitterDimension(0, sizes)) + "D)").c_str())
        .endl(1);
    out.print((label("Size") + "(" + number(size[0]) + "," + number(size[1]) + "," + number(size[2]) + ") [m]").c_str())
        .endl(1);
    static const char* const names[TEXT_COUNT] = {"LUMCAT", "LUMINAIRE", "MANUFAC", "LAMP", "OTHER", "MORE", "RawInfo"};
    for (int i = 0; i < TEXT_COUNT; ++i)
        if (!texts[i].empty()) out.print((label(names[i]) + texts[i]).c_str()).endl(1);
    out.print((label("Lamps") + std::to_string(lampCount) + "x" + number(lumensPerLamp) + " [W]").c_str()).endl(1);
    out.print((label("SpecVers") + std::to_string(specYear)).c_str()).endl(1);
    return true;
}

// Writes pairs of angle in radians and position in the list, where 0 is the first entry and 1 the
// last. If mirrorLimit exceeds the last angle, the list is repeated up to it, every second time
// backwards. Angles 0, 45, 90 with a limit of 360 make 4 periods and 9 pairs, with positions 0,
// 0.5, 1, 0.5, 0 up to 180 degrees and the same again up to 360.
bool buildAngleTable(CurveTable& table, const std::vector<float>& angles, float mirrorLimit, bool horizontal)
{
    const float toRad = kPi / 180.0f;
    const size_t n = angles.size();
    // Rounding keeps the number of periods whole: a last angle of 90.01 would otherwise give 360 /
    // 90.01 = 3.9996, cut to 3.
    const float b = n > 0 ? std::round(angles.back()) : 0.0f;
    std::vector<float> pairs;
    if (n < 2 || b < 2.0f) {
        // Too few angles to span anything: one value everywhere.
        pairs = {0.0f, 0.0f, std::max(mirrorLimit, 1.0f) * toRad, 0.0f};
    } else {
        const size_t periods = std::max<size_t>(1, size_t(mirrorLimit / b));
        const size_t count = (n - 1) * periods + 1;
        pairs.reserve(2 * count);
        for (size_t k = 0; k < count; ++k) {
            const size_t q = k / (n - 1), r = k % (n - 1);
            float angle, position;
            if (q % 2 == 0) {
                angle = b * float(q) + angles[r];
                position = float(r) / float(n - 1);
            } else {
                // An odd period walks the list from its end, so it meets its neighbours at the
                // same position and the curve has no jump there.
                const size_t rr = (n - 1) - r;
                angle = b * float(q + 1) - angles[rr];
                position = float(rr) / float(n - 1);
            }
            pairs.push_back(angle * toRad);
            pairs.push_back(position);
        }
    }
    CurveSource source;
    source.pairs = pairs.data();
    if (!table.buildFromSamples(pairs.size() / 2, source)) return false;
    // The pairs start at 0, while iesValue looks up azimuths from -pi to pi.
    if (horizontal) return table.rotatePeriodic(0.0f, 3.14159265f, -2.0f * 3.14159265f);
    return true;
}

// Expects a unit direction. The polar angle is measured from +y, the azimuth from +z towards +x.
// With five columns, a vertical position of 0.625 gives x = 2.5, so columns 2 and 3 count half
// each.
float iesValue(const IESLightData& d, const CurveTable& vertical, const CurveTable& horizontal, const Vec3f& dir)
{
    if (d.distribution.empty()) return 0.0f;
    // Rounding can push the y of a unit vector slightly past 1, where acos would return NaN.
    const float polar = dir.y >= 1.0f ? 0.0f : (dir.y <= -1.0f ? 3.14159265f : std::acos(dir.y));
    const float azimuth = std::atan2(dir.x, dir.z);
    const float x = float(d.distributionWidth - 1) * std::min(std::max(vertical.evaluate(polar), 0.0f), 1.0f);
    const float y = float(d.distributionHeight - 1) * std::min(std::max(horizontal.evaluate(azimuth), 0.0f), 1.0f);
    // At the last row or column both neighbours become the same entry, which keeps the reads
    // inside the grid.
    const int32_t x0 = std::min(int32_t(x), d.distributionWidth - 1), y0 = std::min(int32_t(y), d.distributionHeight - 1);
    const int32_t x1 = std::min(x0 + 1, d.distributionWidth - 1), y1 = std::min(y0 + 1, d.distributionHeight - 1);
    const float fx = x - float(x0), fy = y - float(y0);
    const float top = d.candela(x0, y0) * (1 - fx) + d.candela(x1, y0) * fx;
    const float bottom = d.candela(x0, y1) * (1 - fx) + d.candela(x1, y1) * fx;
    return top * (1 - fy) + bottom * fy;
}

// The two flags work in opposite senses: IES_LOOP_H turns on mirroring of the vertical angles up
// to 180 degrees, while IES_LOOP_V turns off mirroring of the horizontal ones up to 360.
TextureIES::TextureIES(const IESLightData& data, uint32_t flags) : data_(data)
{
    valid_ = buildAngleTable(vertical_, data.verticalAngles, (flags & IES_LOOP_H) ? 180.0f : 0.0f, false) &&
             buildAngleTable(horizontal_, data.horizontalAngles, (flags & IES_LOOP_V) ? 0.0f : 360.0f, true);
}

// The flag decides whether the ray direction is used as it is or reversed. If either table failed
// to build, the result is black with alpha 1.
void TextureIES::evaluateAtHit(Rgba& out, RayContext& rc)
{
    const Vec3f d = (rc.flags & 0x1000) ? rc.direction : -rc.direction;
    const float v = valid_ ? iesValue(data_, vertical_, horizontal_, d) : 0.0f;
    out = Rgba{v, v, v, 1.0f};
}

// There is no direction here to look up, so the mean stands in for the distribution.
void TextureIES::evaluate(Rgba& out, const Vec3f&)
{
    const float v = meanValue();
    out = Rgba{v, v, v, 1.0f};
}

uint32_t TextureIES::textureFlags() { return TF_EMISSION_DIRECTION; }

// Spreads the lamps' total lumens evenly over the sphere without reading the candela grid: one
// lamp of 1000 lumens gives 1000 / (4 pi), about 79.6.
float TextureIES::meanValue() { return float(data_.lampCount) * data_.lumensPerLamp / kFourPi; }
