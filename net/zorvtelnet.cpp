#include "net/zorvtelnet.h"

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

#include "core/containers.h"
#include "core/module.h"
#include "core/stream.h"
#include "core/telnetline.h"
#include "engine/zinstance.h"

namespace {

// A console line longer than this ends the connection: nobody types it, and
// it would let a peer make the server hold any amount of memory.
constexpr size_t kConsoleLineLimit = 1 << 20;
constexpr size_t kPasswordLineLimit = 1024;
constexpr int kPasswordWaitMs = 30000;
constexpr int kWrongPasswordDelayMs = 1000;
constexpr int kMaxArguments = 100;

// The connection's console: lines of the script language read with the
// Telnet line reader, output through the socket stream (ended by CR LF).
class PGTelnetTextStream : public PGTextFileStream {
public:
    PGTelnetTextStream(PTBase* factory, cext_stream* output, cext_stream* input, SocketHandle* socket,
                       const TelnetService* owner)
        : PGTextFileStream(factory, output, input), handle(socket), service(owner)
    {
    }

    // The server's stop also ends a script that runs without reading or
    // writing (a loop polls this between statements).
    bool testInterrupt() override
    {
        return (service && service->isStopping()) || PGTextFileStream::testInterrupt();
    }

    bool readLine(OwnedString& out, const char* prompt) override
    {
        out.clear();
        if (!handle || *handle == SOCKET_NONE) return false;
        if (prompt && *prompt && outputStream()) outputStream()->writeText(prompt);
        const uint8_t end = telnetNextLine(line, *handle, previous, kConsoleLineLimit);
        if (end == 0) return false;
        if (line.size() >= kConsoleLineLimit && end != '\r' && end != '\n') {
            if (outputStream()) {
                static const char kTooLong[] = "!!! Input line too long\r\n";
                socketSend(*handle, kTooLong, sizeof kTooLong - 1);
            }
            socketClose(*handle);
            line.releaseMalloc();
            return false;
        }
        out.assign(line.size() ? reinterpret_cast<const char*>(line.data()) : "");
        // A long line once read does not keep its memory for the session.
        if (line.capacity() > 65536) line.releaseMalloc();
        return true;
    }

private:
    SocketHandle* handle;
    const TelnetService* service;
    ByteBuffer line;
    uint8_t previous = 0;
};

// Reads one line within `deadlineMs`, removing Telnet command sequences and
// refusing options. False when the time runs out, the peer goes away or the
// line is longer than the limit.
bool readLineWithin(SocketHandle& handle, std::string& out, size_t limit, int deadlineMs)
{
    out.clear();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    auto nextByte = [&](uint8_t& byte) {
        for (;;) {
            if (handle == SOCKET_NONE) return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now()).count();
            if (left <= 0) return false;
            pollfd p{handle, POLLIN, 0};
            const int rc = poll(&p, 1, static_cast<int>(left));
            if (rc < 0 && errno == EINTR) continue;
            if (rc <= 0) return false;
            return socketRecvSome(handle, &byte, 1) == 1;
        }
    };
    uint8_t byte;
    bool skipLf = false;
    while (nextByte(byte)) {
        if (byte == TELNET_IAC) {
            uint8_t command, option;
            if (!nextByte(command)) return false;
            if (command != TELNET_IAC) {
                if (!nextByte(option)) return false;
                telnetRefuseOption(&handle, command, option);
                continue;
            }
        }
        if (byte == '\n' && skipLf) {
            skipLf = false;
            continue;
        }
        if (byte == '\r' || byte == '\n') {
            if (!out.empty()) return true;
            skipLf = byte == '\r';
            continue;
        }
        if (out.size() >= limit) return false;
        out.push_back(static_cast<char>(byte));
    }
    return false;
}

void wipe(std::string& secret)
{
    volatile char* p = secret.empty() ? nullptr : &secret[0];
    for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
    secret.clear();
}

}  // namespace

// ---------------------------------------------------------------- multi-streams

PGMultiStreamBase::PGMultiStreamBase(PGTextStream* target) : out(target)
{
    if (out) out->retain();
}

PGMultiStreamBase::~PGMultiStreamBase()
{
    if (out) out->release();
}

void PGMultiStreamBase::retain() { holders.fetch_add(1); }

void PGMultiStreamBase::release()
{
    if (holders.fetch_sub(1) == 1) delete this;
}

PGMultiStream::PGMultiStream(PGMultiStreamBase* base)
    : PGTextStreamBuffer(base && base->target() ? base->target()->factory() : nullptr), shared(base)
{
    if (shared) shared->retain();
}

PGMultiStream::~PGMultiStream()
{
    flushPending();
    if (shared) shared->release();
}

bool PGMultiStream::readLine(OwnedString& out, const char* prompt)
{
    if (!shared || !shared->target()) return false;
    std::lock_guard<std::mutex> lock(shared->lock());
    return shared->target()->readLine(out, prompt);
}

void PGMultiStream::lineOut(char* text, int mode)
{
    if (!shared || !shared->target()) return;
    std::lock_guard<std::mutex> lock(shared->lock());
    forward(*shared->target(), text, mode);
}

// The line's end was forwarded with the line itself.
void PGMultiStream::newLineOut(const char*) {}

void PGMultiStream::forward(PGTextStream& target, const char* text, int mode)
{
    target.write(text);
    target.endLine(mode == lineEndProgress ? lineEndProgress : lineEndFinish);
}

PGPrefixedMultiStream::PGPrefixedMultiStream(PGMultiStreamBase* base, const char* prefix)
    : PGMultiStream(base), linePrefix(prefix ? prefix : "")
{
}

bool PGPrefixedMultiStream::readLine(OwnedString& out, const char* prompt)
{
    OwnedString text(linePrefix);
    text.append(prompt);
    return PGMultiStream::readLine(out, text.c_str());
}

void PGPrefixedMultiStream::processLine(PGTextStream& target, const char* text, int kind)
{
    OwnedString line(linePrefix);
    line.append(text);
    target.write(line.c_str());
    target.endLine(kind);
}

void PGPrefixedMultiStream::processLineFinished(PGTextStream& target, const char* text)
{
    processLine(target, text, lineEndFinish);
}

void PGPrefixedMultiStream::forward(PGTextStream& target, const char* text, int mode)
{
    if (mode == lineEndProgress)
        processLine(target, text, lineEndProgress);
    else
        processLineFinished(target, text);
}

// ---------------------------------------------------------------- the server

ZorvTelnetService::ZorvTelnetService(zinstance* server, PGTextStream* log, const char* line, int32_t serverFlags,
                                     const NetSettings& netSettings)
    : TelnetService(server ? server->threadGroup() : nullptr),
      serverInstance(server),
      logStream(log),
      commandLine(line ? line : ""),
      flags(serverFlags),
      settings(netSettings)
{
    if ((flags & zorvServerLogOutput) && logStream) {
        sharedLog = new (std::nothrow) PGMultiStreamBase(logStream);
        if (sharedLog) sharedLog->retain();
    }
    setMaxConnections(settings.maxConnections);
}

ZorvTelnetService::~ZorvTelnetService()
{
    if (sharedLog) sharedLog->release();
    wipe(settings.serverPassword);
}

void ZorvTelnetService::report(const char* text)
{
    if (!logStream) return;
    // The server's own lines and the connections' copies reach one stream:
    // one lock keeps them apart.
    std::lock_guard<std::mutex> lock(sharedLog ? sharedLog->lock() : ownLogLock);
    logStream->print(text).endl(lineEndFinish);
}

void ZorvTelnetService::onInterrupted() { report("**! Server interrupted."); }

void ZorvTelnetService::onStopped() { report("*** Server stopped"); }

void ZorvTelnetService::refuseConnection(TelnetInstance* connection) { connection->writeLine("!!! Server busy"); }

bool ZorvTelnetService::authenticate(TelnetInstance& connection)
{
    static const char kPrompt[] = "Password: ";
    socketSend(connection.socket(), kPrompt, sizeof kPrompt - 1);
    std::string given;
    const bool read = readLineWithin(connection.socket(), given, kPasswordLineLimit, kPasswordWaitMs);
    const bool ok = read && secretEquals(settings.serverPassword, given);
    wipe(given);
    if (ok) return true;
    if (read) {
        // Each wrong guess costs the guesser a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(kWrongPasswordDelayMs));
        connection.writeLine("!!! Wrong password");
    }
    return false;
}

void ZorvTelnetService::serveConnection(TelnetInstance* connection)
{
    const uint64_t id = connection->id();
    {
        uint8_t bytes[4];
        endpointBytes(connection->peer(), bytes);
        OwnedString line("*** [");
        line.appendUnsigned(id);
        line.append("] Thread running (");
        line.append(formatIPv4(bytes).c_str());
        line.append(":");
        line.appendInt(connection->peer().port);
        line.append(")");
        report(line.c_str());
    }
    // An idle console stays open; the server's stop ends the wait.
    netSetReceiveTimeout(connection->socket(), 0);

    if (!settings.hasServerPassword || authenticate(*connection)) {
        PTBase* factory = logStream ? logStream->factory() : nullptr;
        cext_socket* socketStream = new (std::nothrow) cext_socket(&connection->socket());
        PGTelnetTextStream* console = nullptr;
        if (socketStream) {
            socketStream->retain();
            socketStream->setLineEndText("\r\n");
            console = new (std::nothrow) PGTelnetTextStream(
                factory, (flags & zorvServerSuppressOutput) ? nullptr : socketStream, socketStream,
                &connection->socket(), this);
            if (console) console->retain();
        }
        PGTextStream* stream = console;
        PGTextStreamSplitter* splitter = nullptr;
        if (console && sharedLog && factory) {
            OwnedString prefix("     [");
            prefix.appendUnsigned(id);
            prefix.append("] ");
            PGPrefixedMultiStream* copy = new (std::nothrow) PGPrefixedMultiStream(sharedLog, prefix.c_str());
            splitter = copy ? factory->createSplitter() : nullptr;
            if (splitter) {
                splitter->retain();
                splitter->setTargetCount(2);
                splitter->setTarget(0, copy);
                splitter->setTarget(1, console);
                splitter->setInputStream(console);
                stream = splitter;
            } else if (copy) {
                delete copy;
            }
        }
        ModuleSet* table = serverInstance ? serverInstance->modules() : nullptr;
        ZorvCoreModule* core = table ? static_cast<ZorvCoreModule*>(table->slots[moduleSlotCore]) : nullptr;
        zinstance* instance = nullptr;
        if (stream && core)
            instance = core->newInstance(factory ? factory->platform() : serverInstance->platform(), factory, stream,
                                         (flags & zorvServerGfxOnServer) ? serverInstance->windowFactory() : nullptr,
                                         nullptr, serverInstance);
        if (instance) {
            instance->completeDefaults();
            instance->reset(0);
            // Nothing a remote user types opens programs on this desktop.
            instance->refusePlatformOpen();
            dlister<char> args;
            splitCommandLine(commandLine, args);
            size_t argc = args.count();
            char** argv = reinterpret_cast<char**>(args.toArray());
            if (argv) {
                static char kProgram[] = "zorvServer";
                argv[0] = kProgram;
                if (argc > static_cast<size_t>(kMaxArguments)) argc = kMaxArguments;
                instance->z_main(static_cast<int32_t>(argc), argv);
            }
            std::free(argv);
            for (dlistel* c = args.head; c; c = c->next) std::free(c->data);
            core->deleteInstance(instance);
        }
        if (splitter) splitter->release();
        if (console) console->release();
        if (socketStream) socketStream->release();
    }

    OwnedString line("    [");
    line.appendUnsigned(id);
    line.append("] Thread stopped");
    report(line.c_str());
}

bool ZorvTelnetService::startServer(zinstance* server, PGTextStream* log, int32_t port, const char* commandLine,
                                    int32_t flags)
{
    if (!server || !log) return false;
    NetSettings settings;
    if (!readNetSettings(settings, false, log)) return false;
    if (port == 0) port = zorvServerDefaultPort;
    ZorvTelnetService service(server, log, commandLine, flags, settings);
    wipe(settings.serverPassword);
    if (!service.listen(settings.address, port, 4)) {
        log->print("!!! Failed to open server socket on port ").printInt32(port).endl(lineEndFinish);
        return false;
    }
    {
        OwnedString line("*** Zorv server on port ");
        line.appendInt(port);
        line.append(" started");
        service.report(line.c_str());
    }
    if (!service.start()) {
        log->print("!!! Server thread cannot be started").endl(lineEndFinish);
        return false;
    }
    log->waitInterrupt();
    // The break that ends a server is its way to stop, not an interruption
    // of the run: the statement returns and the run's status stays its own.
    takeConsoleSignal();
    service.stop();
    return true;
}
