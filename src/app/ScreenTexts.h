#pragma once

#include "core/system/DiskInfo.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace nookly {

// The texts the start, scanning and Settings screens build from the model's
// figures. Locale-independent: a point as the decimal separator, no grouping.

// The start screen's free-space figure: whole GB (halves away from zero) from
// 100 GB, else one decimal ("99.9", "100.0", "0.0").
QString freeSpaceText(double freeGB);
// The used share of the disk bar: used ÷ total, or 0.9 when the total is unknown.
double usedShare(const DiskInfo& disk);
// The scanning screen's percentage: the fraction × 100 truncated (0.999 gives 99).
int percentOf(double fraction);
QString percentText(double fraction);
// "37 GB found · 2 min left": whole GiB (halves away from zero), the time left
// only when there is one.
QString foundText(qint64 bytes, const QString& eta);
// The account chips' order: the user's own first (whatever its letter case),
// then code-point order, capitals before small letters.
QStringList chipOrder(const QStringList& users, const QString& me);
// Settings' account line: the other accounts in their stored order, then
// " · asks for your password".
QString accountLine(const QStringList& users, const QString& me, const QString& asks);
// "Last scan · 2 hr. ago  ›".
QString lastScanText(const QString& ago);

} // namespace nookly
