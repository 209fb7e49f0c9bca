/*
 * Stands in for the desktop portal's Settings interface on a private bus, answering the appearance
 * colour-scheme queries from a worker thread. The constructor connects under its own name, moves a
 * virtual object holding the scheme to that thread, registers it at the portal path and claims the
 * portal's service name; ready() is true only if all of these worked. switchTo stores a new scheme
 * and then broadcasts SettingChanged.
 */
#include "StandInPortal.h"

#include "support/PrivateBus.h"

#include <QDBusMessage>
#include <QDBusVariant>

namespace nookly {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

} // namespace

class StandInPortal::Settings : public QDBusVirtualObject {
public:
    // Atomic because switchTo writes it on the caller's thread while handleMessage reads it on the
    // worker thread.
    std::atomic<unsigned> scheme{0};

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // Returning false leaves calls on any other interface unanswered by this object.
        if (message.interface() != kInterface)
            return false;
        const QVariantList args = message.arguments();
        // Both arguments must match exactly; a wrong count or another key falls through to
        // NotFound.
        const bool asked = args.size() == 2 && args[0].toString() == kNamespace && args[1].toString() == kKey;
        const QVariant value = QVariant::fromValue(QDBusVariant(scheme.load()));
        if (asked && message.member() == QLatin1String("Read"))
            // The older call wraps the value once more, as the portal does.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
        else if (asked && message.member() == QLatin1String("ReadOne"))
            connection.send(message.createReply(value));
        else
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                      QStringLiteral("no such setting")));
        return true;
    }
};

StandInPortal::StandInPortal(PrivateBus& bus, unsigned scheme)
    : bus_(bus.connect(QStringLiteral("stand-in-portal"))), settings_(std::make_unique<Settings>())
{
    settings_->scheme = scheme;
    settings_->moveToThread(&thread_);
    thread_.start();
    // The && chain stops at the first failure, so no service name is claimed without a connected
    // bus and a registered object.
    ready_ = bus_.isConnected() && bus_.registerVirtualObject(kPath, settings_.get()) &&
             bus_.registerService(kService);
}

StandInPortal::~StandInPortal()
{
    if (bus_.isConnected()) {
        bus_.unregisterService(kService);
        bus_.unregisterObject(kPath);
    }
    // The wait returns before settings_ is destroyed with the members, so the object is not
    // deleted while its thread runs.
    thread_.quit();
    thread_.wait();
}

void StandInPortal::switchTo(unsigned scheme)
{
    settings_->scheme = scheme;
    QDBusMessage changed = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
    changed << kNamespace << kKey << QVariant::fromValue(QDBusVariant(scheme));
    bus_.send(changed);
}

} // namespace nookly
