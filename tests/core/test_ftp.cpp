// FTP read streams against servers on 127.0.0.1 that the test starts itself:
// pyftpdlib with a user and password, and a small fake server whose PASV
// replies name another host.
#include <gtest/gtest.h>

#include "tests/capturestream.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/cextfs.h"
#include "core/module.h"
#include "core/netstreams.h"
#include "core/sourceholder.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "net_test_server.h"
#include "tests/toolcheck.h"

namespace {

using nettest::readAll;

using testutil::CaptureStream;

const char kUser[] = "render";
const char kPassword[] = "Pw-9f3kq";

std::string bigBody()
{
    std::string body;
    for (int i = 0; body.size() < 200000; ++i)
        body += std::to_string(i * 7) + ";";
    body.resize(200000);
    return body;
}

class FtpTest : public nettest::ServedFolderTest {
protected:
    void SetUp() override
    {
        prepare("FTP", "ftp");
        if (IsSkipped() || HasFatalFailure())
            return;
        writeFile("a.txt", "ftp payload\n");
        writeFile("big.bin", bigBody());
    }

    void startPyftpdlib()
    {
        ASSERT_TRUE(toolcheck::pythonImports("pyftpdlib", "python3-pyftpdlib"));
        ASSERT_EQ(server.start(python, "net_ftp_server.py", {dir, kUser, kPassword}), "")
            << "(python3-pyftpdlib comes with tools/deps.sh)";
    }

    std::string url(const std::string& path, const char* password = kPassword) const
    {
        return std::string("ftp://") + kUser + ":" + password + "@127.0.0.1:" + std::to_string(server.port) + path;
    }
};

TEST(FtpNames, PartsOfTheName)
{
    socketSetTimeouts(2000, 2000);
    // Nothing listens on port 1, so these only parse and fail to connect.
    cext_ftp full("ftp://user:pw@127.0.0.1:1/pub/a.txt");
    EXPECT_STREQ(full.host(), "127.0.0.1");
    EXPECT_EQ(full.port(), 1);
    EXPECT_STREQ(full.path(), "/pub/a.txt");
    EXPECT_FALSE(full.isGood());
    cext_ftp plain("ftp:127.0.0.1/x");
    EXPECT_STREQ(plain.host(), "127.0.0.1");
    EXPECT_EQ(plain.port(), 21);
    // Unusable names take no host and never connect.
    for (const char* name : {"ftp://a@b@127.0.0.1:1/x", "ftp://a:b:c@127.0.0.1:1/x", "ftp://127.0.0.1:1:2/x",
                             "ftp://127.0.0.1:1", "ftp://127.0.0.1:99999/x", "ftp://u:p@127.0.0.1:1/x\r\nDELE y"}) {
        cext_ftp bad(name);
        EXPECT_FALSE(bad.isGood()) << name;
        EXPECT_STREQ(bad.host(), "") << name;
    }
    socketSetTimeouts(15000, 60000);
}

TEST_F(FtpTest, RetrievesWithCredentialsAndNeverShowsThePassword)
{
    startPyftpdlib();
    nettest::OutputCapture capture;
    cext_stream* stream = cextOpen(url("/a.txt").c_str(), "rb");
    const bool opened = stream != nullptr;
    const std::string text = opened ? readAll(stream) : "";
    if (stream)
        cextClose(stream);
    // A wrong password fails the open.
    cext_stream* refused = cextOpen(url("/a.txt", "wrong").c_str(), "rb");
    // A source built from a network name that fails reports it without the password.
    SourceHolder holder;
    holder.addFile(url("/missing.cl").c_str());
    const char* assembled = holder.assemble();
    const std::string error = holder.errorText();
    CaptureStream info;
    holder.printInfo(info);
    const std::string printed = capture.finish();

    ASSERT_TRUE(opened);
    EXPECT_EQ(text, "ftp payload\n");
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(assembled, nullptr);
    EXPECT_NE(error.find("' not found"), std::string::npos) << error;
    for (const std::string& message : {printed, error, info.text()}) {
        EXPECT_EQ(message.find(kPassword), std::string::npos) << message;
    }
    EXPECT_NE(error.find("render:***@"), std::string::npos) << error;
    EXPECT_NE(info.text().find("render:***@"), std::string::npos) << info.text();
}

TEST_F(FtpTest, LengthSeekAndRestart)
{
    startPyftpdlib();
    const std::string body = bigBody();
    cext_ftp stream(url("/big.bin").c_str());
    ASSERT_TRUE(stream.isGood());
    EXPECT_EQ(stream.length(), body.size());   // from SIZE
    std::string piece(100, '\0');
    ASSERT_EQ(stream.read(&piece[0], 100), 100u);
    EXPECT_EQ(piece, body.substr(0, 100));
    // Back to 10 restarts the retrieval on the same login and reads forward.
    ASSERT_EQ(stream.seek(10, CEXT_SEEK_SET), 0);
    EXPECT_EQ(stream.tell(), 10u);
    ASSERT_EQ(stream.read(&piece[0], 100), 100u);
    EXPECT_EQ(piece, body.substr(10, 100));
    ASSERT_EQ(stream.seek(-100, CEXT_SEEK_END), 0);
    EXPECT_EQ(readAll(&stream, 7), body.substr(body.size() - 100));
    EXPECT_FALSE(stream.isGood());
    // After the end, back to the start once more.
    EXPECT_TRUE(stream.setPosition(0));
    EXPECT_EQ(readAll(&stream, 65536), body);

    // Files that are not there fail the open.
    EXPECT_EQ(cextOpen(url("/missing.bin").c_str(), "rb"), nullptr);
}

TEST_F(FtpTest, DataConnectionGoesToTheControlPeer)
{
    ASSERT_EQ(server.start(python, "net_fake_ftp_server.py", {"fake payload"}), "");
    // A client that followed the named address would fail its connect after
    // this timeout (a connect on this machine is at once); the transfers keep
    // their usual timeout (0 leaves it), so a slow server cannot fail the test.
    socketSetTimeouts(1500, 0);
    cext_ftp stream(("ftp://someone:secret@127.0.0.1:" + std::to_string(server.port) + "/f.txt").c_str());
    ASSERT_TRUE(stream.isGood());
    uint8_t bytes[4];
    endpointBytes(stream.dataEndpoint(), bytes);
    EXPECT_EQ(formatIPv4(bytes).c_str(), std::string("127.0.0.1"));
    EXPECT_EQ(readAll(&stream), "fake payload");
    EXPECT_EQ(stream.length(), 12u);
    const std::string log = server.stop();
    EXPECT_NE(log.find("USER someone\nPASS secret\nTYPE I\nSIZE /f.txt\nPASV\nRETR /f.txt\nDATA-CONNECTED"),
              std::string::npos)
        << log;
}

}  // namespace
