#include "core/admin/Switches.h"

#include "core/FakeAccounts.h"
#include "core/TrashTestSupport.h"

#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <unistd.h>

namespace nookly {

namespace {

constexpr uid_t asker = 1;     // "daemon": the account that asks for the move
constexpr uid_t owner = 65534; // "nobody": the account whose items are moved

// Runs the privileged move as root, as pkexec would start it (root's $HOME,
// PKEXEC_UID when given), seeing an account database of its own: a private
// mount over /etc/passwd in which each account of `homes` lives where it says.
ProcessRun runAsPkexecWould(const QMap<uid_t, QString>& homes, const char* pkexecUid, const QByteArray& input,
                            const QString& scratch)
{
    QStringList command{QStringLiteral("/usr/bin/env"), QStringLiteral("HOME=/root")};
    command.append(pkexecUid ? QStringLiteral("PKEXEC_UID=") + QString::fromLatin1(pkexecUid)
                             : QStringLiteral("--unset=PKEXEC_UID"));
    command += QStringList{QStringLiteral(NOOKLY_BINARY), QString::fromLatin1(adminTrashSwitch)};
    return runWithAccountHomes(homes, scratch + QStringLiteral("/passwd"), command, input);
}

} // namespace

// Homes outside "/home": the privileged side takes the accounts folder from the
// home of the user who asked, so another account's home beside it is accepted,
// and one anywhere else is not.
TEST(AccountsFolderAdmin, TheAskersHomeDecidesWhereHomesMayBe)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act for an account";
    TempTree tree; // in the temporary folder, far from "/home"
    const QString ada = tree.dir(QStringLiteral("people/ada"));
    const QString bob = tree.dir(QStringLiteral("people/bob"));
    const QString stray = tree.dir(QStringLiteral("elsewhere/bob"));
    const QString file = tree.file(QStringLiteral("people/bob/big.iso"), 10);
    const QString strayFile = tree.file(QStringLiteral("elsewhere/bob/big.iso"), 10);
    ASSERT_EQ(runToEnd(QStringLiteral("/bin/chown"), {QStringLiteral("-R"), QStringLiteral("65534:65534"), bob, stray})
                  .exitCode,
              0);
    const QString scratch = tree.dir(QStringLiteral("scratch"));
    const auto pair = [](const QString& home, const QString& path) {
        return QFile::encodeName(home) + '\0' + QFile::encodeName(path) + '\0';
    };

    // Without an asker the accounts folder is the usual one: refused.
    const ProcessRun plain = runAsPkexecWould({{asker, ada}, {owner, bob}}, nullptr, pair(bob, file), scratch);
    EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_TRUE(plain.out.isEmpty());
    EXPECT_TRUE(plain.err.contains("not inside the accounts folder")) << plain.err.toStdString();
    EXPECT_TRUE(exists(file));

    // The asker's home is beside another account's home that is not beside it.
    const ProcessRun away = runAsPkexecWould({{asker, ada}, {owner, stray}}, "1", pair(stray, strayFile), scratch);
    EXPECT_TRUE(away.out.isEmpty());
    EXPECT_TRUE(away.err.contains("not inside the accounts folder")) << away.err.toStdString();
    EXPECT_TRUE(exists(strayFile));

    // The asker's home beside the owner's: moved into the owner's own Trash.
    const ProcessRun beside = runAsPkexecWould({{asker, ada}, {owner, bob}}, "1", pair(bob, file), scratch);
    EXPECT_EQ(beside.exitCode, 0) << beside.err.toStdString();
    EXPECT_EQ(beside.out, QFile::encodeName(file) + '\0') << beside.err.toStdString();
    EXPECT_FALSE(exists(file));
    EXPECT_TRUE(exists(bob + QStringLiteral("/.local/share/Trash/files/big.iso")));
}

} // namespace nookly
