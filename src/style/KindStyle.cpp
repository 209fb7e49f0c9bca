#include "style/KindStyle.h"

namespace nookly {

namespace {

// The dark appearance's tile colours, in the declared order of Kind.
constexpr std::uint32_t kDarkHex[] = {0xB7B2D8, 0xA4B8DB, 0x9FC2A5, 0xD4A9BB, 0xCCB391, 0x8FC3BE, 0xABB9CB, 0x97989C};
static_assert(std::size(kDarkHex) == allKinds.size());

} // namespace

std::uint32_t darkHex(Kind kind) { return kDarkHex[int(kind)]; }
Color color(Kind kind) { return Color(kindHex(kind), 1); }
Color inkOnTile(Kind kind) { return Color(kind == Kind::system ? 0xF4F3F0 : 0x111113, 1); }

} // namespace nookly
