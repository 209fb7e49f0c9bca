/*
 * Builds the screens' number and name texts without the locale: integers go through std::to_chars,
 * decimals through fixed1, and account names are compared to the user's own without regard to
 * letter case.
 */
#include "app/ScreenTexts.h"

#include "core/system/Paths.h"
#include "core/items/SizeText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace nookly {

namespace {

QString integer(long long value)
{
    // 24 characters hold any long long in decimal, sign included.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

bool isMe(const QString& name, const QString& me)
{
    return name.toLower() == me.toLower();
}

} // namespace

QString freeSpaceText(double freeGB)
{
    // NaN and infinities show as "0.0" instead of reaching llround.
    if (!std::isfinite(freeGB))
        return QStringLiteral("0.0");
    // From 100 up, halves round away from zero: 149.5 gives "150".
    if (freeGB >= 100)
        return integer(std::llround(freeGB));
    return fixed1(freeGB);
}

double usedShare(const DiskInfo& disk)
{
    return disk.total > 0 ? disk.used / disk.total : 0.9;
}

int percentOf(double fraction)
{
    // Written as !(fraction > 0) so that NaN also gives 0.
    if (!(fraction > 0))
        return 0;
    // Clamped to 1, then truncated: 0.999 gives 99 and 1.5 gives 100.
    return int(std::min(fraction, 1.0) * 100);
}

QString percentText(double fraction)
{
    return integer(percentOf(fraction));
}

QString foundText(qint64 bytes, const QString& eta)
{
    // 1.5 GiB rounds to "2 GB found".
    QString text = integer(std::llround(double(bytes) / GiB)) + QStringLiteral(" GB found");
    if (!eta.isEmpty())
        text += QStringLiteral(" \u00B7 ") + eta;
    return text;
}

QStringList chipOrder(const QStringList& users, const QString& me)
{
    QStringList order = users;
    std::stable_sort(order.begin(), order.end(), [&me](const QString& a, const QString& b) {
        const bool ma = isMe(a, me), mb = isMe(b, me);
        // The own account sorts first. Two names that both match it compare equal, so stable_sort
        // keeps them in their stored order.
        if (ma != mb)
            return ma;
        if (ma)
            return false;
        return a.toUcs4() < b.toUcs4(); // code points: capitals before small letters
    });
    return order;
}

QString accountLine(const QStringList& users, const QString& me, const QString& asks)
{
    QStringList others;
    for (const QString& name : users)
        if (!isMe(name, me))
            others << name;
    // The suffix is appended even when there are no other accounts.
    return others.join(QStringLiteral(", ")) + asks;
}

QString lastScanText(const QString& ago)
{
    return QStringLiteral("Last scan \u00B7 ") + ago + QStringLiteral("  \u203A");
}

} // namespace nookly
