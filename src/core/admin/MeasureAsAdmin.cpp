#include "core/admin/MeasureAsAdmin.h"
#include "core/admin/Switches.h"

#include "core/scan/Progress.h"
#include "core/admin/ScanFailure.h"
#include "platform/OwnExecutable.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

constexpr int kPollMs = 300;
// Far above any real progress file; a larger one is not read.
constexpr qint64 kMaxProgressBytes = 1024 * 1024;

[[noreturn]] void raise(int error, const char* what, const QString& path)
{
    throw ScanFailure::stepFailed(QString::fromLatin1(what) + u' ' + path + QStringLiteral(": ")
                                  + QString::fromStdString(std::generic_category().message(error)));
}

// The private folder the two processes share: made new with mode 0700, removed
// with everything in it when this goes out of scope.
class ExchangeFolder {
public:
    explicit ExchangeFolder(const QString& parent)
        : path_(parent + QStringLiteral("/brindlewick-")
                + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
    {
        const QByteArray name = QFile::encodeName(path_);
        // Exclusive: a folder that already exists (or a link in its place) is never taken over.
        if (::mkdir(name.constData(), 0700) != 0)
            raise(errno, "Cannot create the folder", path_);
        // The helper insists on exactly 0700, whatever the umask took away.
        const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 || ::fchmod(fd, 0700) != 0) {
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            ::rmdir(name.constData());
            raise(error, "Cannot prepare the folder", path_);
        }
        ::close(fd);
    }
    ~ExchangeFolder() { QDir(path_).removeRecursively(); }
    ExchangeFolder(const ExchangeFolder&) = delete;
    ExchangeFolder& operator=(const ExchangeFolder&) = delete;

    const QString& path() const { return path_; }
    QString file(const char* name) const { return path_ + u'/' + QLatin1String(name); }

private:
    QString path_;
};

void writeSkip(const ExchangeFolder& folder, const QStringList& skip)
{
    QSaveFile file(folder.file("skip.txt"));
    if (!file.open(QIODevice::WriteOnly) || file.write(skip.join(u'\n').toUtf8()) < 0 || !file.commit())
        throw ScanFailure::stepFailed(file.fileName() + QStringLiteral(": ") + file.errorString());
}

void askToCancel(const ExchangeFolder& folder)
{
    const int fd = ::open(QFile::encodeName(folder.file("cancel")).constData(),
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

void readProgress(const ExchangeFolder& folder, ScanState& state)
{
    QFile file(folder.file("progress.json"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    if (const auto p = progressFromJson(file.read(kMaxProgressBytes)))
        state.set(p->bytes, p->files, p->current, p->done, p->units);
}

RawScan readResult(const ExchangeFolder& folder)
{
    QFile file(folder.file("result.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw ScanFailure::failed(QStringLiteral("The password scan returned nothing."));
    const QByteArray json = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ScanFailure::failed(QStringLiteral("The password scan returned nothing."));
    QString error;
    auto raw = rawScanFromJson(json, &error);
    if (!raw)
        throw ScanFailure::stepFailed(error);
    return std::move(*raw);
}

ChildProcess startHelper(const HelperRoad& road, const QStringList& command)
{
    try {
        return road.start(command);
    } catch (const std::system_error& e) {
        throw ScanFailure::stepFailed(QStringLiteral("Cannot start the helper: ") + QString::fromStdString(e.what()));
    }
}

} // namespace

RawScan measureAsAdmin(const QString& root, const QStringList& skip, ScanState& state, const HelperRoad& road)
{
    // In plain form: the helper refuses a name with an empty or "." component.
    const QString parent = QDir::cleanPath(road.tempFolder.isEmpty() ? Platform::privateTemp() : road.tempFolder);
    const ExchangeFolder folder(parent);
    writeSkip(folder, skip);

    const QString executable = road.executable.isEmpty() ? ownExecutable() : road.executable;
    ChildProcess helper = startHelper(road, {executable, QString::fromLatin1(helperSwitch), root, folder.path()});
    while (helper.running()) {
        if (state.cancelled())
            askToCancel(folder);
        readProgress(folder, state);
        // Sleeps between polls while reading what the prompt process prints, so
        // that it never blocks on a full pipe; wakes at once when it ends.
        helper.waitFor(kPollMs);
    }

    const auto code = helper.exitCode();
    if (code == kPromptDismissed)
        throw ScanFailure::cancelled();
    if (code != 0)
        throw ScanFailure::failed(QStringLiteral("The password scan stopped."));
    // The helper's last word on progress, so that the state ends where it did.
    readProgress(folder, state);
    return readResult(folder);
}

} // namespace nookly
