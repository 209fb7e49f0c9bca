#include "platform/desktop/Appearance.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#include <cstdio>

namespace nookly {

std::atomic<bool> Appearance::dark_{false};

namespace {

const char* const kPortalService = "org.freedesktop.portal.Desktop";
const char* const kPortalPath = "/org/freedesktop/portal/desktop";
const char* const kSettings = "org.freedesktop.portal.Settings";
const char* const kNamespace = "org.freedesktop.appearance";
const char* const kKey = "color-scheme";

// -1: no override; 0 light; 1 dark.
thread_local int drawnAs = -1;

// The portal wraps values in variants, "Read" even twice.
QVariant unwrap(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

Appearance& Appearance::shared()
{
    static Appearance* instance = new Appearance; // lives as long as the program
    return *instance;
}

Appearance::Appearance()
{
    if (qGuiApp)
        qGuiApp->installEventFilter(this);
    followPortal(QDBusConnection::sessionBus());
    resolve();
}

Appearance::Choice Appearance::choiceFromText(const QString& text)
{
    if (text == QLatin1String("light"))
        return Choice::light;
    if (text == QLatin1String("dark"))
        return Choice::dark;
    return Choice::automatic;
}

QString Appearance::text(Choice choice)
{
    switch (choice) {
    case Choice::light: return QStringLiteral("light");
    case Choice::dark: return QStringLiteral("dark");
    case Choice::automatic: break;
    }
    return QStringLiteral("auto");
}

void Appearance::setChoice(Choice choice)
{
    choice_ = choice;
    resolve();
}

bool Appearance::isDark()
{
    if (drawnAs >= 0)
        return drawnAs == 1;
    return dark_.load(std::memory_order_relaxed);
}

bool Appearance::desktopPrefersDark() const
{
    if (portalDark_)
        return *portalDark_;
    if (qGuiApp)
        return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    return false;
}

void Appearance::portalSchemeChanged(unsigned value)
{
    if (value == 1)
        portalDark_ = true;
    else if (value == 2)
        portalDark_ = false;
    else
        portalDark_.reset();
    resolve();
}

void Appearance::onSettingChanged(const QString& ns, const QString& key, const QDBusVariant& value)
{
    if (ns == QLatin1String(kNamespace) && key == QLatin1String(kKey))
        portalSchemeChanged(unwrap(value.variant()).toUInt());
}

void Appearance::followPortal(const QDBusConnection& connection)
{
    QDBusConnection bus = connection;
    if (!bus.isConnected())
        return;
    // QtDBus matches a slot to the signal by its parameters' type names, and a
    // type is known by name only once registered: Qt 6.4 has not registered
    // QDBusVariant by then, and without it the connection is refused.
    qRegisterMetaType<QDBusVariant>();
    if (!bus.connect(QLatin1String(kPortalService), QLatin1String(kPortalPath), QLatin1String(kSettings),
                     QStringLiteral("SettingChanged"), this,
                     SLOT(onSettingChanged(QString, QString, QDBusVariant)))) {
        const QByteArray why = bus.lastError().message().toLocal8Bit();
        std::fprintf(stderr, "nookly: cannot follow the desktop's changes of colour scheme%s%s\n",
                     why.isEmpty() ? "" : ": ", why.constData());
    }

    // Asked once, at start-up, and waited for briefly: answering later would
    // flash the light look on a dark desktop. A portal that does not answer in
    // time leaves the palette to decide.
    QDBusMessage read = QDBusMessage::createMethodCall(QLatin1String(kPortalService), QLatin1String(kPortalPath),
                                                       QLatin1String(kSettings), QStringLiteral("Read"));
    read << QLatin1String(kNamespace) << QLatin1String(kKey);
    const QDBusMessage reply = bus.call(read, QDBus::Block, 300);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        bool ok = false;
        const unsigned value = unwrap(reply.arguments().constFirst()).toUInt(&ok);
        if (ok)
            portalSchemeChanged(value);
    }
}

bool Appearance::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange)
        resolve();
    return QObject::eventFilter(watched, event);
}

void Appearance::resolve()
{
    bool dark = false;
    switch (choice_) {
    case Choice::light: dark = false; break;
    case Choice::dark: dark = true; break;
    case Choice::automatic: dark = desktopPrefersDark(); break;
    }
    if (dark_.exchange(dark, std::memory_order_relaxed) != dark)
        emit changed(dark);
}

Appearance::Scope::Scope(bool dark) : saved_(drawnAs)
{
    drawnAs = dark ? 1 : 0;
}

Appearance::Scope::~Scope()
{
    drawnAs = saved_;
}

} // namespace nookly
