// What a render manager asks of one launcher run: which frames of the ones
// the script renders, how many threads, where the pictures go, which region
// of them, and whether finished frames are rendered again; and what the run
// reports back (the exit status, the frame lines).
//
// The options come before the script on the command line:
//   --frames LIST     comma list of N, A-B and A-BxS (every S-th frame from A)
//   --frame N         the same as --frames N
//   --threads N       the worker thread count, before any script runs
//   --output PATTERN  the output name; each run of '#' is the frame number,
//                     zero-padded to the run's length (a name without one
//                     over several frames takes "####" before its
//                     extension); the extension must name a format the
//                     build writes
//   --region x0,y0,x1,y1  only these pixels (x1, y1 exclusive) are rendered
//                     and written, with their place in the whole picture;
//                     clipped to the picture, refused wholly outside it
//   --skip-existing   a frame whose output file is a whole picture is not
//                     rendered again
//   --gi-only         each asked frame's GI only: its per-frame GI file is
//                     written, no picture; other frames' GI files are not read
//   --gi-cache FILE   a still's GI cache file: with --gi-only the GI is
//                     computed and saved there (no picture); without, FILE
//                     is loaded before the render and only read
//   --list-existing   no script runs: for each asked frame (or the --output
//                     name itself without --frames) one line says whether
//                     its output file is a whole picture, the test of
//                     --skip-existing (what a render manager plans by)
//
// Exit statuses (exitStatus): see the enum.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace farm {

enum ExitStatus : int32_t {
    exitOk = 0,
    exitFailed = 1,          // any other failure
    exitUsage = 2,           // a bad option or argument
    exitScript = 3,          // the script failed
    exitSave = 4,            // a picture or GI file could not be saved
    exitMissingInput = 5,    // a texture, include, mesh or frame GI file is missing
    exitMemory = 6,          // a request for more memory than the machine has
    exitFrameNotRendered = 7 // an asked frame the script never renders
};

// Failure kinds noted where they happen (any thread); the command line turns
// the strongest into its exit status.
enum FailureKind : uint32_t { failedSave = 1, missingInput = 2, memoryRefusal = 4, usageError = 8 };
void noteFailure(uint32_t kind);
// True for a file's load failure that says the file is not there (or not
// reachable): a missing input rather than a bad one.
bool isMissingFileReason(const std::string& why);
uint32_t takeFailures();

// The status a script asked to exit with ("exit 5;"), and takes it back
// (-1 when none was asked for since the last take). The command line exits
// with it when the run did not fail otherwise.
void noteScriptExit(int32_t status);
int32_t takeScriptExit();

// The exit status of the last command line the engine ran on its own
// console (the launcher's), which the launcher asks for through the library
// information id ZORV_INFO_EXIT_STATUS.
void setLastExitStatus(int32_t status);
int32_t lastExitStatus();

struct FrameRange {
    int32_t first, last, step;
};

// Parses a frame list ("1-100x2,5,7-9"); false with the reason.
bool parseFrameList(const std::string& text, std::vector<FrameRange>& out, std::string& why);
// Parses "x0,y0,x1,y1" (x0 < x1, y0 < y1, all >= 0); false with the reason.
bool parseRegion(const std::string& text, int32_t out[4], std::string& why);
// The pattern with each run of '#' replaced by the frame number, zero-padded
// to the run's length (a longer number is written whole).
std::string expandFramePattern(const std::string& pattern, int32_t frame);
// "0-4,7,9-13x2"-like text of a set of frames (runs of consecutive frames).
std::string describeFrames(const std::set<int32_t>& frames);
// The pattern with a run of four '#' before its extension (or at its end):
// the frame number a pattern without '#' takes when it names several frames.
std::string numberedPattern(const std::string& pattern);
// An output name with C's frame number of printf ("%d", "%04d") in its file
// name, as other renderers write it: the pattern with a run of '#' as long
// as the width in its place (`converted` set); the name itself when its file
// name holds no '%'. False with the reason for "%4d" (spaces) or another '%'.
bool printfFramePattern(const std::string& name, std::string& pattern, bool& converted, std::string& why);
// True when `path` is a whole picture file: not empty, the header of a
// format zorv writes, and (for the formats whose files say where they end)
// not cut short; false with the reason.
bool isWholeImageFile(const std::string& path, std::string& why);

struct Job {
    bool lines = false;            // frame lines (the launcher's command line)
    bool hasFrames = false;
    std::vector<FrameRange> frames;
    int32_t threads = -1;          // -1: not given
    std::string output;            // empty: the script's name
    bool hasRegion = false;
    int32_t region[4] = {0, 0, 0, 0};   // x0, y0, x1, y1
    bool skipExisting = false;
    bool giOnly = false;
    bool listExisting = false;
    std::string giCache;           // empty: none

    // What the run saw.
    std::set<int32_t> scriptFrames;   // every frame the script asked to render
    std::set<int32_t> doneFrames;     // rendered and saved, or skipped as existing
    int32_t plainFrame = -1;          // the frame a '#'-less --output named first
    bool numberedLate = false;        // a later frame of it was numbered (said once)

    bool wants(int32_t frame) const;
    // True when the frame list holds more than one frame.
    bool asksSeveralFrames() const;
    // The output pattern of a frame: --output as given, or numbered (see
    // numberedPattern) when it has no '#' and the job renders several frames:
    // every frame when the list asks several, and without a list the frames
    // after the first one the script renders (`late` is then set).
    std::string framePattern(int32_t frame, bool& late);
    // The asked frames the script never rendered (bounded by `limit` entries).
    std::vector<int32_t> missedFrames(size_t limit) const;
    // How many asked frames the script never rendered; `exact` false when
    // overlapping ranges too long to walk made it an upper bound.
    uint64_t missedFrameCount(bool& exact) const;
    void clear() { *this = Job(); }
};

}  // namespace farm
