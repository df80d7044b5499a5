/*
 * Reads the texts that describe a render job (frame list, region, output name) into checked
 * values, and works out which asked frames were not rendered and what name pattern a frame's
 * output gets. The parsers return false and put a readable reason in `why` when the text is
 * malformed. A frame list stays a list of ranges throughout, so the Job methods test and count
 * frames from first, last and step. Job::framePattern changes the job, so its answers depend on
 * the order in which frames arrive. Failure bits and exit statuses are process-wide atomics, and
 * the two take functions reset what they return.
 */
#include "engine/farmjob.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "image/imageio.h"

namespace farm {

namespace {
// Bits add up until takeFailures fetches and clears them in one atomic step, so a bit set by
// another thread meanwhile is kept for the next take.
std::atomic<uint32_t> gFailures{0};
std::atomic<int32_t> gLastExitStatus{0};
// -1 stands for no noted exit, which keeps a script's exit status of 0 distinguishable.
std::atomic<int32_t> gScriptExit{-1};

// A decimal integer in [0, 2^31) at `p`; advances past it.
bool readNumber(const char*& p, int32_t& out)
{
    if (*p < '0' || *p > '9') return false;
    int64_t v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the number
        // is. On failure `out` is untouched and `p` stays at the offending digit, where the
        // caller's message starts quoting.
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
    // Matches the whole text, so only a bare strerror message counts, such as the one
    // isWholeImageFile leaves when open fails; a reason with a path added would not match.
    for (int e : {ENOENT, ENOTDIR, EACCES})
        if (why == std::strerror(e)) return true;
    return false;
}
void noteScriptExit(int32_t status) { gScriptExit.store(status); }
int32_t takeScriptExit() { return gScriptExit.exchange(-1); }
void setLastExitStatus(int32_t status) { gLastExitStatus.store(status); }
int32_t lastExitStatus() { return gLastExitStatus.load(); }

// "1-10x3,20" gives {1,10,3} and {20,20,1}. A step is accepted only after a range, so "5x2" fails,
// as does a trailing comma. Order and duplicates are kept, and after a failure `out` still holds
// the items read before it.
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
        // The comma is consumed only between numbers; whatever follows the fourth is left for the
        // check below.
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

// Each run of '#' becomes the frame number, zero-padded to the run's length but never cut:
// "a.####" gives "a.0007" for 7 and "a.12345" for 12345. A negative frame counts as 0.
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

// Joins consecutive frames: 1, 2, 3 and 7 give "1-3,7". The comparison is 64-bit because last + 1
// would overflow at the largest frame.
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

std::string numberedPattern(const std::string& pattern)
{
    const size_t slash = pattern.find_last_of('/'), dot = pattern.find_last_of('.');
    // A dot counts as the extension only after the last slash: "img.png" becomes "img####.png",
    // while "v1.2/img" becomes "v1.2/img####".
    const size_t at = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : pattern.size();
    std::string out = pattern;
    out.insert(at, "####");
    return out;
}

// "a%04d.png" becomes "a####.png" and "%d" a single '#'. Only the file name is converted; a '%' in
// the folder part is copied as it is.
bool printfFramePattern(const std::string& name, std::string& pattern, bool& converted, std::string& why)
{
    const size_t slash = name.find_last_of('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    converted = false;
    pattern = name.substr(0, start);
    for (size_t i = start; i < name.size(); ++i) {
        if (name[i] != '%') {
            pattern += name[i];
            continue;
        }
        size_t j = i + 1;
        const bool zero = j < name.size() && name[j] == '0';
        if (zero) ++j;
        size_t width = 0, digits = 0;
        // At most three width digits are read; a fourth then stands where 'd' must be and the name
        // is refused, which bounds the run of '#'.
        for (; j < name.size() && name[j] >= '0' && name[j] <= '9' && digits < 3; ++j, ++digits)
            width = width * 10 + size_t(name[j] - '0');
        if (j >= name.size() || name[j] != 'd') {
            why = "'%' is not %d or %0Nd (the frame number); use a run of '#' for the frame number";
            return false;
        }
        if (digits > 0 && !zero) {
            why = "'" + name.substr(i, j + 1 - i) + "' pads the frame number with spaces; use %0" +
                  std::to_string(width) + "d or a run of '#'";
            return false;
        }
        pattern.append(std::max<size_t>(width, 1), '#');
        converted = true;
        i = j;
    }
    return true;
}

bool isWholeImageFile(const std::string& path, std::string& why)
{
    // Never blocks: a FIFO or a device is not opened for its bytes (the open
    // itself does not wait for a writer), and is no picture.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    const bool whole = imageFileIsWhole(fd, why);
    close(fd);
    return whole;
}

// Steps count from the range's own first frame: 1-10x3 wants 1, 4, 7 and 10. The remainder needs a
// step of at least 1, which parseFrameList ensures.
bool Job::wants(int32_t frame) const
{
    if (!hasFrames) return true;
    for (const FrameRange& r : frames)
        if (frame >= r.first && frame <= r.last && (frame - r.first) % r.step == 0) return true;
    return false;
}

bool Job::asksSeveralFrames() const
{
    if (!hasFrames) return false;
    // True once two ranges start differently or one range reaches a second frame. "5,5" and
    // "5-6x3" both ask for frame 5 alone.
    for (const FrameRange& r : frames)
        if (r.first != frames[0].first || int64_t(r.first) + r.step <= r.last) return true;
    return false;
}

std::string Job::framePattern(int32_t frame, bool& late)
{
    late = false;
    if (output.empty() || output.find('#') != std::string::npos) return output;
    if (hasFrames) return asksSeveralFrames() ? numberedPattern(output) : output;
    // Without a frame list, the first frame to arrive keeps the plain name and later ones are
    // numbered, so they don't overwrite it. `late` is true only on the first switch: frames 3, 4,
    // 5 give plain, numbered with `late`, numbered.
    if (plainFrame < 0) plainFrame = frame;
    if (plainFrame == frame) return output;
    late = !numberedLate;
    numberedLate = true;
    return numberedPattern(output);
}

uint64_t Job::missedFrameCount(bool& exact) const
{
    exact = true;
    if (!hasFrames) return 0;
    // The asked frames, without the ones two ranges share: ranges whose
    // spans overlap are walked together (up to a bound), the others counted.
    std::vector<FrameRange> sorted = frames;
    std::sort(sorted.begin(), sorted.end(), [](const FrameRange& a, const FrameRange& b) { return a.first < b.first; });
    auto count = [](const FrameRange& r) { return uint64_t((int64_t(r.last) - r.first) / r.step + 1); };
    uint64_t asked = 0, walked = 0;
    // The bound covers the whole call, since `walked` adds up over all groups.
    const uint64_t walkLimit = uint64_t(1) << 26;
    for (size_t i = 0; i < sorted.size();) {
        size_t j = i + 1;
        // `last` is the furthest end in the group so far, not the newest range's: 1-10, 3-4 and
        // 8-12 form one group ending at 12.
        int32_t last = sorted[i].last;
        while (j < sorted.size() && sorted[j].first <= last) last = std::max(last, sorted[j++].last);
        if (j == i + 1) {
            asked += count(sorted[i]);
        } else if (walked + uint64_t(int64_t(last) - sorted[i].first + 1) > walkLimit) {
            // Adding the ranges up counts shared frames more than once, so the result may be too
            // high and is marked inexact.
            exact = false;
            for (size_t k = i; k < j; ++k) asked += count(sorted[k]);
        } else {
            for (int64_t f = sorted[i].first; f <= last; ++f) {
                ++walked;
                for (size_t k = i; k < j; ++k)
                    if (f >= sorted[k].first && f <= sorted[k].last && (f - sorted[k].first) % sorted[k].step == 0) {
                        ++asked;
                        // A frame counts once, however many ranges ask for it.
                        break;
                    }
            }
        }
        i = j;
    }
    // A script may render frames nobody asked for; those must not reduce the missed count.
    uint64_t rendered = 0;
    for (int32_t f : scriptFrames)
        if (wants(f)) ++rendered;
    return asked > rendered ? asked - rendered : 0;
}

std::vector<int32_t> Job::missedFrames(size_t limit) const
{
    std::vector<int32_t> out;
    if (!hasFrames) return out;
    // Drops frames asked for twice while keeping the list's order: "5,3,5" with nothing rendered
    // reports 5, 3.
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
