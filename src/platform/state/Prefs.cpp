/*
 * Stores preferences in an INI file through QSettings and makes them observable key by key. Each
 * typed reader goes through read, which marks the key's Observable as accessed. set and remove
 * notify that field and emit changed only when the stored value really changes. The bindings
 * capture this, so the Prefs must outlive them.
 */
#include "platform/state/Prefs.h"

#include <cmath>

namespace nookly {

namespace {

bool scalar(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Whether storing `value` over `old` would change nothing. Scalars compare as
// text, since after a restart the stored value is text whatever it was.
bool sameStored(const QVariant& old, const QVariant& value)
{
    if (!old.isValid())
        return false;
    // Example: when "3" has been read back from the file, set(3) compares "3" with "3" and writes
    // nothing; true against "true" is treated the same way.
    if (scalar(old) && scalar(value))
        return old.toString() == value.toString();
    return old == value;
}

} // namespace

Prefs& Prefs::shared()
{
    static Prefs* prefs =
        new Prefs(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Nookly"),
                                              QStringLiteral("Nookly")));
    return *prefs;
}

Prefs::Prefs(const QString& file, QObject* parent)
    : QObject(parent), settings_(std::make_unique<QSettings>(file, QSettings::IniFormat))
{
}

Prefs::Prefs(std::unique_ptr<QSettings> settings) : settings_(std::move(settings)) {}

Prefs::~Prefs()
{
    settings_->sync();
}

Observable& Prefs::field(const QString& key) const
{
    // operator[] creates the key's field on first use, so reading a key that was never written
    // still leaves the observer waiting on it.
    return fields_[key];
}

QVariant Prefs::read(const QString& key) const
{
    field(key).access();
    return settings_->value(key);
}

QString Prefs::text(const QString& key, const QString& fallback) const
{
    const QVariant v = read(key);
    return v.isValid() ? v.toString() : fallback;
}

double Prefs::number(const QString& key, double fallback) const
{
    bool ok = false;
    const double value = read(key).toDouble(&ok); // text is read in the C locale
    // Text that does not parse, or that parses to infinity or NaN, gives the fallback.
    return ok && std::isfinite(value) ? value : fallback;
}

qint64 Prefs::integer(const QString& key, qint64 fallback) const
{
    const QVariant v = read(key);
    bool ok = false;
    const qint64 value = v.toLongLong(&ok);
    if (ok)
        return value;
    // A whole number written as a double ("1.5e+10") by an earlier run.
    const double d = v.toDouble(&ok);
    // "1.5e+10" fails as an integer but reads as the double 15000000000; the 9.2e18 bound keeps
    // the rounded value inside qint64's range.
    return ok && std::isfinite(d) && std::abs(d) < 9.2e18 ? qint64(std::llround(d)) : fallback;
}

bool Prefs::flag(const QString& key, bool fallback) const
{
    const QVariant v = read(key);
    if (!v.isValid())
        return fallback;
    // " TRUE " and "1" read as true; anything other than true, false, 1 and 0, such as "yes",
    // gives the fallback.
    const QString t = v.toString().trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    return fallback;
}

bool Prefs::contains(const QString& key) const
{
    field(key).access();
    return settings_->contains(key);
}

void Prefs::set(const QString& key, const QVariant& value)
{
    if (sameStored(settings_->value(key), value))
        return;
    settings_->setValue(key, value);
    field(key).notify();
    emit changed(key);
}

void Prefs::remove(const QString& key)
{
    // Removing an absent key changes nothing, so no observer is woken and no signal is sent.
    if (!settings_->contains(key))
        return;
    settings_->remove(key);
    field(key).notify();
    emit changed(key);
}

void Prefs::sync()
{
    settings_->sync();
}

Binding<QString> Prefs::bindText(const QString& key, const QString& fallback)
{
    return {[this, key, fallback] { return text(key, fallback); },
            [this, key](const QString& value) { set(key, value); }};
}

Binding<bool> Prefs::bindFlag(const QString& key, bool fallback)
{
    return {[this, key, fallback] { return flag(key, fallback); }, [this, key](const bool& value) { set(key, value); }};
}

} // namespace nookly
