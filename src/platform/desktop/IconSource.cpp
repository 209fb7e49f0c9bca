#include "platform/desktop/IconSource.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace nookly {

namespace {

void addName(QStringList& names, const QString& name)
{
    if (!name.isEmpty() && !names.contains(name))
        names << name;
}

} // namespace

IconSource iconOfPath(const QString& path)
{
    const QMimeDatabase mimes;
    const QFileInfo info(path);
    // A folder is known by what it is; anything else only by its name, so that
    // no file is ever opened to sniff its content.
    const QMimeType type = info.isDir() ? mimes.mimeTypeForName(QStringLiteral("inode/directory"))
                                        : mimes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    IconSource source;
    addName(source.themeNames, type.iconName());
    addName(source.themeNames, type.genericIconName());
    if (info.isDir())
        addName(source.themeNames, QStringLiteral("folder"));
    return source;
}

IconSource iconOfApplication(const DesktopEntry& entry)
{
    IconSource source;
    QString icon = entry.icon;
    if (icon.startsWith(u'/')) {
        if (QFileInfo(icon).isFile())
            source.file = icon;
    } else if (!icon.isEmpty()) {
        // Names should come without an extension; some entries still carry one.
        for (const auto* ext : {".png", ".svg", ".xpm"})
            if (icon.endsWith(QLatin1String(ext)))
                icon.chop(4);
        addName(source.themeNames, icon);
    }
    addName(source.themeNames, QStringLiteral("application-x-executable"));
    return source;
}

QIcon iconFrom(const IconSource& source)
{
    if (!source.file.isEmpty()) {
        QIcon icon(source.file);
        if (!icon.isNull())
            return icon;
    }
    for (const QString& name : source.themeNames)
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    return {};
}

} // namespace nookly
