/*
 * Checks the exact wording of the toasts shown after a move and after emptying the Trash, by
 * feeding moveToast and emptyTrashToast hand-built reports and comparing the text. The Linux
 * profile is set before each test because the words depend on the platform profile, as the macOS
 * case shows.
 */
#include "model/MoveToast.h"

#include "platform/Platform.h"

#include <gtest/gtest.h>

using namespace nookly;

namespace {

struct ToastCase {
    MoveReport report;
    const char* toast;
};

class MoveToastTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::setCurrent(Platform::linuxProfile()); }
};

} // namespace

TEST_F(MoveToastTest, EveryRowOfTheTable)
{
    const std::optional<QString> bob = QStringLiteral("bob");
    // 0.5 GB shows as 512 MB, 1.25 as 1.2 GB and 150 as 150 GB. The stayed count adds the two
    // inner numbers, so {1, 2, true} gives 3 stayed. When nothing moved, the cancelled flag wins,
    // then a nonzero first number, then the system's refusal.
    const ToastCase cases[] = {
        {{1, 2.5, {}, {0, 0, false}}, "Moved to Trash · 2.5 GB"},
        {{1, 0.5, bob, {0, 0, false}}, "Moved to bob's Trash · 512 MB"},
        {{3, 150, {}, {0, 0, false}}, "3 items moved to Trash · 150 GB"},
        {{2, 1.25, bob, {0, 0, false}}, "2 items moved to Trash · 1.2 GB (some to bob's Trash)"},
        {{1, 2.5, {}, {1, 0, false}}, "Moved to Trash · 2.5 GB · 1 stayed"},
        {{1, 2.5, bob, {0, 2, false}}, "Moved to bob's Trash · 2.5 GB · 2 stayed"},
        {{4, 3, {}, {1, 2, true}}, "4 items moved to Trash · 3.0 GB · 3 stayed"},
        {{2, 3, bob, {0, 1, false}}, "2 items moved to Trash · 3.0 GB (some to bob's Trash) · 1 stayed"},
        // Nothing moved: a cancelled prompt first, then a Vault, then the system.
        {{0, 0, {}, {1, 1, true}}, "Nothing moved: the password was cancelled."},
        {{0, 0, {}, {1, 3, false}}, "This folder holds your Vault, so it stays."},
        {{0, 0, {}, {0, 2, false}}, "The system wouldn't move it."},
    };
    for (const ToastCase& c : cases)
        EXPECT_EQ(moveToast(c.report), QString::fromUtf8(c.toast));
}

TEST_F(MoveToastTest, TheDesignsWordsUnderTheMacProfile)
{
    // Under the macOS profile an empty report names macOS as the system; the profile is set back
    // afterwards so later tests keep the Linux words.
    Platform::setCurrent(Platform::macProfile());
    EXPECT_EQ(moveToast({}), QStringLiteral("macOS wouldn't move it."));
    Platform::setCurrent(Platform::linuxProfile());
}

TEST_F(MoveToastTest, EmptyingTheTrash)
{
    struct Case {
        double freedGB;
        bool nothingRemoved;
        int stayed;
        const char* toast;
    };
    // Freed space below zero shows as 0 MB, 200/1024 GB shows as 200 MB, and when nothing was
    // removed the failure text wins whatever the stayed count.
    const Case cases[] = {
        {1.5, false, 0, "Trash emptied · 1.5 GB freed"},
        {0, false, 0, "Trash emptied · 0 MB freed"},
        {-0.3, false, 0, "Trash emptied · 0 MB freed"}, // space shrank
        {200.0 / 1024, false, 1, "Trash emptied · 200 MB freed · 1 stayed"},
        {0, false, 12, "Trash emptied · 0 MB freed · 12 stayed"},
        {0, true, 0, "The Trash could not be emptied."},
        {0, true, 3, "The Trash could not be emptied."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(emptyTrashToast(c.freedGB, c.nothingRemoved, c.stayed), QString::fromUtf8(c.toast));
}
