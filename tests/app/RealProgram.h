#pragma once

#include "XDisplay.h"
#include "support/TempTree.h"

#include <QProcess>
#include <QString>
#include <QVariant>

#include <utility>

namespace nookly {

// The real program, started as a user would on a test's X server, with a
// temporary folder as its home (its settings in `.config/Nookly/Nookly.ini`,
// its saved scan in `.local/share/Nookly`).
class RealProgram {
public:
    RealProgram(const XDisplay& x, const TempTree& home) : x_(x), home_(home) {}
    ~RealProgram();

    // Writes these settings into the file the program reads.
    void setSettings(const QList<std::pair<QString, QVariant>>& values) const;
    // The settings file as the program left it.
    QString settingsFile() const { return home_.path(QStringLiteral(".config/Nookly/Nookly.ini")); }
    // The saved scan, there once a scan has ended.
    QString lastScan() const { return home_.path(QStringLiteral(".local/share/Nookly/last-scan.json")); }

    // Starts the program with `args`; whether it started.
    bool start(const QStringList& args = {});
    // Waits until its window titled "Nookly" maps; the window, or 0.
    std::uint32_t waitForWindow(int ms = 120000) const;
    // Waits at most `ms` for it to end by itself (it is killed after); whether it did.
    bool waitForEnd(int ms);
    QProcess& process() { return process_; }

private:
    const XDisplay& x_;
    const TempTree& home_;
    QProcess process_;
};

} // namespace nookly
