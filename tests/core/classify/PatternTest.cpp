#include "core/classify/Classify.h"
#include "core/system/Paths.h"
#include "core/system/VaultNames.h"
#include "core/classify/Pattern.h"
#include "core/items/Safety.h"
#include "core/ProfileScope.h"

#include <gtest/gtest.h>

namespace nookly {

// The path patterns are written in ICU syntax, where "$" without the multi-line
// option also matches just before one line end that closes the text, of any of
// Unicode's kinds (CR, LF, CR LF, VT, FF, NEL, LS, PS), not only before a LF.
TEST(Pattern, EndAnchorMatchesBeforeAnyClosingLineEndAsInIcu)
{
    const QRegularExpression end = compilePattern(QStringLiteral("/node_modules$"));
    const struct {
        QString tail;
        bool found;
    } cases[] = {
        {QString(), true},
        {QStringLiteral("\n"), true},
        {QStringLiteral("\r"), true},
        {QStringLiteral("\r\n"), true},
        {QStringLiteral("\v"), true},
        {QStringLiteral("\f"), true},
        {QString(QChar(0x85)), true},
        {QString(QChar(0x2028)), true},
        {QString(QChar(0x2029)), true},
        {QStringLiteral("\n\n"), false},
        {QStringLiteral("\rx"), false},
        {QStringLiteral("x"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(patternFound(end, "/Users/me/web/node_modules" + c.tail), c.found)
            << c.tail.toUtf8().toHex().toStdString();
}

// What the anchor decides: the Vault test, the rule table and the safety tests.
TEST(Pattern, ALastComponentEndingInALineEndIsJudgedLikeIcu)
{
    ProfileScope scope(macAt());
    const QString cr = QStringLiteral("\r");
    EXPECT_TRUE(hasVault("/Users/me/Vault" + cr));
    EXPECT_FALSE(safeToRemove("/Users/me/code/vault" + cr));
    EXPECT_EQ(classify("/Users/me/web/shop/node_modules" + cr, {}).name, "Packages: shop");
    EXPECT_TRUE(protectedPath("/Users/me/Pictures/Photos.photoslibrary" + QString(QChar(0x2028))));
}

} // namespace nookly
