/*
 * Builds the short messages shown after moving items to the Trash and after emptying it, from the
 * counts and sizes those operations report.
 */
#include "model/MoveToast.h"

#include "core/items/SizeText.h"
#include "core/classify/Words.h"

namespace nookly {

QString moveToast(const MoveReport& r)
{
    // When nothing moved, a cancelled password outranks a held Vault, which outranks the general
    // refusal.
    if (r.gone == 0) {
        if (r.stayed.cancelled)
            return QStringLiteral("Nothing moved: the password was cancelled.");
        if (r.stayed.vault >= 1)
            return QStringLiteral("This folder holds your Vault, so it stays.");
        return words().systemWouldntMove;
    }
    const QString size = fmtGB(r.goneGB);
    QString text;
    if (r.gone == 1) {
        // A single item names the account's Trash when one is given; several items only note that
        // some went there.
        text = r.account ? QStringLiteral("Moved to ") + *r.account + QStringLiteral("'s Trash · ") + size
                         : QStringLiteral("Moved to Trash · ") + size;
    } else {
        text = QString::number(r.gone) + QStringLiteral(" items moved to Trash · ") + size;
        if (r.account)
            text += QStringLiteral(" (some to ") + *r.account + QStringLiteral("'s Trash)");
    }
    // Cancellation adds nothing here, only Vault holders and failures do: 1 and 2 give " · 3
    // stayed".
    const int stayed = r.stayed.vault + r.stayed.failed;
    if (stayed >= 1)
        text += QStringLiteral(" · ") + QString::number(stayed) + QStringLiteral(" stayed");
    return text;
}

QString emptyTrashToast(double freedGB, bool nothingRemoved, int stayed)
{
    if (nothingRemoved)
        return QStringLiteral("The Trash could not be emptied.");
    // A negative freed amount is shown as 0.
    QString text = QStringLiteral("Trash emptied · ") + fmtGB(freedGB < 0 ? 0 : freedGB) + QStringLiteral(" freed");
    if (stayed >= 1)
        text += QStringLiteral(" · ") + QString::number(stayed) + QStringLiteral(" stayed");
    return text;
}

} // namespace nookly
