#include "toolkit/regular_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vortane {

namespace {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString NotARegularFile(mode_t mode)
{
    const char* kind = "an unknown kind of file";
    if (S_ISDIR(mode))
        kind = "a folder";
    else if (S_ISFIFO(mode))
        kind = "a named pipe";
    else if (S_ISSOCK(mode))
        kind = "a socket";
    else if (S_ISCHR(mode) || S_ISBLK(mode))
        kind = "a device";
    return QStringLiteral("Not a regular file (%1)").arg(QLatin1String(kind));
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Hands the descriptor over to the caller.
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

}  // namespace

bool OpenRegularFile(const QString& fileName, QFile& file, QString& error)
{
    const QByteArray name = QFile::encodeName(fileName);
    // Looked at before it is opened: opening a device or a socket can do
    // things of its own or fail with a reason that says something else.
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        error = SystemReason(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = NotARegularFile(status.st_mode);
        return false;
    }
    // Something else may have taken the name since: opened without waiting
    // (a named pipe would wait for a writer) and looked at again. The flag
    // changes nothing for a regular file.
    Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        error = SystemReason(errno);
        return false;
    }
    if (::fstat(fd.get(), &status) != 0) {
        error = SystemReason(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = NotARegularFile(status.st_mode);
        return false;
    }
    // The file owns the descriptor from here on.
    const int owned = fd.Release();
    if (!file.open(owned, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(owned);
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace vortane
