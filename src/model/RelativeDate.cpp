/*
 * Turns the time between a date and now into a short phrase, coarsening from minutes up to years
 * by integer division at each step.
 */
#include "model/RelativeDate.h"

namespace nookly {

QString relativeDate(const QDateTime& date, const QDateTime& now)
{
    const qint64 seconds = date.secsTo(now);
    if (seconds < 60)
        return QStringLiteral("just now");
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min. ago");
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QString::number(hours) + QStringLiteral(" hr. ago");
    const qint64 days = hours / 24;
    if (days == 1)
        return QStringLiteral("1 day ago");
    if (days < 7)
        return QString::number(days) + QStringLiteral(" days ago");
    const qint64 weeks = days / 7;
    // Days 7 to 29 read as 1 to 4 weeks. From 30 days a month counts 30 days, so 200 days reads "6
    // mo. ago"; from 365 days it counts years.
    if (days < 30)
        return weeks == 1 ? QStringLiteral("1 wk. ago") : QString::number(weeks) + QStringLiteral(" wk. ago");
    const qint64 months = days / 30;
    if (days < 365)
        return months == 1 ? QStringLiteral("1 mo. ago") : QString::number(months) + QStringLiteral(" mo. ago");
    const qint64 years = days / 365;
    return years == 1 ? QStringLiteral("1 yr. ago") : QString::number(years) + QStringLiteral(" yr. ago");
}

} // namespace nookly
