#include "engine/zmain.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include "core/cextfs.h"
#include "core/memorylimit.h"
#include "core/stream.h"
#include "core/strings.h"
#include "core/textstream.h"
#include "core/threads.h"
#include "engine/entrytable.h"
#include "engine/farmjob.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"
#include "gui/platform.h"
#include "image/imageio.h"
#include "gui/pxframe.h"

const char* const defaultLogFileName = "zorv_log.txt";

namespace {

const char* const platformName = "Linux";
const char* const noticeUtf8 = "Copyright \xC2\xA9 the Zorv developers";
const char* const noticePlain = "Copyright (c) the Zorv developers";
const char* const homepage = "https://zorv.org";

const char* const usageLines[] = {
    "[-s]         (read scene from std input)",  "[-c command] (execute Zorv command)",
    "             (its strings in single quotes: -c \"echo 'hi';\")",
    "[-i]         (switch ignoreErrors flag)",   "[-w]         (switch waitBeforeClose flag)",
    "[-p_option]  (set platform option)",        "[-l dir]     (folder of the engine library)",
    "[-h, --help] (show help)",
    "Render manager options (before the script; see README, \"Rendering on a farm\"):",
    "[--frames LIST]     (only these of the frames the script renders: 1-100x2,5,7-9)",
    "[--frame N]         (only frame N)",
    "[--threads N]       (worker threads, set before the script runs)",
    "[--output PATTERN]  (output name; '#' runs are the padded frame: out/shot_####.exr)",
    "[--region x0,y0,x1,y1] (only these pixels; an EXR keeps their place in its data window)",
    "[--skip-existing]   (a frame whose output file exists is not rendered again)",
    "[--gi-only]         (per-frame GI files only, no picture; other frames' files not read)",
    "[--gi-cache FILE]   (a still: with --gi-only compute the GI and save it to FILE;",
    "                     without, load FILE before the render and only read it)",
    "[--list-existing]   (no render: a line per asked frame, whether its --output file",
    "                     is a whole picture, as --skip-existing tests it)",
    "[--whole FILE...]   (only say which files are whole pictures, one line each;",
    "                     exit 0 when all are, 1 when one is not)",
    "What a scene may touch (see docs/security.md; the launcher's options):",
    "[--allow-read DIR]  (scripts may also read under DIR; repeatable)",
    "[--allow-write DIR] (scripts may also write and read under DIR; repeatable)",
    "[--allow-net]       (scripts may reach every host: http: and ftp: names)",
    "[--allow-net=HOST,HOST] (scripts may reach these hosts; repeatable)",
    "[--unrestricted-io] (a trusted scene: any file, and starting programs)",
    "[--lws-scripts]     (run the scripts LightWave scene files carry)",
    "[--max-output SIZE] (what scripts may write in all, as 500M, 20G or unlimited;",
    "                     4G by default)",
    "                    (by default: read under the scene's folder and the current",
    "                     folder, write under the current folder and --output's)",
    "Exit: 0 done, 1 failed, 2 usage, 3 script error, 4 save failed, 5 input missing,",
    "      6 memory refused, 7 an asked frame never rendered, 128+N signal N",
};

PGTextStream& nullLog()
{
    static PGNullTextStream sink(nullptr);
    return sink;
}

// Waits until the preview window is closed (or the user interrupts).
void waitForPreviewClose(zinstance& inst, PGTextStream& log)
{
    PXFrame* frame = inst.frame();
    while (frame && frame->isOpen() && !frame->takeCloseRequest()) {
        if (log.testInterrupt()) break;
        inst.waitMs(50);
    }
}

}  // namespace

void printUsage(PGTextStream& out, const char* programName)
{
    const char* name = programName && *programName ? programName : "zorv";
    name += fileNamePos(name);
    if (!*name) name = "zorv";
    OwnedString pad;
    pad.repeat(" ", 12 + std::strlen(name));
    out.print("    Usage: ").print(name).print(" [filename]   (read scene from file)").endl(1);
    for (const char* line : usageLines) out.print(pad.c_str()).print(line).endl(1);
}

void printAbout(zinstance& inst, PGTextStream& out)
{
    const bool utf8 = out.isUtf8();
    const char* platform = inst.platform() ? inst.platform()->platformName() : platformName;
    out.print("--- Zorv ").print(zorvVersionLabel).print(" ").print(platform).print(" ").print(zorvPlatformString());
    out.print(zorvBannerCharsetWord(utf8)).endl(1);
    out.print("    ").print(utf8 ? noticeUtf8 : noticePlain).endl(1);
    out.print("    Homepage    : ").print(homepage).endl(1);
    out.print("    MT opt/max  : ").printInt32(processorCount()).print("/").printInt32(512).endl(1);
    out.print("    Modules     : ").print(engineEntryTable().moduleList.c_str()).endl(1);
}

namespace {

// The options of one dash: -c, -l, -h (also -help), -i, -w, -s and the
// platform options -p....
bool isShortOption(const std::string& arg)
{
    static const char* const known[] = {"-c", "-l", "-h", "-help", "-i", "-w", "-s"};
    for (const char* k : known)
        if (arg == k) return true;
    return arg.compare(0, 2, "-p") == 0;
}

// The long options of a render manager, taken before anything runs: false
// (with the reason printed) for an unknown option or a bad argument.
bool takeJobOptions(zinstance& inst, int32_t argc, char** argv, PGTextStream& log, bool& any)
{
    farm::Job& job = inst.farmJob();
    any = false;
    auto fail = [&log](const std::string& text) {
        log.print("!!! ").print(text.c_str()).print(" (try -h)").endl(1);
        return false;
    };
    for (int32_t i = 1; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        if (arg == "--help") continue;   // as -h
        if (arg.compare(0, 2, "--") != 0) {
            // The argument of -c and -l is text, not an option.
            if ((arg == "-c" || arg == "-l") && i + 1 < argc) ++i;
            // An option of one dash that the command line does not know is
            // a usage error before anything runs, as a long one is.
            if (arg.size() > 1 && arg[0] == '-' && !isShortOption(arg)) return fail("Unknown option " + arg);
            continue;
        }
        any = true;
        if (arg == "--allow-read" || arg == "--allow-write" || arg == "--unrestricted-io" || arg == "--lws-scripts" ||
            arg == "--allow-net" || arg.compare(0, 12, "--allow-net=") == 0 || arg == "--max-output") {
            // Only the launcher's own command line and the host widen the
            // policy (they apply these before the engine runs); a command
            // line a script hands on is the script's.
            log.print("!!! Option ").print(arg.substr(0, arg.find('=')).c_str())
                .print(" is refused here: a script cannot widen what it may touch (give it to the launcher)")
                .endl(1);
            return false;
        }
        if (arg == "--skip-existing" || arg == "--gi-only" || arg == "--list-existing") {
            (arg == "--gi-only" ? job.giOnly : arg == "--list-existing" ? job.listExisting : job.skipExisting) = true;
            continue;
        }
        const bool known = arg == "--frames" || arg == "--frame" || arg == "--threads" || arg == "--output" ||
                           arg == "--region" || arg == "--gi-cache";
        if (!known) return fail("Unknown option " + arg);
        if (i + 1 >= argc || !argv[i + 1]) return fail("Option " + arg + " needs a value");
        const std::string value = argv[++i];
        std::string why;
        if (arg == "--frames" || arg == "--frame") {
            std::vector<farm::FrameRange> list;
            if (!farm::parseFrameList(value, list, why) || (arg == "--frame" && (list.size() != 1 ||
                                                                               list[0].first != list[0].last)))
                return fail("Bad " + arg + " '" + value + "': " + (why.empty() ? "one frame number was expected" : why));
            job.frames.insert(job.frames.end(), list.begin(), list.end());
            job.hasFrames = true;
        } else if (arg == "--threads") {
            std::vector<farm::FrameRange> n;
            if (!farm::parseFrameList(value, n, why) || n.size() != 1 || n[0].first != n[0].last)
                return fail("Bad --threads '" + value + "': a number (0 for every processor) was expected");
            job.threads = n[0].first;
        } else if (arg == "--output") {
            if (value.empty()) return fail("Bad --output: the pattern is empty");
            std::string pattern;
            bool converted = false;
            if (!farm::printfFramePattern(value, pattern, converted, why))
                return fail("Bad --output '" + value + "': " + why);
            if (converted)
                log.print("**! Output name '").print(value.c_str())
                    .print("': %d is the frame number, written as printf writes it: ").print(pattern.c_str()).endl(1);
            const std::string problem = outputNameProblem(pattern.c_str());
            if (!problem.empty()) return fail("Bad --output '" + value + "': " + problem);
            job.output = pattern;
        } else if (arg == "--gi-cache") {
            if (value.empty()) return fail("Bad --gi-cache: the file name is empty");
            job.giCache = value;
        } else if (!farm::parseRegion(value, job.region, why)) {
            return fail("Bad --region '" + value + "': " + why);
        } else {
            job.hasRegion = true;
        }
    }
    return true;
}

// --list-existing: for each asked frame (the --output name itself without a
// frame list) whether its output file is a whole picture, the test
// --skip-existing makes, one line each; nothing renders. A name the scene
// may not read is "not whole" with the same reason whether it is there or not.
constexpr int32_t listBroken = -1;   // the listing was broken off

int32_t listExisting(farm::Job& job, PGTextStream& log)
{
    if (job.output.empty()) {
        log.print("!!! --list-existing needs --output, the names to test (try -h)").endl(1);
        return farm::exitUsage;
    }
    const uint64_t maxFrames = 1000000;
    uint64_t count = 0;
    for (const farm::FrameRange& r : job.frames) count += uint64_t((int64_t(r.last) - r.first) / r.step + 1);
    if (count > maxFrames) {
        log.print("!!! --list-existing: more than ").print(std::to_string(maxFrames).c_str())
            .print(" frames asked").endl(1);
        return farm::exitUsage;
    }
    auto test = [&log](const char* what, const std::string& name) {
        std::string why = cextLocalFileProblem(name.c_str());
        if (why.empty()) farm::isWholeImageFile(name, why);
        log.print("*** ").print(what).print(why.empty() ? " whole: '" : " not whole: '").print(name.c_str())
            .print("'");
        if (!why.empty()) log.print(" (").print(why.c_str()).print(")");
        log.endl(1);
    };
    if (!job.hasFrames) test("Output", job.output);
    for (const farm::FrameRange& r : job.frames)
        for (int64_t f = r.first; f <= r.last; f += r.step) {
            // A million frames take seconds: the break is seen at each.
            if (log.testInterrupt()) return listBroken;
            bool late = false;
            const std::string name = farm::expandFramePattern(job.framePattern(int32_t(f), late), int32_t(f));
            test(("Frame " + std::to_string(f)).c_str(), name);
        }
    return farm::exitOk;
}

// The exit status of a run: a break by a signal first, then the strongest
// failure noted, then the script's own failure.
int32_t exitStatusOf(bool failed, uint32_t notes, int signal, bool missedFrames)
{
    if (signal) return 128 + signal;
    if (notes & farm::usageError) return farm::exitUsage;
    if (notes & farm::memoryRefusal) return farm::exitMemory;
    if (notes & farm::missingInput) return farm::exitMissingInput;
    if (notes & farm::failedSave) return farm::exitSave;
    if (missedFrames) return farm::exitFrameNotRendered;
    return failed ? farm::exitScript : farm::exitOk;
}

// The signal that broke the run off, asked of the instance's console stream:
// the stream's own code answers, in the image whose handler took the signal
// (a CPU-tuned core that runs this holds another, unused copy of the
// console's record).
int takeRunSignal(zinstance& inst)
{
    PGTextStream* console = inst.output() ? inst.output() : inst.log();
    return console ? console->takeSignal() : 0;
}

// A command line that a script's "zorv" statement runs (a child instance, or
// mode 3 in the script's own) is no run of its own: a signal that broke it
// off is left for the run around it, which ends with 128 + N too.
int runSignal(zinstance& inst, bool nested)
{
    if (!nested) return takeRunSignal(inst);
    PGTextStream* console = inst.output() ? inst.output() : inst.log();
    return console ? console->lastSignal() : 0;
}

struct CommandLineCount {
    explicit CommandLineCount(zinstance& i) : inst(i) { ++inst.commandLinesRunning; }
    ~CommandLineCount() { --inst.commandLinesRunning; }
    bool nested() const { return inst.commandLinesRunning > 1 || inst.parent(); }
    zinstance& inst;
};

// The line after the first frames an asked list never reached: how many more.
void reportMoreMissedFrames(const farm::Job& job, size_t listed, PGTextStream& log)
{
    if (listed == 0) return;
    bool exact = true;
    const uint64_t total = job.missedFrameCount(exact);
    if (total <= listed) return;
    log.print("!!! ").print(log.isUtf8() ? "\xE2\x80\xA6" : "...").print(" and ").print(exact ? "" : "up to ").print(std::to_string(total - listed).c_str())
        .print(" more").endl(1);
}

// --whole FILE...: one line for each file, whether it is a whole picture
// (what --skip-existing takes for a finished frame); no script runs. 0 when
// every file is whole, 1 when one is not, 2 for a usage error.
int32_t checkWholeFiles(int32_t argc, char** argv, int32_t at, PGTextStream& log)
{
    for (int32_t i = 1; i < at; ++i) {
        if (argv[i] && argv[i][0] == '-' && argv[i][1] == 'p') continue;   // platform options
        log.print("!!! --whole takes no other option or script before it (try -h)").endl(1);
        return farm::exitUsage;
    }
    if (at + 1 >= argc) {
        log.print("!!! Option --whole needs one file name or more (try -h)").endl(1);
        return farm::exitUsage;
    }
    bool all = true;
    for (int32_t i = at + 1; i < argc; ++i) {
        const char* name = argv[i] ? argv[i] : "";
        std::string why;
        if (farm::isWholeImageFile(name, why)) {
            log.print("*** Whole: '").print(name).print("'").endl(1);
        } else {
            all = false;
            log.print("**! Not whole: '").print(name).print("' (").print(why.c_str()).print(")").endl(1);
        }
    }
    return all ? farm::exitOk : farm::exitFailed;
}

}  // namespace

int32_t processCommandLine(zinstance& inst, int32_t argc, char** argv)
{
    bool ignoreErrors = false, waitBeforeClose = false, processed = false, scriptGiven = false;
    int32_t failed = 0;
    // Files named on the command line are opened under the instance's policy
    // as well (a restarted instance's command line is a script's).
    IoPolicy& policy = inst.ioPolicy();
    cextThreadGuardScope guardScope(policy.unrestricted() ? nullptr : &policy);
    auto log = [&inst]() -> PGTextStream& { return inst.log() ? *inst.log() : nullLog(); };
    farm::Job& job = inst.farmJob();
    const bool lines = job.lines;
    job.clear();
    job.lines = lines;
    farm::takeFailures();
    const CommandLineCount running(inst);
    if (!running.nested()) takeRunSignal(inst);
    const uint64_t refusalsBefore = memlimit::refusalCount();
    for (int32_t i = 1; i < argc; ++i) {
        if (argv[i] && (std::strcmp(argv[i], "-c") == 0 || std::strcmp(argv[i], "-l") == 0)) {
            ++i;   // text, not an option
            continue;
        }
        if (argv[i] && std::strcmp(argv[i], "--whole") == 0) {
            const int32_t status = checkWholeFiles(argc, argv, i, log());
            stopLog(inst);
            job.clear();
            return status;
        }
    }
    const uint64_t breakLinesBefore = breakLinesShown();
    bool jobOptions = false;
    if (!takeJobOptions(inst, argc, argv, log(), jobOptions)) {
        stopLog(inst);
        job.clear();
        return farm::exitUsage;
    }
    if (jobOptions) processed = true;
    if (job.listExisting) {
        int32_t status = listExisting(job, log());
        if (status == listBroken) {
            // The break's line and status, as a broken-off render gives them.
            const int signal = takeRunSignal(inst);
            printBreakLine(log(), signal);
            status = 128 + (signal ? signal : SIGINT);
        }
        stopLog(inst);
        job.clear();
        return status;
    }
    if (job.threads >= 0) {
        inst.setThreads(job.threads);
        log().print("*** Threads : ").printInt32(inst.threadCount()).endl(1);
    }
    for (int32_t i = 1; i < argc; ++i) {
        const char* arg = argv[i] ? argv[i] : "";
        if (std::strcmp(arg, "--help") == 0) {
            processed = true;
            printUsage(log(), argc > 0 ? argv[0] : nullptr);
            continue;
        }
        if (arg[0] == '-' && arg[1] == '-') {
            // Taken above; a value follows every option but one.
            if (std::strcmp(arg, "--skip-existing") != 0 && std::strcmp(arg, "--gi-only") != 0 &&
                std::strcmp(arg, "--list-existing") != 0)
                ++i;
            continue;
        }
        if (arg[0] == '-') {
            switch (arg[1]) {
            case 'c': {
                processed = true;
                if (i + 1 >= argc) {
                    log().print("**! Command missing after -c, try -h").endl(1);
                    break;
                }
                ++i;
                scriptGiven = true;
                OwnedString text(argv[i] ? argv[i] : "");
                const bool terminated = terminateCommand(text);
                if (text.isEmpty()) break;
                if (terminated) {
                    log().print("*** CommandLineArgV[").printInt32(i).print("]: ").print(text.c_str()).endl(1);
                }
                OwnedString name("CommandLineArgV[");
                name.appendInt(i);
                name.append("]");
                if (inst.executeText(text.c_str(), name.c_str()) != 0) {
                    failed = 1;
                    if (!ignoreErrors) i = argc;
                }
                break;
            }
            case 'h':
                processed = true;
                printUsage(log(), argc > 0 ? argv[0] : nullptr);
                break;
            case 'i':
                processed = true;
                ignoreErrors = !ignoreErrors;
                break;
            case 'w':
                processed = true;
                waitBeforeClose = !waitBeforeClose;
                break;
            case 's':
                processed = true;
                scriptGiven = true;
                if (inst.debugFlags() & zinstance::debugInput) log().print("DBG StdInput").endl(1);
                if (inst.executeStandardInput() != 0) {
                    failed = 1;
                    if (!ignoreErrors) i = argc;
                }
                break;
            case 'l':
                if (i + 1 < argc) {
                    ++i;
                    log().print("**! Library path '").print(argv[i] ? argv[i] : "").print(
                        "' ignored. This Zorv is statically linked.").endl(1);
                } else {
                    log().print("**! Unknown option ").print(arg).print(", try -h").endl(1);
                }
                break;
            case 'p':
                break;   // platform options were taken before
            default:
                log().print("**! Unknown option ").print(arg).print(", try -h").endl(1);
                break;
            }
            continue;
        }
        processed = true;
        scriptGiven = true;
        if (inst.debugFlags() & zinstance::debugInput) log().print("DBG Input : ").print(arg).endl(1);
        // A LightWave scene given last is rendered as well.
        if (cextLocalFileProblem(arg).empty() && !cextAccessAllowed(arg, false)) {
            // A command line a script handed on names a file it may not read
            // (one that is not there fails below as any missing file).
            log().print("!!! ").print(policy.lastRefusal().c_str()).endl(1);
            failed = 1;
            continue;
        }
        const int32_t ran = inst.executeFileBuffered(arg);
        if (ran == 0) failed = 1;
        if (ran == 2 && i == argc - 1 && inst.executeText("anim,renderFrame;", "LWS autoCmdLine") != 0)
            failed = 1;
    }
    if (jobOptions && !scriptGiven) {
        // Frames, an output or a region of nothing: a usage error, not a run.
        log().print("!!! The render manager options need a script: a file, -c or -s (try -h)").endl(1);
        stopLog(inst);
        job.clear();
        return farm::exitUsage;
    }
    if (processed) {
        if (waitBeforeClose) waitForPreviewClose(inst, log());
        // A child on a thread of its own (zorv "...", 2) outlives the
        // statement that started it: its failure is the run's.
        inst.waitForThreadedChildren();
        if (const int32_t children = inst.takeFailedThreadedChildren()) {
            log().print("!!! ").printInt32(children).print(children == 1 ? " instance" : " instances")
                .print(" started on a thread of its own (zorv mode 2) failed").endl(1);
            failed = 1;
        }
        const int signal = runSignal(inst, running.nested());
        // A signal that came after the script's last look for one (or that a
        // statement reported as its own failure, such as an interrupted
        // download) still ends the run with the line that names it.
        if (signal && breakLinesShown() == breakLinesBefore) printBreakLine(log(), signal);
        // An asked frame the script never came to (a run broken off stops
        // before the rest: that is the break's failure, not the script's).
        const std::vector<int32_t> missed = failed || signal ? std::vector<int32_t>() : job.missedFrames(20);
        for (int32_t f : missed)
            log().print("!!! Frame ").printInt32(f).print(" was asked for, but the script renders frames ")
                .print(farm::describeFrames(job.scriptFrames).c_str()).endl(1);
        reportMoreMissedFrames(job, missed.size(), log());
        if (!stopLog(inst)) failed = 1;
        uint32_t notes = farm::takeFailures();
        // A refused request that failed the run is its reason.
        if (failed && memlimit::refusalCount() != refusalsBefore) notes |= farm::memoryRefusal;
        const int32_t status = exitStatusOf(failed != 0, notes, signal, !missed.empty());
        job.clear();
        return status == farm::exitOk && failed ? farm::exitFailed : status;
    }
    printAbout(inst, log());
    log().endl(1);
    printUsage(log(), argc > 0 ? argv[0] : nullptr);
    log().endl(1);
    log().print("    Starting interactive mode. Type 'help' for help.").endl(1);
    log().endl(1);
    if (inst.interactive() < 1) log().print("**! Interactive mode not supported").endl(1);
    // The console ends at its input's end, or at a request to end the run
    // (SIGTERM, SIGHUP, Ctrl+\), which is then the run's status: a Ctrl+C
    // broke off one line's statements only, and the console went on.
    const int signal = runSignal(inst, running.nested());
    if (!signal || signal == SIGINT) return 0;
    if (breakLinesShown() == breakLinesBefore) printBreakLine(log(), signal);
    return 128 + signal;
}

// ---------------------------------------------------------------------------
// Log file

bool startLog(zinstance& inst, const char* fileName, uint32_t flags)
{
    if (inst.debugFlags() & zinstance::debugLogFile) return false;
    PTBase* factory = inst.textFactory();
    if (!factory) return false;
    const char* name = fileName && *fileName ? fileName : defaultLogFileName;
    const bool append = (flags & 2) != 0;
    // An appended log is set off from what the file holds already.
    // (Only a regular file is read for that: a device such as /dev/full is
    // written, never read.)
    bool hadText = false;
    if (append && cextLocalFileProblem(name).empty()) {
        if (cext_stream* old = cextOpen(name, "rb")) {
            hadText = cextLength(old) > 0;
            cextClose(old);
        }
    }
    PGTextStreamSplitter* splitter = factory->createSplitter();
    PGTextFileStream* file = factory->createFileStream(name, append);
    if (!splitter || !file) {
        if (splitter) splitter->release();
        if (file) file->release();
        return false;
    }
    splitter->retain();
    file->retain();
    file->setTimeStamps((flags & 1) != 0);
    PGTextStream* current = inst.log();
    splitter->setInputStream(current);
    splitter->setTargetCount(2);
    splitter->setTarget(0, current);
    splitter->setTarget(1, file);
    inst.setLogStream(splitter);

    OwnedString stars;
    stars.repeat("*", 78);
    if (hadText) file->endl(1);
    file->print(stars.c_str()).endl(1);
    file->print("*** DBG Zorv log ").print(zorvVersionLabel).print(" ").print(platformName).print(" ");
    file->print(sizeof(void*) == 8 ? "64bit" : "32bit").print(" LE (").print(__DATE__ " " __TIME__).print(")").endl(1);
    file->print(stars.c_str()).endl(1);
    file->endl(1);
    splitter->release();
    file->release();
    inst.setDebugFlags(inst.debugFlags() | zinstance::debugLogFile);
    return true;
}

bool stopLog(zinstance& inst)
{
    if (!(inst.debugFlags() & zinstance::debugLogFile)) return true;
    auto* splitter = dynamic_cast<PGTextStreamSplitter*>(inst.log());
    auto* file = splitter && splitter->targetCount() > 1 ? dynamic_cast<PGTextFileStream*>(splitter->target(1)) : nullptr;
    errno = 0;
    const bool ok = !file || file->finish();
    const char* reason = cextWriteFailure("a line was lost");
    inst.setDebugFlags(inst.debugFlags() & ~static_cast<uint32_t>(zinstance::debugLogFile));
    inst.setLogStream(inst.output());
    if (!ok && inst.output()) inst.output()->print("**! The log file is incomplete: ").print(reason).endl(1);
    return ok;
}
