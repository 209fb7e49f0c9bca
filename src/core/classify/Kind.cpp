/*
 * Maps Kind and Advice values to stored ids, shown titles, labels and tile colours through two
 * constant tables. The forward lookups index a table by the enum's value, so each table's rows
 * must stay in the enum's declared order. The reverse lookups scan the rows and give nullopt for
 * an unknown text. The system kind and the locked advice take their titles from words() instead of
 * the table.
 */
#include "core/classify/Kind.h"

#include "core/classify/Words.h"

namespace nookly {

namespace {

struct KindText {
    Kind kind;
    const char16_t* raw;
    const char16_t* title;
    const char16_t* label;
    std::uint32_t hex;
};

// Row i must hold the Kind whose value is i: kindId(Kind::cache) reads kKinds[5].
constexpr KindText kKinds[] = {
    {Kind::code, u"code", u"Projects", u"Projects", 0xB7A5F4},
    {Kind::sims, u"sims", u"iPhone testing", u"Developer", 0xA5B6EF},
    {Kind::claude, u"claude", u"AI tools", u"AI tools", 0xBDD48F},
    {Kind::media, u"media", u"Media", u"Media & games", 0xEEB3D1},
    {Kind::apps, u"apps", u"Apps", u"Apps", 0xF3CF70},
    {Kind::cache, u"cache", u"Caches", u"Caches", 0x9ED4C1},
    {Kind::appdata, u"appdata", u"App data", u"App data", 0xD3CCBE},
    {Kind::system, u"system", u"macOS", u"System", 0x4A4A50},
};

struct AdviceText {
    Advice advice;
    const char16_t* raw;
    const char16_t* title;
};

// Rows follow Advice's declared order, as adviceRaw and title index by the value.
constexpr AdviceText kAdvice[] = {
    {Advice::safe, u"safe", u"Safe to delete"},
    {Advice::review, u"review", u"Your call"},
    {Advice::keep, u"keep", u"Better to keep"},
    {Advice::locked, u"locked", u"Part of macOS"},
};

} // namespace

// The kind must be a declared value; no bounds check is made.
QString kindId(Kind kind) { return QString::fromUtf16(kKinds[int(kind)].raw); }
QString title(Kind kind)
{
    return kind == Kind::system ? words().systemTitle : QString::fromUtf16(kKinds[int(kind)].title);
}
QString label(Kind kind) { return QString::fromUtf16(kKinds[int(kind)].label); }
std::uint32_t kindHex(Kind kind) { return kKinds[int(kind)].hex; }

// Matching is exact and case-sensitive: "Code" gives nullopt.
std::optional<Kind> kindFromRaw(const QString& raw)
{
    for (const auto& k : kKinds)
        if (raw == QString::fromUtf16(k.raw))
            return k.kind;
    return std::nullopt;
}

QString adviceRaw(Advice advice) { return QString::fromUtf16(kAdvice[int(advice)].raw); }
QString title(Advice advice)
{
    return advice == Advice::locked ? words().lockedTitle : QString::fromUtf16(kAdvice[int(advice)].title);
}

std::optional<Advice> adviceFromRaw(const QString& text)
{
    for (const auto& a : kAdvice)
        if (text == QString::fromUtf16(a.raw))
            return a.advice;
    return std::nullopt;
}

} // namespace nookly
