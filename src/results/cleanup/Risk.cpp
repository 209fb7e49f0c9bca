#include "results/cleanup/Risk.h"

#include "core/system/Paths.h"

#include <array>

namespace nookly {

int riskOf(const Item& item, const QString& me)
{
    const QString p = item.path.toLower();
    if (p.contains(u"mobilesync/backup"))
        return 3;
    if (item.kind == Kind::media)
        return 3;
    // Slashes on both sides: only a component of exactly that name with something
    // below it, never the folder itself or a longer name.
    for (const char16_t* folder : {u"/documents/", u"/desktop/", u"/pictures/", u"/movies/"})
        if (p.contains(QStringView(folder)))
            return 3;
    const bool lowKind = item.kind == Kind::sims || item.kind == Kind::cache || item.kind == Kind::apps;
    if (lowKind && item.user == me)
        return 1;
    return 2;
}

int riskOf(const Item& item)
{
    return riskOf(item, userName());
}

QString riskLabel(int risk)
{
    static const std::array<const char16_t*, 4> labels{u"", u"Low risk", u"Some risk", u"High risk"};
    if (risk < 0 || risk > 3)
        return {};
    return QString::fromUtf16(labels[size_t(risk)]);
}

std::uint32_t riskColor(int risk)
{
    if (risk == 1)
        return 0x34B866;
    if (risk == 2)
        return 0xE2A12F;
    return 0xE5534B;
}

double riskFill(int risk)
{
    return risk * kRiskMeterWidth / 3;
}

} // namespace nookly
