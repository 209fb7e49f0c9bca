/*
 * Folds an id's Unicode scalars into a hash by multiplying by 31, masking to 31 bits at each step.
 */
#include "results/arc/Hash.h"

#include <QList>

namespace nookly {

std::int64_t hashOf(const QString& text)
{
    constexpr std::int64_t mask = (std::int64_t(1) << 31) - 1;
    std::int64_t hash = 7;
    for (const uint scalar : text.toUcs4())
        hash = (hash * 31 + std::int64_t(scalar)) & mask;
    return hash;
}

} // namespace nookly
