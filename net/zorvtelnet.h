// The remote command server: each accepted connection gets an engine
// instance of its own, a child of the instance that started the server, whose
// script console reads from and writes to the connection.
//
// Flags: 0x1 the connections' previews appear on the server (each connection
// opens frames of its own), 0x2 the client receives no output, 0x4 every
// output line of a connection is copied to the server's log behind
// "     [id] ".
//
// Every connection must send a secret as its first line (one try, within
// the login time limit) before any instance exists for it: the first line of
// ZORV_SERVER_PASSWORD_FILE, or without it a secret made at the start, which
// is printed and written to a file that only the owner may read. A first
// line that looks like HTTP ends the connection at once. A client's script
// ends when its connection goes away or the client sends IAC IP.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "core/telnetline.h"
#include "core/textstream.h"
#include "net/telnetservice.h"

class zinstance;

enum : int32_t {
    zorvServerDefaultPort = 19282,
    zorvServerGfxOnServer = 0x1,
    zorvServerSuppressOutput = 0x2,
    zorvServerLogOutput = 0x4
};

// The log target that several connections' copies share; its lock keeps
// each forwarded line whole.
class PGMultiStreamBase : public PGObject {
public:
    // Retains the target.
    explicit PGMultiStreamBase(PGTextStream* target);
    ~PGMultiStreamBase() override;

    // The connections of several threads hold it: its count, unlike other
    // toolkit objects', is atomic.
    void retain() override;
    void release() override;

    PGTextStream* target() const { return out; }
    std::mutex& lock() { return mutex; }

private:
    std::mutex mutex;
    std::atomic<int64_t> holders{0};
    PGTextStream* out;
};

// A text stream that forwards each whole line to the base's target in one
// locked step.
class PGMultiStream : public PGTextStreamBuffer {
public:
    // Retains the base.
    explicit PGMultiStream(PGMultiStreamBase* base);
    ~PGMultiStream() override;

    bool readLine(OwnedString& out, const char* prompt) override;
    void lineOut(char* text, int mode) override;
    void newLineOut(const char* text) override;

protected:
    // Writes one line (or prompt) to the target; the base's lock is held.
    virtual void forward(PGTextStream& target, const char* text, int mode);

    PGMultiStreamBase* shared;
};

// A multi-stream that puts a prefix before every line and prompt.
class PGPrefixedMultiStream : public PGMultiStream {
public:
    PGPrefixedMultiStream(PGMultiStreamBase* base, const char* prefix);

    bool readLine(OwnedString& out, const char* prompt) override;
    virtual void processLine(PGTextStream& target, const char* text, int kind);
    virtual void processLineFinished(PGTextStream& target, const char* text);

protected:
    void forward(PGTextStream& target, const char* text, int mode) override;

private:
    OwnedString linePrefix;
};

class ZorvTelnetService : public TelnetService {
public:
    ZorvTelnetService(zinstance* server, PGTextStream* log, const char* commandLine, int32_t flags,
                      const NetSettings& settings);
    ~ZorvTelnetService() override;

    void onInterrupted() override;
    void onStopped() override;
    void serveConnection(TelnetInstance* connection) override;
    void refuseConnection(TelnetInstance* connection) override;
    void refuseAddress(TelnetInstance* connection) override;
    void refuseEvicted(TelnetInstance* connection) override;

    // Runs the server until `log` reports an interruption. False when it
    // could not start (a bad setting, or the port cannot be listened on).
    static bool startServer(zinstance* server, PGTextStream* log, int32_t port, const char* commandLine,
                            int32_t flags);

private:
    void report(const char* text);
    bool authenticate(TelnetInstance& connection, TelnetInput& input, uint8_t& previous);

    zinstance* serverInstance;
    PGTextStream* logStream;
    std::mutex ownLogLock;
    PGMultiStreamBase* sharedLog = nullptr;   // with flag 0x4
    const char* commandLine;
    int32_t flags;
    NetSettings settings;
};
