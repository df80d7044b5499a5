#include "engine/farmjob.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace farm {

namespace {
std::atomic<uint32_t> gFailures{0};
std::atomic<int32_t> gLastExitStatus{0};
std::atomic<int32_t> gScriptExit{-1};

// A decimal integer in [0, 2^31) at `p`; advances past it.
bool readNumber(const char*& p, int32_t& out)
{
    if (*p < '0' || *p > '9') return false;
    int64_t v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p - '0');
        if (v > 2147483647) return false;
        ++p;
    }
    out = int32_t(v);
    return true;
}
}  // namespace

void noteFailure(uint32_t kind) { gFailures.fetch_or(kind); }
uint32_t takeFailures() { return gFailures.exchange(0); }
bool isMissingFileReason(const std::string& why)
{
    for (int e : {ENOENT, ENOTDIR, EACCES})
        if (why == std::strerror(e)) return true;
    return false;
}
void noteScriptExit(int32_t status) { gScriptExit.store(status); }
int32_t takeScriptExit() { return gScriptExit.exchange(-1); }
void setLastExitStatus(int32_t status) { gLastExitStatus.store(status); }
int32_t lastExitStatus() { return gLastExitStatus.load(); }

bool parseFrameList(const std::string& text, std::vector<FrameRange>& out, std::string& why)
{
    out.clear();
    const char* p = text.c_str();
    if (!*p) {
        why = "the list is empty";
        return false;
    }
    // Each item is kept as a range: a list never grows beyond its text.
    for (;;) {
        FrameRange r{0, 0, 1};
        if (!readNumber(p, r.first)) {
            why = "a frame number (0 or more) was expected at '" + std::string(p) + "'";
            return false;
        }
        r.last = r.first;
        if (*p == '-') {
            ++p;
            if (!readNumber(p, r.last)) {
                why = "a last frame was expected at '" + std::string(p) + "'";
                return false;
            }
            if (r.last < r.first) {
                why = "the range " + std::to_string(r.first) + "-" + std::to_string(r.last) + " runs backwards";
                return false;
            }
            if (*p == 'x') {
                ++p;
                if (!readNumber(p, r.step) || r.step < 1) {
                    why = "a step of 1 or more was expected at '" + std::string(p) + "'";
                    return false;
                }
            }
        }
        out.push_back(r);
        if (!*p) return true;
        if (*p != ',') {
            why = "unexpected '" + std::string(p) + "'";
            return false;
        }
        ++p;
    }
}

bool parseRegion(const std::string& text, int32_t out[4], std::string& why)
{
    const char* p = text.c_str();
    for (int i = 0; i < 4; ++i) {
        if (!readNumber(p, out[i])) {
            why = "four numbers x0,y0,x1,y1 (0 or more) were expected";
            return false;
        }
        if (i < 3 && *p++ != ',') {
            why = "four numbers x0,y0,x1,y1 separated by commas were expected";
            return false;
        }
    }
    if (*p) {
        why = "unexpected '" + std::string(p) + "' after the fourth number";
        return false;
    }
    if (out[0] >= out[2] || out[1] >= out[3]) {
        why = "the region is empty (x1 must exceed x0 and y1 y0; x1 and y1 are exclusive)";
        return false;
    }
    return true;
}

std::string expandFramePattern(const std::string& pattern, int32_t frame)
{
    std::string out;
    const std::string digits = std::to_string(frame < 0 ? 0 : frame);
    for (size_t i = 0; i < pattern.size();) {
        if (pattern[i] != '#') {
            out += pattern[i++];
            continue;
        }
        size_t n = 0;
        while (i < pattern.size() && pattern[i] == '#') ++i, ++n;
        if (digits.size() < n) out.append(n - digits.size(), '0');
        out += digits;
    }
    return out;
}

std::string describeFrames(const std::set<int32_t>& frames)
{
    std::string out;
    for (auto it = frames.begin(); it != frames.end();) {
        const int32_t first = *it;
        int32_t last = first;
        ++it;
        while (it != frames.end() && int64_t(*it) == int64_t(last) + 1) last = *it++;
        if (!out.empty()) out += ",";
        out += std::to_string(first);
        if (last != first) out += "-" + std::to_string(last);
    }
    return out.empty() ? "none" : out;
}

bool Job::wants(int32_t frame) const
{
    if (!hasFrames) return true;
    for (const FrameRange& r : frames)
        if (frame >= r.first && frame <= r.last && (frame - r.first) % r.step == 0) return true;
    return false;
}

std::vector<int32_t> Job::missedFrames(size_t limit) const
{
    std::vector<int32_t> out;
    if (!hasFrames) return out;
    std::set<int32_t> seen;
    for (const FrameRange& r : frames) {
        // Only the frames the script did render can be missing from those
        // asked below them; beyond the last one each asked frame is missed,
        // and the report stops at `limit`.
        for (int64_t f = r.first; f <= r.last && out.size() < limit; f += r.step) {
            const int32_t n = int32_t(f);
            if (!scriptFrames.count(n) && seen.insert(n).second) out.push_back(n);
        }
    }
    return out;
}

}  // namespace farm
