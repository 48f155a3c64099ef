#include "platform/SerialPort.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <numeric>
#include <thread>

#include "support/PseudoTerminal.h"

using namespace std::chrono_literals;
using kv::SerialPort;

namespace {

constexpr unsigned kBaud = 9600;

// Everything the master side can read within the time limit, up to count bytes.
std::vector<std::uint8_t> ReadMaster(int master, std::size_t count, std::chrono::milliseconds limit = 5s) {
    std::vector<std::uint8_t> bytes;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
        pollfd entry{master, POLLIN, 0};
        if (::poll(&entry, 1, 10) <= 0)
            continue;
        std::uint8_t buffer[4096];
        const ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got > 0)
            bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

std::vector<std::uint8_t> ReadPort(SerialPort& port, std::size_t count) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[512];
    while (bytes.size() < count) {
        const SerialPort::ReadResult result = port.Read(buffer, sizeof buffer, 1s);
        if (result.status != SerialPort::ReadStatus::Data)
            break;
        bytes.insert(bytes.end(), buffer, buffer + result.count);
    }
    return bytes;
}

int ExclusiveFlag(int fd) {
    int exclusive = -1;
    ::ioctl(fd, TIOCGEXCL, &exclusive);
    return exclusive;
}

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(port.Open(pty.SlavePath(), kBaud)); }

    kv::test::PseudoTerminal pty;
    SerialPort port;
};

TEST_F(SerialPortTest, SetsUpARawExclusiveLineAt9600Baud) {
    termios settings{};
    ASSERT_EQ(::tcgetattr(pty.SlaveFd(), &settings), 0);
    EXPECT_EQ(::cfgetospeed(&settings), B9600);
    EXPECT_EQ(::cfgetispeed(&settings), B9600);
    EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
    EXPECT_EQ(settings.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(settings.c_oflag & OPOST, 0u);

    EXPECT_EQ(ExclusiveFlag(pty.SlaveFd()), 1);
    if (::geteuid() != 0) {  // the superuser is not held off by the exclusive flag
        SerialPort second;
        EXPECT_FALSE(second.Open(pty.SlavePath(), kBaud));
    }
    port.Close();
    EXPECT_EQ(ExclusiveFlag(pty.SlaveFd()), 0);
    EXPECT_TRUE(port.Open(pty.SlavePath(), kBaud));
}

TEST_F(SerialPortTest, EveryByteValuePassesBothWays) {
    std::vector<std::uint8_t> all(256);
    std::iota(all.begin(), all.end(), 0);

    ASSERT_EQ(::write(pty.MasterFd(), all.data(), all.size()), 256);
    EXPECT_EQ(ReadPort(port, all.size()), all);

    ASSERT_TRUE(port.Write(all.data(), all.size(), 1s));
    EXPECT_EQ(ReadMaster(pty.MasterFd(), all.size()), all);
}

TEST_F(SerialPortTest, ReadEndsOnTimeoutAndOnInterrupt) {
    std::uint8_t byte = 0;
    EXPECT_EQ(port.Read(&byte, 1, 20ms).status, SerialPort::ReadStatus::Timeout);
    port.Interrupt();
    EXPECT_EQ(port.Read(&byte, 1, 60s).status, SerialPort::ReadStatus::Interrupted);
    EXPECT_EQ(port.Read(&byte, 1, 60s).status, SerialPort::ReadStatus::Interrupted);
}

TEST_F(SerialPortTest, LongWriteIsCompletedAcrossShortWrites) {
    std::vector<std::uint8_t> data(256 * 1024);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    std::vector<std::uint8_t> received;
    std::thread drain([&] { received = ReadMaster(pty.MasterFd(), data.size(), 20s); });
    EXPECT_TRUE(port.Write(data.data(), data.size(), 20s));
    drain.join();
    EXPECT_EQ(received, data);
}

TEST_F(SerialPortTest, WriteFailsWhenTheLineDoesNotDrain) {
    const std::vector<std::uint8_t> data(1024 * 1024, 0x55);
    EXPECT_FALSE(port.Write(data.data(), data.size(), 50ms));
}

// A write that queued none of its bytes takes nothing back from the queue: every byte that the writes
// before it queued whole still reaches the far end.
TEST_F(SerialPortTest, WriteThatQueuedNothingDiscardsNothing) {
    std::vector<std::uint8_t> queued;
    std::uint8_t byte = 0;
    // Nobody reads the far end: the queue fills up, one whole write at a time.
    while (port.Write(&byte, 1, 0ms)) {
        queued.push_back(byte++);
        ASSERT_LT(queued.size(), 16u * 1024 * 1024) << "the line never filled up";
    }
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(ReadMaster(pty.MasterFd(), queued.size()), queued);
}

TEST_F(SerialPortTest, PurgeDropsPendingInput) {
    ASSERT_EQ(::write(pty.MasterFd(), "abc", 3), 3);
    std::this_thread::sleep_for(50ms);  // the pseudo-terminal moves the bytes over asynchronously
    EXPECT_TRUE(port.Purge());
    std::uint8_t byte = 0;
    EXPECT_EQ(port.Read(&byte, 1, 20ms).status, SerialPort::ReadStatus::Timeout);
}

TEST_F(SerialPortTest, HangUpIsReportedAsAFailedLine) {
    pty.CloseMaster();
    std::uint8_t byte = 0;
    EXPECT_EQ(port.Read(&byte, 1, 1s).status, SerialPort::ReadStatus::Failed);
    EXPECT_FALSE(port.Write(&byte, 1, 20ms));
}

TEST(SerialPortOpenTest, RefusesWhatIsNoUsableTty) {
    kv::test::PseudoTerminal pty;
    char regularFile[] = "/tmp/kv-serial-XXXXXX";
    const int fd = ::mkstemp(regularFile);
    ASSERT_GE(fd, 0);
    ::close(fd);

    SerialPort port;
    EXPECT_FALSE(port.Open("/nonexistent/ttyS0", kBaud));
    EXPECT_FALSE(port.Open(regularFile, kBaud));
    EXPECT_FALSE(port.Open(pty.SlavePath(), 12345));
    EXPECT_FALSE(port.IsOpen());
    std::remove(regularFile);
}

}  // namespace
