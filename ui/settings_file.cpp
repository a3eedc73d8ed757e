#include "ui/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace elcalc::ui {
namespace {

// A lock file QLockFile reads is no more than a line of a number and two names.
constexpr off_t kLargestLock = 4096;
constexpr int kLockWaitMs = 200;

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("a directory");
    if (S_ISFIFO(mode)) return QStringLiteral("a FIFO");
    if (S_ISCHR(mode)) return QStringLiteral("a character device");
    if (S_ISBLK(mode)) return QStringLiteral("a block device");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    return QStringLiteral("no regular file");
}

// Why a file of this status is no settings file; empty for one that can be.
QString Unfit(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return KindOf(status.st_mode) + QStringLiteral(", not a settings file");
    if (status.st_size > SettingsFile::kLargest) {
        return QStringLiteral("%1 bytes, more than a settings file's %2").arg(status.st_size).arg(SettingsFile::kLargest);
    }
    return {};
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The regular file the text is to replace: the path itself, or the file a
// link at the path leads to; a path where nothing stands yet is created.
// Empty, with why, for anything else.
QByteArray WritableTarget(const QByteArray& path, struct stat& status, bool& exists, QString& why) {
    struct stat own;
    exists = false;
    if (::lstat(path.constData(), &own) != 0) {
        if (errno == ENOENT) return path;
        why = QStringLiteral("cannot be looked at: ") + ErrorText(errno);
        return {};
    }
    QByteArray target = path;
    if (S_ISLNK(own.st_mode)) {
        char resolved[PATH_MAX];
        if (!::realpath(path.constData(), resolved)) {
            why = QStringLiteral("a link to nothing that can be written (") + ErrorText(errno) + u')';
            return {};
        }
        target = resolved;
    }
    if (::stat(target.constData(), &status) != 0) {
        why = QStringLiteral("cannot be looked at: ") + ErrorText(errno);
        return {};
    }
    if (!S_ISREG(status.st_mode)) {
        why = (target == path ? QString() : QStringLiteral("a link to ")) + KindOf(status.st_mode);
        return {};
    }
    exists = true;
    return target;
}

// Writes the text to a new file beside the target and renames it over the
// target, so that a reader finds the old text or the new, never half of one.
QString Replace(const QByteArray& target, bool exists, const struct stat& status, std::string_view text) {
    const QByteArray folder = QFileInfo(QString::fromLocal8Bit(target)).absolutePath().toLocal8Bit();
    const QByteArray base = QFileInfo(QString::fromLocal8Bit(target)).fileName().toLocal8Bit();
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = folder + "/." + base + "." + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return QStringLiteral("cannot be written: ") + ErrorText(errno);
    Descriptor file(fd);
    bool done = WriteAll(file.get(), text);
    if (done && exists) done = ::fchmod(file.get(), status.st_mode & 07777) == 0;
    if (done) done = ::fsync(file.get()) == 0;
    if (done) done = ::close(file.release()) == 0;
    if (done) done = ::rename(temporary.constData(), target.constData()) == 0;
    if (done) return {};
    const int error = errno;
    ::unlink(temporary.constData());
    return QStringLiteral("cannot be written: ") + ErrorText(error);
}

// QLockFile reads a lock file it finds to its end to see whose it is: only
// one that can be a lock file is left to it.
bool CanBeALock(const QString& path) {
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return errno == ENOENT;
    return S_ISREG(status.st_mode) && status.st_size <= kLargestLock;
}

}  // namespace

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

QString SettingsFile::OfTheUser() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/elcalc/elcalc.conf");
}

SettingsFile::Reading SettingsFile::Read() const {
    const QByteArray path = QFile::encodeName(path_);
    // Looked at before it is opened: opening a device or a FIFO may do
    // something of its own, and the descriptor is looked at again after, for
    // what stands at the path may have changed in between.
    struct stat status;
    if (::stat(path.constData(), &status) != 0) {
        if (errno == ENOENT) return {std::string(), {}};
        return {std::nullopt, QStringLiteral("cannot be read: ") + ErrorText(errno)};
    }
    if (QString unfit = Unfit(status); !unfit.isEmpty()) return {std::nullopt, unfit};
    Descriptor file(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) return {std::string(), {}};
        return {std::nullopt, QStringLiteral("cannot be read: ") + ErrorText(errno)};
    }
    if (::fstat(file.get(), &status) != 0) return {std::nullopt, QStringLiteral("cannot be read: ") + ErrorText(errno)};
    if (QString unfit = Unfit(status); !unfit.isEmpty()) return {std::nullopt, unfit};

    // A file that grew since it was looked at is read no further than one
    // byte past the largest.
    std::string text(static_cast<std::size_t>(kLargest) + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t read = ::read(file.get(), text.data() + got, text.size() - got);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) return {std::nullopt, QStringLiteral("cannot be read: ") + ErrorText(errno)};
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    if (got > static_cast<std::size_t>(kLargest)) {
        return {std::nullopt, QStringLiteral("more than a settings file's %1 bytes").arg(kLargest)};
    }
    text.resize(got);
    return {std::move(text), {}};
}

SettingsFile::Update SettingsFile::Change(
    const std::function<std::optional<std::string>(const std::string& now)>& change) const {
    const auto fail = [this](const QString& why) {
        TellAboutSettings(path_, QStringLiteral("not saved, %1; the series chosen hold until elcalc ends").arg(why));
        return Update::Failed;
    };
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath())) return fail(QStringLiteral("its folder cannot be made"));

    const QString lockPath = path_ + QStringLiteral(".lock");
    if (!CanBeALock(lockPath) || !CanBeALock(lockPath + QStringLiteral(".rmlock"))) {
        return fail(QStringLiteral("%1 stands where its lock file goes").arg(lockPath));
    }
    QLockFile lock(lockPath);
    if (!lock.tryLock(kLockWaitMs)) {
        return fail(lock.error() == QLockFile::LockFailedError ? QStringLiteral("its lock is held elsewhere")
                                                               : QStringLiteral("its lock cannot be taken"));
    }

    const Reading now = Read();
    if (!now.text) return fail(now.problem);
    const std::optional<std::string> next = change(*now.text);
    if (!next) return Update::Kept;

    struct stat status {};
    bool exists = false;
    QString why;
    const QByteArray target = WritableTarget(QFile::encodeName(path_), status, exists, why);
    if (target.isEmpty()) return fail(why);
    why = Replace(target, exists, status, *next);
    if (!why.isEmpty()) return fail(why);
    return Update::Written;
}

void TellAboutSettings(const QString& path, const QString& text) {
    std::fputs(QStringLiteral("elcalc: %1: %2\n").arg(path, text).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

}  // namespace elcalc::ui
