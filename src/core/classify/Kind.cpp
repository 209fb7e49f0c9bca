#include "core/classify/Kind.h"

#include "core/classify/Words.h"

namespace nookly {

namespace {

struct KindText {
    Kind kind;
    const char16_t* raw;
    const char16_t* title;
};

constexpr KindText kKinds[] = {
    {Kind::code, u"code", u"Projects"},       {Kind::sims, u"sims", u"iPhone testing"},
    {Kind::claude, u"claude", u"AI tools"},   {Kind::media, u"media", u"Media"},
    {Kind::apps, u"apps", u"Apps"},           {Kind::cache, u"cache", u"Caches"},
    {Kind::appdata, u"appdata", u"App data"}, {Kind::system, u"system", u"macOS"},
};

struct AdviceText {
    Advice advice;
    const char16_t* raw;
    const char16_t* title;
};

constexpr AdviceText kAdvice[] = {
    {Advice::safe, u"safe", u"Safe to delete"},
    {Advice::review, u"review", u"Your call"},
    {Advice::keep, u"keep", u"Better to keep"},
    {Advice::locked, u"locked", u"Part of macOS"},
};

} // namespace

QString kindId(Kind kind) { return QString::fromUtf16(kKinds[int(kind)].raw); }
QString title(Kind kind)
{
    return kind == Kind::system ? words().systemTitle : QString::fromUtf16(kKinds[int(kind)].title);
}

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
