#pragma once

#include "TempTree.h"

#include <QDBusConnection>
#include <QProcess>
#include <QString>

namespace nookly {

// A session bus daemon of the test's own, stopped when the object goes. It is
// ready once it has printed the address it listens on. Its socket lies in a
// folder of its own, removed with it: a daemon that is killed leaves its
// socket behind, and the session's default place is the temporary folder.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when the daemon did not start; `failure()` then says why.
    const QString& address() const { return address_; }
    const QString& failure() const { return failure_; }

    // A new connection to the bus, known by `name` inside this process; it is
    // closed when the bus stops.
    QDBusConnection connect(const QString& name);

private:
    TempTree folder_; // outlives the daemon
    QProcess daemon_;
    QString address_;
    QString failure_;
    QStringList names_;
};

} // namespace nookly
