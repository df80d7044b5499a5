// The read-only FTP server: remote users list directories of the virtual
// file system's tree, change the current directory, ask for file sizes and
// download files. Nothing can be written, and nothing outside the served
// tree can be reached: paths resolve only through the tree's directories.
//
// Conventions
// - Replies are single lines ended by CR LF, sent under the control
//   connection's output lock.
// - Data connections: PORT only to the control connection's peer at a port
//   of 1024 or above; PASV listens on the control connection's local address
//   and takes only a connection from the control connection's peer.
// - With ZORV_FTP_USER and ZORV_FTP_PASSWORD_FILE set, every command but
//   USER, PASS, QUIT, FEAT and OPTS needs a login; without them any name and
//   password are accepted.
// - Locks, in the order they may nest: a transmission's lock before the
//   output lock (final replies); the output lock before the transmission
//   list lock (a command creates a transmission); the list lock before a
//   transmission's lock (a connection's end detaches its transmissions).
//   The service's transmission registry lock nests with none of them.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "core/containers.h"
#include "net/telnetservice.h"

class cextDir;
class cextDirEntry;
class cext_stream;
class zinstance;
class PGTextStream;
class FtpInstance;
class FtpService;

enum : int32_t { ftpDefaultPort = 21, ftpLineLimit = 2048, ftpMaxTransfers = 4 };

// Where the next data connection goes: an address and port (0: none) given
// by PORT, or a passive listening socket opened by PASV.
struct FtpDataTarget {
    SocketEndpoint endpoint;
    SocketHandle passive = SOCKET_NONE;

    // Closes the passive socket and forgets the port; the address stays.
    void clear();
    ~FtpDataTarget() { clear(); }
};

// What a control connection and its transmissions share: the list of its
// transmissions. It outlives the connection while a detached transmission
// still ends.
struct FtpTransmissionList;

// One data transfer of a control connection (a listing or a download).
class FtpTransmissionThread : public ez_runable {
public:
    enum ConnectResult { connectNoTarget, connectFailed, connected };

    explicit FtpTransmissionThread(FtpInstance* owner);
    // Closes the data socket.
    ~FtpTransmissionThread() override;
    FtpTransmissionThread(const FtpTransmissionThread&) = delete;
    FtpTransmissionThread& operator=(const FtpTransmissionThread&) = delete;

    // The transfer (when a data socket exists), then detach and delete.
    void work() override;
    virtual void transfer();
    // Runs on its own thread (downloads) or not (listings).
    virtual bool ownThread() const { return false; }

    // Makes the data connection for the target and clears the target.
    ConnectResult connectData(FtpDataTarget& target, const SocketEndpoint& controlPeer, int stopEvent);
    // Unlinks from the connection's list (before the transmission ends).
    void detach();
    // A final reply, sent only while the connection lasts.
    void reply(const char* text);

    SocketHandle& dataSocket() { return data; }

private:
    friend struct FtpTransmissionList;
    friend class FtpService;
    friend class FtpInstance;

    EasyThreadsGroup* group;
    FtpService* service;
    std::shared_ptr<FtpTransmissionList> list;
    FtpTransmissionThread* prev = nullptr;   // list links, under the list lock
    FtpTransmissionThread* next = nullptr;
    bool listed = false;
    SocketHandle data = SOCKET_NONE;
    SocketWaker waker;                       // under the service's registry lock
    FtpTransmissionThread* registryNext = nullptr;
    FtpTransmissionThread* registryPrev = nullptr;
    bool registered = false;
};

class FtpLISTThread : public FtpTransmissionThread {
public:
    FtpLISTThread(FtpInstance* owner, cextDir* dir);
    void transfer() override;

private:
    cextDir* directory;
};

class FtpRETRThread : public FtpTransmissionThread {
public:
    // Takes one count of the stream.
    FtpRETRThread(FtpInstance* owner, cext_stream* file);
    ~FtpRETRThread() override;
    void transfer() override;
    bool ownThread() const override { return true; }

private:
    cext_stream* stream;
};

class FtpInstance : public TelnetInstance {
public:
    FtpInstance(TelnetService* service, uint64_t id);
    ~FtpInstance() override;

    void addTransmission(FtpTransmissionThread* t);
    // Unlinks every transmission; the running ones finish without replies.
    void detachTransmissions();
    int32_t transmissionCount();

    const std::shared_ptr<FtpTransmissionList>& transmissions() const { return list; }

private:
    std::shared_ptr<FtpTransmissionList> list;
};

class FtpService : public TelnetService {
public:
    FtpService(EasyThreadsGroup* group, cextDir* root, const NetSettings& settings);
    ~FtpService() override;

    TelnetInstance* newConnection(uint64_t id) override;
    void onInterrupted() override;
    void serveConnection(TelnetInstance* connection) override;
    void refuseConnection(TelnetInstance* connection) override;
    void refuseAddress(TelnetInstance* connection) override;
    void refuseEvicted(TelnetInstance* connection) override;
    // A failed login (the `count`th of the connection): one line on the log.
    virtual void loginFailed(FtpInstance* connection, const char* user, int32_t count);

    virtual bool echoCommands();
    // The entry of a file below the root (null for a directory or nothing).
    virtual cextDirEntry* findFile(const char* argument, const std::string& currentDir);
    // Opens the file for reading; the stream comes counted once.
    virtual cext_stream* openFile(const char* argument, const std::string& currentDir, bool forWriting);
    virtual std::string resolvePath(const char* argument, const std::string& currentDir);
    virtual void connectionStarted(FtpInstance* connection);
    virtual void connectionEnded(FtpInstance* connection);
    // 0 unknown user, 1 password needed, 2 logged in.
    virtual int32_t checkUser(const char* user);
    virtual int32_t checkPassword(const char* user, const char* password);

    // Runs the server until `log` reports an interruption. `rootPath` names
    // the served directory of the tree ("" the whole tree).
    static bool startServer(zinstance* server, PGTextStream* log, int32_t port, const char* rootPath, int32_t flags);

    // A control connection that sends nothing for this long is closed.
    // Idle is measured per complete command: a line that has begun must
    // also end within this time.
    void setIdleLimit(int32_t ms) { idleLimitMs = ms; }
    // With a login configured: the time to log in.
    void setLoginLimit(int32_t ms) { loginLimitMs = ms; }
    // Where failed logins are reported (the caller keeps it alive).
    void setLog(PGTextStream* log) { logStream = log; }
    int32_t failedLogins() const { return failedLoginCount.load(); }
    // The receive calls made on control connections so far.
    uint64_t controlReceives() const { return controlReceiveCount.load(); }
    cextDir* root() const { return rootDir; }
    int stopEvent() const { return stopFd; }

    // Transmissions with a data connection, for the stop.
    bool registerTransmission(FtpTransmissionThread* t);
    void unregisterTransmission(FtpTransmissionThread* t);
    // Waits until every transmission has ended.
    void waitTransmissions();

private:
    friend class FtpTransmissionThread;

    cextDir* rootDir;
    NetSettings settings;
    int32_t idleLimitMs = 300000;
    int32_t loginLimitMs = 30000;
    PGTextStream* logStream = nullptr;
    std::mutex logLock;
    std::atomic<int32_t> failedLoginCount{0};
    std::atomic<uint64_t> controlReceiveCount{0};
    int stopFd = -1;
    std::mutex registryLock;
    std::condition_variable registryEmpty;
    FtpTransmissionThread* registryHead = nullptr;
    int32_t liveTransmissions = 0;   // every transmission that exists
    bool refusing = false;
};

// Removes ".." components as the FTP server resolves paths: each takes the
// component before it along; at the start there is none, and the dots, the
// separator after them and a leading separator go.
std::string collapseDotDot(const std::string& path);
// Splits a PORT argument: four address bytes and two port bytes, each 0..255.
bool parsePortArgument(const char* text, uint8_t bytes[6]);
// Resolves a tree path as the FTP root setting gives it ("cextfs:" and a
// leading "/" optional); null when it names no directory.
cextDir* findServedRoot(cextDir* treeRoot, const char* rootPath);
