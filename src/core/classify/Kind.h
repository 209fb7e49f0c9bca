#pragma once

#include <QHashFunctions>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace nookly {

// What a path is. Declared order is the order of every list of kinds.
enum class Kind { code, sims, claude, media, apps, cache, appdata, system };

inline constexpr std::array<Kind, 8> allKinds{Kind::code,  Kind::sims,  Kind::claude,  Kind::media,
                                              Kind::apps,  Kind::cache, Kind::appdata, Kind::system};

QString kindId(Kind kind);     // raw value, e.g. "appdata"
QString title(Kind kind);  // e.g. "App data"
// The short name of the toolbar, its kinds menu and the kind groups, e.g.
// "Media & games" (the clean-up panel uses `title`).
QString label(Kind kind);
// The kind's tile colour in the light appearance, 0xRRGGBB; also the tint of a
// level opened from one of its nodes.
std::uint32_t kindHex(Kind kind);
std::optional<Kind> kindFromRaw(const QString& raw);

// How safe removal is.
enum class Advice { safe, review, keep, locked };

QString adviceRaw(Advice advice);   // e.g. "review"
QString title(Advice advice); // e.g. "Your call"
std::optional<Advice> adviceFromRaw(const QString& raw);

inline size_t qHash(Kind k, size_t seed = 0) noexcept { return qHash(kindId(k), seed); }
inline size_t qHash(Advice a, size_t seed = 0) noexcept { return qHash(adviceRaw(a), seed); }

} // namespace nookly
