/*
 * Looks up account pictures by user name, with a cache that lasts the whole process. get checks
 * the images already found, then the names already known to have none. Only for a name that passes
 * isSafeName does it try the icon folder, then the account's .face file under the platform's
 * accounts folder. Either outcome is remembered. readRegularFile opens without blocking, checks
 * the open descriptor with fstat and reads at most 16 MiB; loadPicture then decodes the bytes.
 */
#include "style/UserPictures.h"

#include "platform/Platform.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

// Larger files are not account pictures; reading them would only stall the window.
constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;

// Each store is a function-local static, created on first use and shared by every call.
QString& iconFolderRef()
{
    static QString folder = QStringLiteral("/var/lib/AccountsService/icons");
    return folder;
}

QHash<QString, QImage>& cache()
{
    static QHash<QString, QImage> found;
    return found;
}

QSet<QString>& missing()
{
    static QSet<QString> none;
    return none;
}

// The bytes of a regular file, or nothing. Opened without blocking so that a
// FIFO planted under the picture's name cannot hang the window.
std::optional<QByteArray> readRegularFile(const QString& path)
{
    // O_NONBLOCK makes opening a FIFO that has no writer return at once instead of waiting.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QFile file;
    // AutoCloseHandle gives the descriptor to QFile, which closes it on every later return; only a
    // failed open needs the explicit close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    struct stat st {};
    // fstat on the already-open descriptor checks the very file that was opened. Empty files,
    // non-regular files and files over 16 MiB are refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 || st.st_size > kMaxPictureBytes)
        return std::nullopt;
    // The read is capped at the limit as well, in case the file has grown since fstat.
    return file.read(kMaxPictureBytes);
}

std::optional<QImage> loadPicture(const QString& path)
{
    const std::optional<QByteArray> bytes = readRegularFile(path);
    if (!bytes)
        return std::nullopt;
    QImage image;
    if (!image.loadFromData(*bytes) || image.isNull())
        return std::nullopt;
    return image;
}

} // namespace

bool UserPictures::isSafeName(const QString& name)
{
    // "." and ".." pass the character check but name directories, so they are refused by name.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.'
                        || u == '_' || u == '-';
        if (!ok)
            return false;
    }
    return true;
}

void UserPictures::setIconFolder(const QString& folder) { iconFolderRef() = folder; }
QString UserPictures::iconFolder() { return iconFolderRef(); }

std::optional<QImage> UserPictures::get(const QString& name)
{
    if (const auto hit = cache().constFind(name); hit != cache().cend())
        return *hit;
    if (missing().contains(name))
        return std::nullopt;

    std::optional<QImage> picture;
    // An unsafe name is never turned into a path; it is recorded as missing, like a name without a
    // picture.
    if (isSafeName(name)) {
        picture = loadPicture(iconFolder() + QLatin1Char('/') + name);
        if (!picture)
            picture = loadPicture(Platform::current().accounts + QLatin1Char('/') + name + QLatin1String("/.face"));
    }
    // Both hits and misses are kept, so each name reaches the disk at most once; a picture added
    // later is not seen.
    if (picture)
        cache().insert(name, *picture);
    else
        missing().insert(name);
    return picture;
}

} // namespace nookly
