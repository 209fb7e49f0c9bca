#include "style/KindStyle.h"

namespace nookly {

namespace {

struct KindLook {
    const char16_t* label;
    std::uint32_t hex;
    std::uint32_t darkHex;
};

// Declared order of Kind.
constexpr KindLook kLooks[] = {
    {u"Projects", 0xB7A5F4, 0xB7B2D8},      {u"Developer", 0xA5B6EF, 0xA4B8DB},
    {u"AI tools", 0xBDD48F, 0x9FC2A5},      {u"Media & games", 0xEEB3D1, 0xD4A9BB},
    {u"Apps", 0xF3CF70, 0xCCB391},          {u"Caches", 0x9ED4C1, 0x8FC3BE},
    {u"App data", 0xD3CCBE, 0xABB9CB},      {u"System", 0x4A4A50, 0x97989C},
};
static_assert(std::size(kLooks) == allKinds.size());

const KindLook& look(Kind kind) { return kLooks[int(kind)]; }

} // namespace

QString label(Kind kind) { return QString::fromUtf16(look(kind).label); }
std::uint32_t kindHex(Kind kind) { return look(kind).hex; }
std::uint32_t darkHex(Kind kind) { return look(kind).darkHex; }
Color color(Kind kind) { return Color(look(kind).hex, 1); }
Color inkOnTile(Kind kind) { return Color(kind == Kind::system ? 0xF4F3F0 : 0x111113, 1); }

} // namespace nookly
