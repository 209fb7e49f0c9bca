/*
 * Keeps the system-naming screen words in one static instance built on first call.
 */
#include "app/Words.h"

namespace nookly {

const ScreenWords& screenWords()
{
    static const ScreenWords words{QStringLiteral("Whole computer"), QStringLiteral("Match system"),
                                   QStringLiteral(" \u00B7 asks for your password")};
    return words;
}

} // namespace nookly
