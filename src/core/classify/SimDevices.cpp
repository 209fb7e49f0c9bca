/*
 * Recognises simulated-phone folders by their path and reads each device's name and runtime from
 * its own "device.plist". simID checks a path against a pattern built per profile from the
 * accounts path. simNames lists the current user's Devices folder and reads each entry's plist
 * through plistTextsOfFile. runtimeName shortens the stored runtime identifier.
 */
#include "core/classify/SimDevices.h"

#include "core/system/Folders.h"
#include "core/system/Paths.h"
#include "core/classify/Pattern.h"
#include "core/classify/PerProfile.h"
#include "core/classify/Plist.h"

#include <QFile>


namespace nookly {

namespace {

// Anchored at both ends, so only the device folder itself matches, never a file inside it.
PerProfile<QRegularExpression> devicePattern([](const Platform& p) {
    return compilePattern(u'^' + Platform::rx(p.accounts)
                          + QStringLiteral("/[^/]+/Library/Developer/CoreSimulator/Devices/[0-9A-F-]{36}$"));
});

// "com.apple.CoreSimulator.SimRuntime.iOS-18-2" -> "iOS 18.2".
QString runtimeName(const QString& identifier)
{
    const QString marker = QStringLiteral("SimRuntime.");
    const qsizetype at = identifier.lastIndexOf(marker);
    // With no marker, the whole identifier is kept.
    QString r = at < 0 ? identifier : identifier.mid(at + marker.size());
    r.replace(QStringLiteral("iOS-"), QStringLiteral("iOS "));
    // Runs after "iOS-" has become "iOS ", so only the version hyphens turn into dots.
    r.replace(u'-', u'.');
    return r;
}

} // namespace

std::optional<QString> simID(const QString& path)
{
    if (!patternFound(devicePattern.get(), path))
        return std::nullopt;
    return lastComponent(path);
}

SimNames simNames()
{
    // Only the current user's home is read, though simID accepts any account's devices.
    const QString folder = homeFolder() + QStringLiteral("/Library/Developer/CoreSimulator/Devices");
    SimNames names;
    const auto entries = listFolder(QFile::encodeName(folder));
    if (!entries)
        return names;
    for (const QByteArray& entryName : *entries) {
        const QString entry = QFile::decodeName(entryName);
        const auto texts = plistTextsOfFile(folder + u'/' + entry + QStringLiteral("/device.plist"));
        // Entries whose plist is missing, unreadable or not a dictionary are left out.
        if (!texts)
            continue;
        const QString name = texts->value(QStringLiteral("name"), QStringLiteral("Test phone"));
        // A plist without "runtime" yields an empty identifier, and so an empty runtime.
        names.insert(entry, {name, runtimeName(texts->value(QStringLiteral("runtime")))});
    }
    return names;
}

} // namespace nookly
