/*
 * Finds the folders that hold freedesktop application entries and reads entries from them without
 * running anything. Every entry is read through readDesktopEntry, which takes the bytes from
 * readRegularFile and keeps only Name, Icon, Type and Hidden from the [Desktop Entry] group.
 * desktopEntryById and installedApplications both walk the folders in the order given, so an
 * earlier folder wins over a later one.
 */
#include "platform/desktop/DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

constexpr qint64 kMaxEntry = 64 * 1024;
const QString kSuffix = QStringLiteral(".desktop");

QString environmentOr(const char* name, const QString& fallback)
{
    // An empty variable counts as unset, so XDG_DATA_HOME="" still falls back to ~/.local/share.
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

// The bytes of a regular file, opened without following the name into a FIFO
// or a device: O_NONBLOCK makes the open return at once, fstat then refuses it.
std::optional<QByteArray> readRegularFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes;
    // The buffer holds at most the size fstat reported, capped at kMaxEntry: a 100 KiB file yields
    // its first 65536 bytes, and an empty one yields none.
    bytes.resize(qsizetype(std::min<qint64>(st.st_size, kMaxEntry)));
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        // A read interrupted by a signal is retried; end of file or any other error stops the
        // loop, and the truncate below drops what was never filled.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    bytes.truncate(got);
    return bytes;
}

// The value of a desktop entry string, with its escapes undone.
QString unescaped(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        switch (value[++i].unicode()) {
        case 's': out += u' '; break;
        case 'n': out += u'\n'; break;
        case 't': out += u'\t'; break;
        case 'r': out += u'\r'; break;
        case '\\': out += u'\\'; break;
        // An unknown escape keeps both characters: "a\;b" stays "a\;b", while "a\sb" becomes "a
        // b".
        default: out += u'\\'; out += value[i]; break;
        }
    }
    return out;
}

} // namespace

QStringList applicationFolders()
{
    const QString home = QDir::homePath();
    QStringList data{environmentOr("XDG_DATA_HOME", home + QStringLiteral("/.local/share"))};
    // With XDG_DATA_DIRS set to "/opt/share::share", "/opt/share" is kept, the empty part is
    // dropped by the split, and "share" is dropped below as relative.
    data += environmentOr("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"))
                .split(u':', Qt::SkipEmptyParts);
    data << home + QStringLiteral("/.local/share/flatpak/exports/share")
         << QStringLiteral("/var/lib/flatpak/exports/share");
    QStringList folders;
    for (const QString& dir : data) {
        if (!dir.startsWith(u'/')) // relative entries are invalid by the standard
            continue;
        // cleanPath turns "/usr/share/" plus "/applications" into "/usr/share/applications", so
        // the duplicate check sees a single spelling of each folder.
        const QString folder = QDir::cleanPath(dir + QStringLiteral("/applications"));
        if (!folders.contains(folder))
            folders << folder;
    }
    return folders;
}

std::optional<DesktopEntry> readDesktopEntry(const QString& file)
{
    const auto bytes = readRegularFile(file);
    if (!bytes)
        return std::nullopt;
    const QString text = QString::fromUtf8(*bytes);
    DesktopEntry entry;
    entry.id = QFileInfo(file).fileName();
    if (entry.id.endsWith(kSuffix))
        entry.id.chop(kSuffix.size());
    bool inMain = false;
    bool application = false;
    bool hidden = false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Any group header switches reading on or off, so keys in an action group that follows
            // [Desktop Entry] are ignored.
            inMain = line == u"[Desktop Entry]";
            continue;
        }
        if (!inMain)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        // Only the untranslated keys: "Name[de]" is another key.
        const QStringView key = line.left(eq).trimmed();
        const QStringView value = line.mid(eq + 1).trimmed();
        // A repeated key overwrites the earlier value. Type and Hidden compare exactly, so
        // "Hidden=True" does not hide the entry.
        if (key == u"Name")
            entry.name = unescaped(value);
        else if (key == u"Icon")
            entry.icon = unescaped(value);
        else if (key == u"Type")
            application = value == u"Application";
        else if (key == u"Hidden")
            hidden = value == u"true";
    }
    if (!application || hidden)
        return std::nullopt;
    return entry;
}

std::optional<DesktopEntry> desktopEntryById(const QString& id, const QStringList& folders)
{
    // An empty id, or one holding '/', is refused, so the id can only name a file directly inside
    // one of the folders.
    if (id.isEmpty() || id.contains(u'/'))
        return std::nullopt;
    for (const QString& folder : folders)
        if (auto entry = readDesktopEntry(folder + u'/' + id + kSuffix))
            return entry;
    return std::nullopt;
}

std::vector<DesktopEntry> installedApplications(const QStringList& folders)
{
    std::vector<DesktopEntry> entries;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        const QStringList names = QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files | QDir::System,
                                                         QDir::Unsorted);
        for (const QString& name : names) {
            QString id = name;
            id.chop(kSuffix.size());
            if (seen.contains(id))
                continue;
            // The id is marked seen before its file is read, so an entry that is Hidden or
            // unreadable in an earlier folder still hides the same id in later folders.
            seen.insert(id);
            if (auto entry = readDesktopEntry(folder + u'/' + name))
                entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

} // namespace nookly
