#include "toolkit/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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
    void Reset(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // Hands the descriptor over to the caller.
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes it now and tells whether that went well.
    bool Close() { return ::close(Release()) == 0; }

private:
    int fd_;
};

// "." and six letters or digits: short enough for any folder the target fits in.
QByteArray TemporaryName()
{
    static const char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name(".");
    for (int i = 0; i < 6; ++i)
        name += kCharacters[QRandomGenerator::global()->bounded(int(sizeof kCharacters) - 1)];
    return name;
}

// The file a name stands for once its links are followed, as far as they lead;
// a link that goes round in circles is left as it is, for the caller to fail on.
QFileInfo FinalTarget(const QString& fileName)
{
    QFileInfo target(fileName);
    int depth = 128;
    while (target.isSymLink() && --depth > 0)
        target.setFile(target.symLinkTarget());
    return depth > 0 ? target : QFileInfo(fileName);
}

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

bool ReplaceRegularFile(const QString& fileName, const QByteArray& data, QString& error)
{
    if (fileName.isEmpty()) {
        error = SystemReason(ENOENT);
        return false;
    }
    const QFileInfo target = FinalTarget(fileName);
    const QByteArray base = QFile::encodeName(target.fileName());
    if (base.isEmpty()) {
        error = SystemReason(EISDIR);
        return false;
    }
    // Everything happens inside the target's folder, by names relative to it.
    Descriptor folder(::open(QFile::encodeName(target.absolutePath()).constData(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) {
        error = SystemReason(errno);
        return false;
    }
    struct stat status {};
    const bool exists = ::fstatat(folder.get(), base.constData(), &status, 0) == 0;
    if (!exists && errno != ENOENT) {
        error = SystemReason(errno);
        return false;
    }
    if (exists && !S_ISREG(status.st_mode)) {
        error = NotARegularFile(status.st_mode);
        return false;
    }
    // Renaming over a file needs only the folder's permission; a write-protected
    // file is refused all the same.
    if (exists && ::faccessat(folder.get(), base.constData(), W_OK, AT_EACCESS) != 0) {
        error = SystemReason(errno);
        return false;
    }

    // A replaced file's data is readable by nobody else until its permissions
    // are copied over.
    QByteArray temporary;
    Descriptor fd;
    for (int attempt = 0; attempt < 100 && fd.get() < 0; ++attempt) {
        temporary = TemporaryName();
        fd.Reset(::openat(folder.get(), temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          exists ? 0600 : 0666));
        if (fd.get() < 0 && errno != EEXIST) {
            error = SystemReason(errno);
            return false;
        }
    }
    if (fd.get() < 0) {
        error = SystemReason(EEXIST);
        return false;
    }

    bool written = !exists || ::fchmod(fd.get(), status.st_mode & 07777) == 0;
    for (qsizetype done = 0; written && done < data.size();) {
        const ssize_t count = ::write(fd.get(), data.constData() + done, size_t(data.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count == 0)
            errno = EIO;  // a write that makes no headway
        written = count > 0;
        done += count;
    }
    if (!written)
        error = SystemReason(errno);
    if (written && ::fsync(fd.get()) != 0) {
        error = SystemReason(errno);
        written = false;
    }
    if (!fd.Close() && written) {
        error = SystemReason(errno);
        written = false;
    }
    if (written && ::renameat(folder.get(), temporary.constData(), folder.get(), base.constData()) != 0) {
        error = SystemReason(errno);
        written = false;
    }
    if (!written)
        ::unlinkat(folder.get(), temporary.constData(), 0);
    return written;
}

}  // namespace vortane
