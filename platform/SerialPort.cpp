#include "platform/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

namespace kv {
namespace {

using Clock = std::chrono::steady_clock;

struct BaudRate {
    unsigned baud;
    speed_t speed;
};

constexpr BaudRate kBaudRates[] = {{1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
                                   {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};

bool FindSpeed(unsigned baud, speed_t& speed) {
    for (const BaudRate& rate : kBaudRates) {
        if (rate.baud == baud) {
            speed = rate.speed;
            return true;
        }
    }
    return false;
}

// Raw mode is what keeps the link byte-transparent: a cooked line discipline would eat 0x03 (interrupt),
// 0x15 (kill), 0x11/0x13 (XON/XOFF), map 0x0D and echo every byte back to the target.
bool ConfigureRaw(int fd, speed_t speed) {
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0)
        return false;
    ::cfmakeraw(&settings);
    settings.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~(IXON | IXOFF | IXANY);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (::cfsetispeed(&settings, speed) != 0 || ::cfsetospeed(&settings, speed) != 0)
        return false;
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

// The target does not use the modem lines. Pseudo-terminals have none and refuse the request, which
// is no reason to refuse the port.
void DropModemLines(int fd) {
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd, TIOCMBIC, &lines);
}

int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool WaitWritable(int fd, Clock::time_point deadline) {
    const int left = MillisecondsUntil(deadline);
    if (left == 0)
        return false;
    pollfd entry{fd, POLLOUT, 0};
    const int ready = ::poll(&entry, 1, left);
    if (ready < 0)
        return errno == EINTR;
    return ready > 0 && (entry.revents & POLLOUT) != 0;
}

}  // namespace

SerialPort::~SerialPort() {
    Close();
}

bool SerialPort::Open(const std::string& devicePath, unsigned baud) {
    Close();
    speed_t speed{};
    if (!FindSpeed(baud, speed))
        return false;
    // Non-blocking from the start: a tty without carrier would otherwise block the open itself.
    fd_ = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0 || ::ioctl(fd_, TIOCEXCL) != 0 || !ConfigureRaw(fd_, speed) || !Purge()) {
        Close();
        return false;
    }
    DropModemLines(fd_);
    return true;
}

void SerialPort::Close() {
    if (fd_ < 0)
        return;
    // The exclusive flag belongs to the tty, not to this descriptor: left set, it would lock out the
    // next open for as long as anyone else keeps the tty alive.
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
    fd_ = -1;
    wakeFd_ = -1;
}

SerialPort::ReadResult SerialPort::Read(std::uint8_t* buffer, std::size_t size,
                                        std::chrono::milliseconds timeout,
                                        const std::function<void()>& onArrival) {
    if (fd_ < 0)
        return {ReadStatus::Failed, 0};
    pollfd entries[] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    const int ready = ::poll(entries, std::size(entries), static_cast<int>(timeout.count()));
    if (ready < 0)
        return {errno == EINTR ? ReadStatus::Data : ReadStatus::Failed, 0};
    if (ready == 0)
        return {ReadStatus::Timeout, 0};
    if (entries[1].revents & POLLIN)
        return {ReadStatus::Interrupted, 0};
    if ((entries[0].revents & POLLIN) == 0)
        return {ReadStatus::Failed, 0};
    if (onArrival)
        onArrival();
    const ssize_t count = ::read(fd_, buffer, size);
    if (count > 0)
        return {ReadStatus::Data, static_cast<std::size_t>(count)};
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return {ReadStatus::Data, 0};
    return {ReadStatus::Failed, 0};
}

bool SerialPort::Write(const std::uint8_t* data, std::size_t count, std::chrono::milliseconds timeout) {
    if (fd_ < 0)
        return false;
    const Clock::time_point deadline = Clock::now() + timeout;
    const std::size_t total = count;
    while (count > 0) {
        const ssize_t written = ::write(fd_, data, count);
        if (written > 0) {
            data += written;
            count -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno == EAGAIN && WaitWritable(fd_, deadline)) {
            continue;
        } else {
            // Part of the bytes queued: they go, or a half frame would follow later. A write that queued
            // nothing leaves the queue alone: what waits there was written whole, by others.
            if (count < total)
                ::tcflush(fd_, TCOFLUSH);
            return false;
        }
    }
    return true;
}

bool SerialPort::Purge() {
    return fd_ >= 0 && ::tcflush(fd_, TCIOFLUSH) == 0;
}

std::size_t SerialPort::PendingInput() const {
    int count = 0;
    if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &count) != 0 || count < 0)
        return 0;
    return static_cast<std::size_t>(count);
}

void SerialPort::Interrupt() {
    if (wakeFd_ >= 0)
        ::eventfd_write(wakeFd_, 1);
}

}  // namespace kv
