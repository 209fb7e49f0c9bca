#pragma once

#include <QDateTime>
#include <QString>

namespace nookly {

// How long ago `date` was, as the start screen says it: "just now",
// "5 min. ago", "2 hr. ago", "3 days ago" (a date ahead of `now` is "just now").
QString relativeDate(const QDateTime& date, const QDateTime& now);

} // namespace nookly
