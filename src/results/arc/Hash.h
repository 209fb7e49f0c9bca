#pragma once

#include <QString>

#include <cstdint>

namespace nookly {

// A stable number for a node id (0 to 2^31 − 1), the same in every run: it picks
// a block's pattern, its width factor and its angle jitter. Walks Unicode scalar
// values, not UTF-16 units, so a character beyond the BMP counts once.
std::int64_t hashOf(const QString& text);

} // namespace nookly
