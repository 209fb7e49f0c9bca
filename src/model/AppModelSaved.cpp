/*
 * Reads back the saved last scan and the start screen's figures of it: an estimated scan time per
 * scope, the saved file's date, and how long ago that was. openLast returns to the results
 * directly when they are still loaded. Otherwise it loads the saved scan, builds its items in the
 * background, and installs them when done, with the filters, levels and selection reset.
 */
#include "model/AppModel.h"

#include "core/items/SizeText.h"
#include "model/RelativeDate.h"
#include "model/ScanFigures.h"
#include "platform/state/Prefs.h"
#include "platform/state/Transaction.h"

#include <QFileInfo>

namespace nookly {

// The saved last scan and the start screen's figures of it.

namespace {
constexpr Spring phaseSpring{0.5, 1.0};
} // namespace

QString AppModel::estimate() const
{
    const QString s = scope();
    const double stored = prefs_.number(QStringLiteral("lastScan-") + s, 0);
    // With no stored duration, the "mac" scope estimates 45 seconds and any other scope 20.
    const double seconds = stored > 0 ? stored : (s == u"mac" ? 45 : 20);
    return u'~' + durText(seconds);
}

QString AppModel::lastURL() const
{
    return services_.lastScanPath();
}

std::optional<QDateTime> AppModel::lastScanDate() const
{
    const QFileInfo file(lastURL());
    // The date is the saved file's modification time; a missing file or an invalid time gives no
    // date.
    if (!file.exists())
        return std::nullopt;
    const QDateTime date = file.lastModified();
    return date.isValid() ? std::optional(date) : std::nullopt;
}

std::optional<QString> AppModel::lastScanAgo() const
{
    const auto date = lastScanDate();
    return date ? std::optional(relativeDate(*date, services_.wallNow())) : std::nullopt;
}

void AppModel::openLast()
{
    if (!items.peek().isEmpty() && raw.peek().has_value()) {
        withAnimation(phaseSpring, [&] { phase.set(Phase::results); });
        return;
    }
    std::optional<RawScan> saved = loadScan(lastURL());
    if (!saved)
        return;
    // The run number is captured so the result can be compared with run_ when it arrives.
    const quint64 run = run_;
    Services& services = services_;
    services_.background(life_.get(), [this, &services, scan = std::move(*saved), run]() mutable -> std::function<void()> {
        // Items are built in the background; the returned function does the installing afterwards.
        QList<Item> built = services.buildItems(scan);
        return [this, scan = std::move(scan), built = std::move(built), run]() mutable {
            // A scan started meanwhile owns the screen and the results.
            if (run != run_ || phase.peek() == Phase::scanning)
                return;
            raw.set(std::move(scan));
            items.set(std::move(built));
            stack.set({});
            clearFilters();
            selection.set({});
            withAnimation(phaseSpring, [&] { phase.set(Phase::results); });
        };
    });
}

} // namespace nookly
