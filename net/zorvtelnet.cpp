#include "net/zorvtelnet.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <new>
#include <thread>
#include <unistd.h>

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
constexpr int kWrongPasswordDelayMs = 1000;
// A console waits this long for a complete line unless ZORV_NET_IDLE_TIMEOUT says otherwise.
constexpr uint32_t kConsoleIdleMs = 900000;
constexpr int kMaxArguments = 100;

// How often a running script looks at its connection (for IAC IP and a peer
// that went away), and how long a line must run before a peer that ended its
// sending side is probed for being gone altogether.
constexpr int64_t kPeerCheckMs = 100;
constexpr int64_t kPeerProbeMs = 1000;

// The connection's console: lines of the script language read with the
// Telnet line reader, output through the socket stream (ended by CR LF).
class PGTelnetTextStream : public PGTextFileStream {
public:
    PGTelnetTextStream(PTBase* factory, cext_stream* output, cext_stream* input, TelnetInput* reader,
                       uint8_t* previousEnd, const TelnetService* owner, uint32_t idleMs)
        : PGTextFileStream(factory, output, input),
          handle(reader->handle),
          in(reader),
          previous(previousEnd),
          service(owner),
          idleLimitMs(idleMs)
    {
        lineStartMs.store(telnetNowMs());
    }

    // The server's stop also ends a script that runs without reading or
    // writing (a loop polls this between statements), and so do the peer's
    // IAC IP (once) and the peer's going away (for good).
    bool testInterrupt() override
    {
        if ((service && service->isStopping()) || peerGone.load()) return true;
        if (PGTextFileStream::testInterrupt()) return true;
        const int64_t now = telnetNowMs();
        if (now - lastCheckMs.load() < kPeerCheckMs) return false;
        std::unique_lock<std::mutex> lock(checkLock, std::try_to_lock);
        if (!lock.owns_lock()) return false;
        lastCheckMs.store(now);
        return checkPeer(now);
    }

    bool readLine(OwnedString& out, const char* prompt) override
    {
        out.clear();
        if (!handle || *handle == SOCKET_NONE || peerGone.load()) return false;
        if (prompt && *prompt && outputStream()) outputStream()->writeText(prompt);
        // The idle limit counts from here to a complete line: bytes that
        // trickle in without ending a line do not extend it.
        in->deadlineMs = idleLimitMs ? telnetNowMs() + idleLimitMs : -1;
        in->timedOut = false;
        const uint8_t end = telnetNextLineFrom(line, *in, *previous, kConsoleLineLimit);
        in->deadlineMs = -1;
        in->interruptSeen = false;
        lineStartMs.store(telnetNowMs());
        if (in->timedOut) {
            OwnedString text("!!! No complete line for ");
            text.appendInt(static_cast<int32_t>(idleLimitMs / 1000));
            if (idleLimitMs % 1000) {
                text.append(".");
                text.appendInt(static_cast<int32_t>(idleLimitMs % 1000 / 100));
            }
            text.append(" s: connection closed (ZORV_NET_IDLE_TIMEOUT)\r\n");
            socketSend(*handle, text.c_str(), text.length());
            socketClose(*handle);
            line.releaseMalloc();
            return false;
        }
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
    // Under checkLock. True for an interrupt: the peer's IAC IP, or the
    // peer gone (which stays).
    bool checkPeer(int64_t now)
    {
        const int fd = handle ? *handle : SOCKET_NONE;
        if (fd == SOCKET_NONE) return false;
        pollfd p{fd, POLLIN | POLLRDHUP, 0};
        if (poll(&p, 1, 0) <= 0) return false;
        if (p.revents & (POLLERR | POLLHUP)) {
            peerGone.store(true);
            return true;
        }
        if (telnetTakeInterrupt(fd)) return true;
        // The end of the peer's sending side may stand behind bytes that
        // wait for the next read (the LF of the CR LF that ended the running
        // line, or lines typed ahead): POLLRDHUP sees it all the same.
        if (!(p.revents & POLLRDHUP)) {
            uint8_t byte;
            const ssize_t n = recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
            if (n != 0) return false;   // input waits for the next read
        }
        // The peer ended its sending side: it may be gone, or it may still
        // wait for the output (a script piped in). A Telnet no-operation
        // finds out: a peer that is gone answers it with a reset.
        if (now - lineStartMs.load() < kPeerProbeMs || now - lastProbeMs < kPeerProbeMs) return false;
        lastProbeMs = now;
        static const uint8_t kNop[2] = {TELNET_IAC, 241};
        if (send(fd, kNop, sizeof kNop, MSG_NOSIGNAL | MSG_DONTWAIT) < 0 && errno != EAGAIN &&
            errno != EWOULDBLOCK) {
            peerGone.store(true);
            return true;
        }
        return false;
    }

    SocketHandle* handle;
    TelnetInput* in;
    uint8_t* previous;
    const TelnetService* service;
    uint32_t idleLimitMs;
    ByteBuffer line;
    std::mutex checkLock;
    std::atomic<int64_t> lastCheckMs{0};
    std::atomic<int64_t> lineStartMs{0};
    int64_t lastProbeMs = 0;   // under checkLock
    std::atomic<bool> peerGone{false};
};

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
    setMaxPerAddress(settings.maxPerAddress);
    setKeepalive(settings.keepaliveS);
    setLoginRequired(settings.hasServerPassword);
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

void ZorvTelnetService::refuseAddress(TelnetInstance* connection)
{
    connection->writeLine("!!! Server busy: too many connections from your address");
}

void ZorvTelnetService::refuseEvicted(TelnetInstance* connection)
{
    connection->writeLine("");
    connection->writeLine("!!! Server busy: closed without a login to make room for a newer connection");
}

bool ZorvTelnetService::authenticate(TelnetInstance& connection, TelnetInput& input, uint8_t& previous)
{
    static const char kPrompt[] = "Password: ";
    socketSend(connection.socket(), kPrompt, sizeof kPrompt - 1);
    ByteBuffer line;
    input.deadlineMs = telnetNowMs() + settings.loginTimeoutMs;
    const uint8_t end = telnetNextLineFrom(line, input, previous, kPasswordLineLimit);
    input.deadlineMs = -1;
    std::string given(line.size() ? reinterpret_cast<const char*>(line.data()) : "", line.size());
    if (line.size()) std::memset(line.data(), 0, line.size());
    const bool read = end != 0 && (end == '\r' || end == '\n' || !input.timedOut) && line.size() < kPasswordLineLimit;
    auto note = [&](const char* what) {
        uint8_t bytes[4];
        endpointBytes(connection.peer(), bytes);
        OwnedString text("**! [");
        text.appendUnsigned(connection.id());
        text.append("] ");
        text.append(what);
        text.append(" from ");
        text.append(formatIPv4(bytes).c_str());
        report(text.c_str());
    };
    if (connection.loginState() == TelnetInstance::loginEvicted) {
        wipe(given);
        refuseEvicted(&connection);
        return false;
    }
    if (input.timedOut) {
        wipe(given);
        note("No password in time");
        return false;
    }
    // A browser (or a web page through one) talks HTTP: its request is
    // never a password and never runs, and the connection ends at once.
    if (read && looksLikeHttp(given.c_str())) {
        wipe(given);
        note("HTTP request refused");
        return false;
    }
    // Wrong secrets are checked a second apart across the whole server.
    bool ok = false;
    const bool checked = read && checkLogin(&connection, [&] { return secretEquals(settings.serverPassword, given); }, ok);
    wipe(given);
    if (checked && ok && admit(&connection)) return true;
    if (connection.loginState() == TelnetInstance::loginEvicted) {
        refuseEvicted(&connection);
        return false;
    }
    if (!checked) return false;
    if (read) {
        note("Wrong password");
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
    // The waits for lines have limits of their own; the server's stop ends
    // them too.
    netSetReceiveTimeout(connection->socket(), 0);
    TelnetInput input(connection->socket());
    uint8_t previous = 0;

    if (!settings.hasServerPassword || authenticate(*connection, input, previous)) {
        PTBase* factory = logStream ? logStream->factory() : nullptr;
        cext_socket* socketStream = new (std::nothrow) cext_socket(&connection->socket());
        PGTelnetTextStream* console = nullptr;
        if (socketStream) {
            socketStream->retain();
            socketStream->setLineEndText("\r\n");
            console = new (std::nothrow) PGTelnetTextStream(
                factory, (flags & zorvServerSuppressOutput) ? nullptr : socketStream, socketStream, &input,
                &previous, this, settings.idleTimeoutMs ? settings.idleTimeoutMs : kConsoleIdleMs);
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
    int error = 0;
    if (!service.listen(settings.address, port, 4, &error)) {
        wipe(settings.serverPassword);
        log->print("!!! Failed to open server socket on port ").printInt32(port).print(": ")
            .print(netListenFailure(error, port).c_str()).endl(lineEndFinish);
        return false;
    }
    // A secret made here goes to a file that only the owner may read, and
    // to the owner's own console.
    std::string tokenPath;
    if (settings.generatedSecret) {
        tokenPath = serverTokenPath(port);
        std::string why;
        if (!writeSecretFile(tokenPath, settings.serverPassword, why)) {
            wipe(settings.serverPassword);
            log->print("!!! Cannot write the server's secret to '").print(tokenPath.c_str()).print("': ")
                .print(why.c_str()).print(" (set ZORV_SERVER_TOKEN_FILE or ZORV_SERVER_PASSWORD_FILE)")
                .endl(lineEndFinish);
            return false;
        }
        OwnedString line("*** Server secret: ");
        line.append(settings.serverPassword.c_str());
        line.append(" (in '");
        line.append(tokenPath.c_str());
        line.append("', readable by its owner only; a client sends it as its first line)");
        service.report(line.c_str());
    }
    wipe(settings.serverPassword);
    {
        OwnedString line("*** Zorv server on port ");
        line.appendInt(port);
        line.append(" started");
        service.report(line.c_str());
    }
    if (!service.start()) {
        if (!tokenPath.empty()) unlink(tokenPath.c_str());
        log->print("!!! Server thread cannot be started").endl(lineEndFinish);
        return false;
    }
    log->waitInterrupt();
    // Ctrl+C is a server's way to stop, not an interruption of the run: the
    // statement returns and the run's status stays its own. A request to end
    // the run (SIGTERM, SIGHUP) or Ctrl+\ stays, and ends the run as it does
    // everywhere else, naming the signal. A server a client started from
    // its console stops with the server around it (its console names no
    // signal): the process's signal is that run's, and stays for it.
    if (log->lastSignal() == SIGINT) takeConsoleSignal();
    service.stop();
    if (!tokenPath.empty()) unlink(tokenPath.c_str());
    return true;
}
