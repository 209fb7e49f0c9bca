#include "RealProgram.h"

#include "support/HangGuard.h"

#include <QSettings>

namespace nookly {

RealProgram::~RealProgram()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

void RealProgram::setSettings(const QList<std::pair<QString, QVariant>>& values) const
{
    home_.dir(QStringLiteral(".config/Nookly"));
    QSettings settings(settingsFile(), QSettings::IniFormat);
    for (const auto& [key, value] : values)
        settings.setValue(key, value);
}

bool RealProgram::start(const QStringList& args)
{
    QProcessEnvironment env = x_.environment(QProcessEnvironment::systemEnvironment());
    env.insert(QStringLiteral("HOME"), home_.root());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.path(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home_.path(QStringLiteral(".local/share")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home_.path(QStringLiteral(".cache")));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0")); // the exit's time, not leaks
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start(QStringLiteral(NOOKLY_BINARY), args);
    return process_.waitForStarted(kHangMs);
}

std::uint32_t RealProgram::waitForWindow(int ms) const
{
    std::uint32_t window = 0;
    waitUntil([&] { return (window = x_.findWindow(QStringLiteral("Nookly"))) != 0; }, ms);
    return window;
}

bool RealProgram::waitForEnd(int ms)
{
    // An end that a turn of the event loop has taken in already is no wait's:
    // waitForFinished says false for a process that is no longer running.
    if (process_.state() == QProcess::NotRunning || process_.waitForFinished(ms))
        return true;
    process_.kill();
    process_.waitForFinished();
    return false;
}

} // namespace nookly
