/*
 * Tests the text, dot colour and symbol that the filter menus show for an account, a safety
 * choice, a set of kinds and a count, all as pure functions of their inputs.
 */
#include "results/menus/FilterFaces.h"

#include <gtest/gtest.h>

using namespace nookly;

TEST(FilterFaces, AccountTexts)
{
    const struct {
        const char* account;
        const char* text;
    } cases[] = {
        {"shared", "Shared & system"}, {"Anna", "Anna (you)"}, {"anna", "anna (you)"},
        {"ANNA", "ANNA (you)"},        {"bob", "bob"},         {"<b>x</b>", "<b>x</b>"},
    };
    // The second argument is the current user. Matching ignores case but keeps the account's own
    // spelling before (you), and other names, markup included, come back as given.
    for (const auto& c : cases)
        EXPECT_EQ(accountText(c.account, "anna"), c.text) << c.account;
    // "shared" is never the user, even for an account of that name.
    EXPECT_EQ(accountText("shared", "shared"), "Shared & system");
}

TEST(FilterFaces, TheSafetyFacesTextDotAndSymbol)
{
    const auto grey = std::optional<std::uint32_t>(0x9C9CA3);
    const struct {
        const char* safety;
        std::optional<QString> owner;
        bool accountsOnly;
        FilterFaceLook look;
    } cases[] = {
        {"all", std::nullopt, false, {std::nullopt, Symbol("line.3.horizontal.decrease"), "All items"}},
        {"safe", std::nullopt, false, {0x7FCF9A, std::nullopt, "Safe to delete"}},
        {"call", QString("shared"), false, {0xF3CF70, std::nullopt, "Your call \u00B7 Shared & system"}},
        {"keep", QString("shared"), false, {grey, std::nullopt, "Better to keep \u00B7 Shared & system"}},
        {"all", QString("Me"), false, {std::nullopt, Symbol("person"), "Me (you)"}},
        {"nonsense", std::nullopt, false, {std::nullopt, Symbol("line.3.horizontal.decrease"), "All items"}},
        // The accounts-only form never names the safety choice.
        {"safe", std::nullopt, true, {std::nullopt, Symbol("line.3.horizontal.decrease"), "All accounts"}},
        {"call", QString("bob"), true, {std::nullopt, Symbol("person"), "bob"}},
    };
    // From the cases, safe, call and keep get a dot colour and no symbol, and anything else reads
    // as all with the filter symbol. An owner adds its account text after a middle dot, or under
    // all replaces All items and takes the person symbol. The user is me, so Me matches regardless
    // of case. The accounts-only form keeps only the owner part.
    for (const auto& c : cases)
        EXPECT_EQ(filterFace(c.safety, c.owner, c.accountsOnly, "me"), c.look) << c.safety << " " << c.accountsOnly;
}

TEST(FilterFaces, TheKindsFace)
{
    const std::vector<Kind> largestFirst{Kind::cache, Kind::media, Kind::code, Kind::apps, Kind::sims};
    const struct {
        std::optional<std::vector<Kind>> chosen;
        KindsFaceLook look;
    } cases[] = {
        {std::nullopt, {{Kind::cache, Kind::media, Kind::code, Kind::apps}, "Everything"}},
        {std::vector<Kind>{}, {{}, "Nothing"}},
        {std::vector<Kind>{Kind::media}, {{Kind::media}, "Media & games"}},
        // Chosen kinds in their declared order, four dots at most, the full count.
        {std::vector<Kind>{Kind::system, Kind::code, Kind::cache}, {{Kind::code, Kind::cache, Kind::system}, "3 kinds"}},
        {std::vector<Kind>{Kind::system, Kind::appdata, Kind::cache, Kind::apps, Kind::media, Kind::code},
         {{Kind::code, Kind::media, Kind::apps, Kind::cache}, "6 kinds"}},
    };
    // With nothing chosen, the first four of the largest-first list make the dots. With six kinds
    // chosen, the dots stop at four (code, media, apps, cache), while the text still counts 6.
    for (const auto& c : cases)
        EXPECT_EQ(kindsFace(c.chosen, largestFirst), c.look) << c.look.text.toStdString();
    // With nothing chosen and no largest-first list, there are no dots.
    EXPECT_EQ(kindsFace(std::nullopt, {}), (KindsFaceLook{{}, "Everything"}));
}

TEST(FilterFaces, CountText)
{
    // The flag picks folders or items, and counts aren't made singular.
    EXPECT_EQ(countText(12, 40, true), "12 of 40 folders");
    EXPECT_EQ(countText(3, 3, false), "3 of 3 items");
    EXPECT_EQ(countText(0, 0, false), "0 of 0 items");
}
