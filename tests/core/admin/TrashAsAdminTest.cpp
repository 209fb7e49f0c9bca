#include "core/admin/TrashAsAdmin.h"
#include "core/admin/RootTrashMain.h"
#include "core/trash/TrashFolder.h"

#include "core/FakeAccounts.h"
#include "core/TrashTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

constexpr uid_t nobody = 65534;

// The other account's files belong to an unprivileged account when the tests
// run as root (as in CI), else to the tester.
uid_t accountUid()
{
    return ::geteuid() == 0 ? nobody : ::getuid();
}

void giveToAccount(const QString& folder)
{
    if (::geteuid() != 0)
        return;
    ASSERT_EQ(
        runToEnd(QStringLiteral("/bin/chown"), {QStringLiteral("-R"), QStringLiteral("65534:65534"), folder}).exitCode,
        0);
}

// The privileged half takes a home folder only when the account database names
// it as its owner's home. A run of it (as root, as in CI) therefore sees a
// database of its own, through a private mount over /etc/passwd, in which the
// unprivileged account 65534 lives at `home`; the trees live below /home, the
// accounts folder of the real profile when, as under pkexec, $HOME is root's.
ProcessRun runWithHome(const QString& home, const QStringList& args, const QByteArray& input,
                       const QStringList& before = {})
{
    const QString passwd = home + QStringLiteral("-passwd");
    const ProcessRun run = runWithAccountHomes({{nobody, home}}, passwd,
                                               before
                                                   + QStringList{QStringLiteral("/usr/bin/env"),
                                                                 QStringLiteral("HOME=/root"),
                                                                 QStringLiteral(NOOKLY_BINARY)}
                                                   + args,
                                               input);
    QFile::remove(passwd);
    return run;
}

// Where a tree of homes is made: below the real accounts folder when acting as root.
QString homesParent()
{
    return ::geteuid() == 0 ? QStringLiteral("/home") : QString();
}

struct DirectStarter {
    int* calls;
    QString home; // of account 65534
    ProcessRun operator()(const QStringList& args, const QByteArray& input) const
    {
        ++*calls;
        return runWithHome(home, args, input);
    }
};

struct stat statOf(const QString& path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Every info file below `folder`, links not followed.
QStringList trashInfoFilesIn(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, {QStringLiteral("*.trashinfo")}, QDir::AllEntries | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

} // namespace

TEST(TrashAsAdmin, MovesIntoEachAccountsOwnTrashWithItsRights)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act for an account";
    TempTree tree(homesParent());
    TrashProfile profile(tree);
    const QString bob = tree.dir(QStringLiteral("home/bob"));
    const QStringList files{"Downloads/movie.iso", "project/src/main.c", "x/dup", "y/dup", "z/dup",
                            "it's here.txt",       "keeps/a/Vault/secret", "Thing.app/Contents/vault/key",
                            "Documents/letter"};
    for (const QString& f : files)
        tree.file("home/bob/" + f, 100);
    const QString mine = tree.file(QStringLiteral("home/me/mine.txt"), 100);
    giveToAccount(bob);

    const QStringList asked{bob + "/Downloads/movie.iso", bob + "/project", bob + "/x/dup", bob + "/y/dup",
                            bob + "/z/dup", bob + "/it's here.txt", bob + "/keeps", bob + "/Thing.app",
                            bob + "/gone", mine, bob + "/Documents"};
    int calls = 0;
    const AdminTrash result = trashAsAdmin(asked, DirectStarter{&calls, bob});
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.moved, asked.mid(0, 6));

    // Nothing refused or left out was touched.
    for (const QString& stays : {bob + "/keeps/a/Vault/secret", bob + "/Thing.app/Contents/vault/key", mine,
                                 bob + "/Documents/letter"})
        EXPECT_TRUE(exists(stays)) << stays.toStdString();
    for (const QString& gone : asked.mid(0, 6))
        EXPECT_FALSE(exists(gone)) << gone.toStdString();

    const QString trash = bob + "/.local/share/Trash";
    for (const QString& folder : {trash, trash + "/files", trash + "/info"}) {
        const struct stat st = statOf(folder);
        EXPECT_EQ(st.st_uid, accountUid()) << folder.toStdString();
        EXPECT_EQ(st.st_mode & 07777, 0700u) << folder.toStdString();
    }
    QStringList names = QDir(trash + "/files").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.sort();
    ASSERT_EQ(names.size(), 6) << names.join(", ").toStdString();
    EXPECT_EQ(names[0], QStringLiteral("dup"));
    const QRegularExpression timed(QStringLiteral("^dup \\d\\d\\.\\d\\d\\.\\d\\d( 2)?$"));
    EXPECT_TRUE(timed.match(names[1]).hasMatch()) << names[1].toStdString();
    EXPECT_TRUE(timed.match(names[2]).hasMatch()) << names[2].toStdString();
    EXPECT_EQ(names.mid(3), (QStringList{"it's here.txt", "movie.iso", "project"}));
    for (const QString& name : names) {
        EXPECT_EQ(statOf(trash + "/info/" + name + ".trashinfo").st_uid, accountUid()) << name.toStdString();
        EXPECT_EQ(statOf(trash + "/files/" + name).st_uid, accountUid()) << name.toStdString();
    }
    EXPECT_TRUE(exists(trash + "/files/project/src/main.c"));
    QFile record(trash + "/info/it's here.txt.trashinfo");
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_TRUE(record.readAll().contains("Path=" + QFile::encodeName(bob + "/it's here.txt").toPercentEncoding("/")));
}

TEST(TrashAsAdmin, NeverActsWithRootsRights)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to change accounts";
    TempTree tree(homesParent());
    TrashProfile profile(tree);
    // A home folder owned by root: nobody to act as, so nothing moves.
    const QString rooted = tree.file(QStringLiteral("home/rooty/file"), 10);
    // A Trash that the account turned into a link to a folder only root and
    // root's group may write: rights kept from root, supplementary groups
    // included, would let the move through.
    const QString guarded = tree.dir(QStringLiteral("guarded"));
    ASSERT_EQ(::chown(QFile::encodeName(guarded).constData(), 0, 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(guarded).constData(), 0770), 0);
    const QString eve = tree.dir(QStringLiteral("home/eve"));
    const QString planted = tree.file(QStringLiteral("home/eve/file"), 10);
    tree.dir(QStringLiteral("home/eve/.local/share"));
    ASSERT_EQ(::symlink(QFile::encodeName(guarded).constData(),
                        QFile::encodeName(eve + "/.local/share/Trash").constData()),
              0);
    giveToAccount(eve);

    // The privileged run starts as root with root's group among its supplementary ones.
    const auto inRootsGroup = [&](const QStringList& args, const QByteArray& input) {
        return runWithHome(eve, args, input, {QStringLiteral("/usr/bin/setpriv"), QStringLiteral("--groups=0")});
    };
    const AdminTrash result = trashAsAdmin({rooted, planted}, inRootsGroup);
    EXPECT_TRUE(result.moved.isEmpty());
    EXPECT_TRUE(exists(rooted));
    EXPECT_TRUE(exists(planted));
    EXPECT_TRUE(QDir(guarded).isEmpty());
}

TEST(TrashAsAdmin, NoPromptWhenNothingQualifies)
{
    TempTree tree;
    TrashProfile profile(tree);
    const QString mine = tree.file(QStringLiteral("home/me/mine.txt"), 10);
    int calls = 0;
    const QString nul = tree.path(QStringLiteral("home/bob/.var")) + QChar(u'\0') + QStringLiteral("x");
    const AdminTrash result = trashAsAdmin(
        {mine, tree.path(QStringLiteral("home/bob")), QStringLiteral("relative"), nul}, DirectStarter{&calls, {}});
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(result.moved.isEmpty());
    EXPECT_FALSE(result.cancelled);
}

TEST(TrashAsAdmin, ACancelledPromptMovesNothing)
{
    TempTree tree;
    TrashProfile profile(tree);
    const QString theirs = tree.file(QStringLiteral("home/bob/big.iso"), 10);
    QByteArray handed;
    const auto dismissed = [&](const QStringList& args, const QByteArray& input) {
        EXPECT_EQ(args, QStringList{QString::fromLatin1(adminTrashSwitch)});
        handed = input;
        return ProcessRun{true, 126, {}, {}};
    };
    const AdminTrash result = trashAsAdmin({theirs}, dismissed);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.moved.isEmpty());
    EXPECT_TRUE(exists(theirs));
    EXPECT_EQ(handed, QFile::encodeName(tree.path(QStringLiteral("home/bob"))) + '\0' + QFile::encodeName(theirs) + '\0');

    const AdminTrash unstarted = trashAsAdmin({theirs}, [](const QStringList&, const QByteArray&) { return ProcessRun{}; });
    EXPECT_FALSE(unstarted.cancelled);
    EXPECT_TRUE(unstarted.moved.isEmpty());
}

// Input that is not NUL-ended pairs of a home and a path in it, both in
// standard form, moves nothing at all: a path that held a NUL would have ended
// there and shifted every pair after it, so no pair of it is taken alone.
TEST(TrashAsAdmin, ThePrivilegedModeRefusesMalformedWork)
{
    TempTree tree(homesParent());
    const QString bob = tree.dir(QStringLiteral("home/bob"));
    const QByteArray file = QFile::encodeName(tree.file(QStringLiteral("home/bob/file"), 10));
    const QByteArray other = QFile::encodeName(tree.file(QStringLiteral("home/bob/other"), 10));
    const QByteArray var = QFile::encodeName(tree.file(QStringLiteral("home/bob/.var/app/x/data"), 10));
    giveToAccount(bob);
    const QByteArray home = QFile::encodeName(bob);
    const QByteArray dotVar = home + "/.var";
    const struct {
        const char* what;
        QByteArray input;
    } malformed[] = {
        {"no terminator", "no terminator"},
        {"a home alone", home + '\0'},
        {"a path that climbs out", home + '\0' + file + "/../file" + '\0'},
        {"a path outside the home", home + '\0' + "/etc/hostname" + '\0'},
        {"the home itself", home + '\0' + home + '\0'},
        {"a relative home", "home/bob" + QByteArray(1, '\0') + file + '\0'},
        // A path that held a NUL: ".var\0x" cut in two.
        {"one path cut by a NUL", home + '\0' + dotVar + '\0' + "x" + '\0'},
        {"two paths cut by a NUL, the count of texts even again",
         home + '\0' + dotVar + '\0' + "x" + '\0' + home + '\0' + other + '\0' + "y" + '\0'},
        {"a good pair before a cut one",
         home + '\0' + file + '\0' + home + '\0' + dotVar + '\0' + "x" + '\0' + home + '\0' + other + '\0' + "y" + '\0'},
    };
    const QStringList mode{QString::fromLatin1(adminTrashSwitch)};
    for (const auto& m : malformed) {
        // As root, with bob's home where the account database says it is, so
        // that a pair taken alone could move.
        const ProcessRun run = ::geteuid() == 0 ? runWithHome(bob, mode, m.input)
                                                : runToEnd(QStringLiteral(NOOKLY_BINARY), mode, m.input);
        EXPECT_EQ(run.exitCode, 2) << m.what;
        EXPECT_TRUE(run.out.isEmpty()) << m.what;
        EXPECT_TRUE(run.err.contains("refused")) << m.what << ": " << run.err.toStdString();
    }
    EXPECT_TRUE(exists(QFile::decodeName(file)));
    EXPECT_TRUE(exists(QFile::decodeName(other)));
    EXPECT_TRUE(exists(QFile::decodeName(var)));
    EXPECT_FALSE(exists(bob + "/.local/share/Trash"));
}

// Only the paths the privileged side can take whole are handed to it: one that
// holds a NUL never is, the rest go as they came.
TEST(TrashAsAdmin, APathHoldingANulIsNeverHandedOver)
{
    TempTree tree;
    TrashProfile profile(tree);
    const QString theirs = tree.file(QStringLiteral("home/bob/big.iso"), 10);
    const QString cut = tree.path(QStringLiteral("home/bob/.var")) + QChar(u'\0') + QStringLiteral("x");
    QByteArray handed;
    const auto dismissed = [&](const QStringList&, const QByteArray& input) {
        handed = input;
        return ProcessRun{true, 126, {}, {}};
    };
    trashAsAdmin({cut, theirs, theirs + QChar(u'\0')}, dismissed);
    EXPECT_EQ(handed, QFile::encodeName(tree.path(QStringLiteral("home/bob"))) + '\0' + QFile::encodeName(theirs) + '\0');
}

// Every item that was not moved gets one line on standard error with its reason;
// what can be told without the account's rights is told without a child process.
TEST(TrashAsAdmin, EachItemNotMovedSaysWhy)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act for an account";
    TempTree tree(homesParent());
    const QString bob = tree.dir(QStringLiteral("home/bob"));
    const QString moved = tree.file(QStringLiteral("home/bob/moved"), 10);
    tree.file(QStringLiteral("home/bob/keeps/vault/key"), 10);
    tree.file(QStringLiteral("home/bob/Vault/inside"), 10);
    giveToAccount(bob);
    const QString rooted = tree.dir(QStringLiteral("home/rooty"));
    const QString other = tree.dir(QStringLiteral("home/other"));
    giveToAccount(other);

    const struct {
        QString home;
        QString path;
        QByteArray reason;
    } pairs[] = {
        {bob, moved, {}},
        {bob, bob + "/gone", "it no longer exists"},
        {bob, bob + "/keeps", "it holds a Vault"},
        {bob, bob + "/Vault/inside", "a Vault is on its path"},
        {rooted, rooted + "/x", "the home folder belongs to root"},
        {other, other + "/x", "the folder is not its owner's home folder"},
        {QStringLiteral("/etc"), QStringLiteral("/etc/hostname"), "the home folder is not inside the accounts folder"},
    };
    QByteArray input;
    for (const auto& p : pairs)
        input += QFile::encodeName(p.home) + '\0' + QFile::encodeName(p.path) + '\0';
    const ProcessRun run = runWithHome(bob, {QString::fromLatin1(adminTrashSwitch)}, input);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QFile::encodeName(moved) + '\0');
    const QByteArrayList lines = run.err.split('\n');
    ASSERT_EQ(lines.size(), qsizetype(std::size(pairs))) << run.err.toStdString(); // the last line ends too
    for (qsizetype i = 1; i < qsizetype(std::size(pairs)); ++i) {
        const QByteArray& line = lines[i - 1];
        EXPECT_TRUE(line.startsWith("not moved: " + QFile::encodeName(pairs[i].path) + ": ")) << line.toStdString();
        EXPECT_TRUE(line.contains(pairs[i].reason)) << line.toStdString();
    }
}

// The privileged half never moves an account's Trash folder, its bookkeeping or
// what it holds, whatever the application asked: not by name, not through a
// link to it. An entry of files/ keeps its info file.
TEST(TrashAsAdmin, TheAccountsTrashAndWhatItHoldsStay)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act for an account";
    TempTree tree(homesParent());
    const QString bob = tree.dir(QStringLiteral("home/bob"));
    const QString trash = bob + "/.local/share/Trash";
    const QString record = tree.file(QStringLiteral("home/bob/.local/share/Trash/info/old.trashinfo"), 10);
    tree.file(QStringLiteral("home/bob/.local/share/Trash/files/old"), 10);
    const QString moved = tree.file(QStringLiteral("home/bob/moved"), 10);
    const auto link = [](const QString& target, const QString& at) {
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0);
    };
    tree.file(QStringLiteral("home/bob/.local/share/Trash/files/project/src/main.c"), 10);
    link(trash + "/info", bob + "/notes");
    link(bob + "/.local/share", bob + "/share");
    link(trash + "/files", bob + "/shelf");
    giveToAccount(bob);

    const struct {
        QString path;
        QByteArray reason;
    } refused[] = {
        {trash, "it is the account's Trash folder"},
        {trash + "/info", "its info folder"},
        {record, "its info folder"},
        {bob + "/notes/old.trashinfo", "its info folder"},
        {bob + "/share/Trash", "it is the account's Trash folder"},
        {bob + "/share/Trash/info/old.trashinfo", "its info folder"},
        {trash + "/files/old", "it is already in the account's Trash"},
        {trash + "/files/project/src", "it is already in the account's Trash"},
        {trash + "/files", "it is already in the account's Trash"},
        {bob + "/shelf/old", "it is already in the account's Trash"},
        {bob + "/share/Trash/files/project", "it is already in the account's Trash"},
    };
    QByteArray input = QFile::encodeName(bob) + '\0' + QFile::encodeName(moved) + '\0';
    for (const auto& r : refused)
        input += QFile::encodeName(bob) + '\0' + QFile::encodeName(r.path) + '\0';
    const ProcessRun run = runWithHome(bob, {QString::fromLatin1(adminTrashSwitch)}, input);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QFile::encodeName(moved) + '\0');
    const QByteArrayList lines = run.err.split('\n');
    ASSERT_EQ(lines.size(), qsizetype(std::size(refused)) + 1) << run.err.toStdString();
    for (qsizetype i = 0; i < qsizetype(std::size(refused)); ++i) {
        EXPECT_TRUE(lines[i].startsWith("not moved: " + QFile::encodeName(refused[i].path) + ": ")) << lines[i].toStdString();
        EXPECT_TRUE(lines[i].contains(refused[i].reason)) << lines[i].toStdString();
    }
    EXPECT_TRUE(exists(record));
    EXPECT_TRUE(exists(trash + "/files/old"));
    EXPECT_TRUE(exists(trash + "/files/project/src/main.c"));
    EXPECT_EQ(QDir(trash + "/files").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
              (QStringList{"moved", "old", "project"}));
    EXPECT_EQ(QDir(trash + "/info").entryList(QDir::Files | QDir::Hidden).size(), 2) << "old and moved";
}

// The privileged half applies the rules the application applies before it
// asks, judged against the account's own home (here not in the accounts folder
// of root's profile, but one level deeper): a protected folder of the account,
// one on a Vault's path or holding one, and the account's Trash stay, whatever
// the application asked; an ordinary folder of the account moves.
TEST(TrashAsAdmin, TheAccountsProtectedFoldersStayWhateverIsAsked)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act for an account";
    TempTree tree(homesParent());
    const QString bob = tree.dir(QStringLiteral("home/bob"));
    const QString plain = tree.dir(QStringLiteral("home/bob/plain"));
    tree.file(QStringLiteral("home/bob/plain/notes"), 10);
    const struct {
        const char* folder;
        const char* inside; // a file that must stay where it is
        const char* reason;
    } refused[] = {
        {".ssh", "id_ed25519", "protected"},
        {"Documents", "letter", "protected"},
        {".config", "settings", "protected"},
        {".local/share/keyrings/login", "login.keyring", "protected"},
        {"keeps", "a/Vault/secret", "it holds a Vault"},
        {"safe/Vault/box", "key", "a Vault is on its path"},
        {".local/share/Trash", "files/old", "it is the account's Trash folder"},
    };
    QByteArray input;
    for (const auto& r : refused) {
        const QString folder = bob + u'/' + QLatin1String(r.folder);
        tree.file(QStringLiteral("home/bob/") + r.folder + u'/' + r.inside, 10);
        input += QFile::encodeName(bob) + '\0' + QFile::encodeName(folder) + '\0';
    }
    input += QFile::encodeName(bob) + '\0' + QFile::encodeName(plain) + '\0';
    giveToAccount(bob);

    const ProcessRun run = runWithHome(bob, {QString::fromLatin1(adminTrashSwitch)}, input);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QFile::encodeName(plain) + '\0') << run.err.toStdString();
    const QByteArrayList lines = run.err.split('\n');
    ASSERT_EQ(lines.size(), qsizetype(std::size(refused)) + 1) << run.err.toStdString();
    for (qsizetype i = 0; i < qsizetype(std::size(refused)); ++i) {
        const QByteArray folder = QFile::encodeName(bob) + '/' + refused[i].folder;
        EXPECT_TRUE(lines[i].startsWith("not moved: " + folder + ": ")) << lines[i].toStdString();
        EXPECT_TRUE(lines[i].contains(refused[i].reason)) << lines[i].toStdString();
        const QString inside = bob + u'/' + QLatin1String(refused[i].folder) + u'/' + QLatin1String(refused[i].inside);
        EXPECT_TRUE(exists(inside)) << inside.toStdString();
    }
    EXPECT_FALSE(exists(plain));
    const QString trash = bob + QStringLiteral("/.local/share/Trash");
    EXPECT_EQ(QDir(trash + "/files").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
              (QStringList{"old", "plain"}));
    EXPECT_EQ(QDir(trash + "/info").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"plain.trashinfo"});
}

// A path is judged where it really is: its folders' links are followed for the
// judgement, so what the rules keep stays however a link reaches it, as does
// what lies outside the home, whichever way the link leads; an ordinary item
// reached through a link moves, recorded where it really was, as does one named
// directly.
TEST(TrashAsAdmin, APathIsJudgedWhereItReallyIs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act for an account";
    TempTree tree(homesParent());
    TempTree outside;
    const QString bob = tree.dir(QStringLiteral("home/bob"));
    const QString other = tree.dir(QStringLiteral("home/other"));
    const struct {
        const char* name;
        QString target;
    } links[] = {
        {"h", bob},
        {"kr", QStringLiteral(".local/share/keyrings")},
        {"db", QStringLiteral("Dropbox")},
        {"through", QStringLiteral("real")},
        {"neighbour", other},
        {"tmp", outside.root()},
    };
    for (const auto& l : links)
        ASSERT_EQ(::symlink(QFile::encodeName(l.target).constData(),
                            QFile::encodeName(bob + u'/' + QLatin1String(l.name)).constData()),
                  0)
            << l.name;
    const struct {
        const char* asked;
        QString stays; // what the path really is, or holds
        const char* reason;
    } refused[] = {
        {"h/.ssh", tree.file(QStringLiteral("home/bob/.ssh/id_ed25519"), 10), "it is protected"},
        {"h/Documents", tree.file(QStringLiteral("home/bob/Documents/letter"), 10), "it is protected"},
        {"kr/login.keyring", tree.file(QStringLiteral("home/bob/.local/share/keyrings/login.keyring"), 10),
         "it is protected"},
        {"db/x", tree.file(QStringLiteral("home/bob/Dropbox/x/notes"), 10), "it is protected"},
        {"neighbour/thing", tree.file(QStringLiteral("home/other/thing/notes"), 10), "lead out of the account's home"},
        {"tmp/thing", outside.file(QStringLiteral("thing/notes"), 10), "lead out of the account's home"},
    };
    const QString through = bob + QStringLiteral("/through/inside");
    tree.file(QStringLiteral("home/bob/real/inside/notes"), 10);
    const QString plain = tree.dir(QStringLiteral("home/bob/plain"));
    tree.file(QStringLiteral("home/bob/plain/notes"), 10);
    for (const QString& folder : {bob, other, outside.root()})
        giveToAccount(folder);

    QByteArray input;
    for (const auto& r : refused)
        input += QFile::encodeName(bob) + '\0' + QFile::encodeName(bob + u'/' + QLatin1String(r.asked)) + '\0';
    for (const QString& moves : {through, plain})
        input += QFile::encodeName(bob) + '\0' + QFile::encodeName(moves) + '\0';
    const ProcessRun run = runWithHome(bob, {QString::fromLatin1(adminTrashSwitch)}, input);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QFile::encodeName(through) + '\0' + QFile::encodeName(plain) + '\0') << run.err.toStdString();
    const QByteArrayList lines = run.err.split('\n');
    ASSERT_EQ(lines.size(), qsizetype(std::size(refused)) + 1) << run.err.toStdString();
    for (qsizetype i = 0; i < qsizetype(std::size(refused)); ++i) {
        const QByteArray asked = QFile::encodeName(bob) + '/' + refused[i].asked;
        EXPECT_TRUE(lines[i].startsWith("not moved: " + asked + ": ")) << lines[i].toStdString();
        EXPECT_TRUE(lines[i].contains(refused[i].reason)) << lines[i].toStdString();
        EXPECT_TRUE(exists(refused[i].stays)) << refused[i].stays.toStdString();
    }

    // The link it was reached through stays; what moved is the folder it leads to.
    const QString trash = bob + QStringLiteral("/.local/share/Trash");
    EXPECT_TRUE(exists(bob + QStringLiteral("/through")));
    EXPECT_FALSE(exists(bob + QStringLiteral("/real/inside")));
    EXPECT_FALSE(exists(plain));
    EXPECT_EQ(QDir(trash + "/files").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
              (QStringList{"inside", "plain"}));
    EXPECT_TRUE(exists(trash + QStringLiteral("/files/inside/notes")));
    QFile record(trash + QStringLiteral("/info/inside.trashinfo"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_TRUE(record.readAll().contains("\nPath=" + trashInfoPath(QFile::encodeName(bob + "/real/inside")) + '\n'));
    EXPECT_TRUE(trashInfoFilesIn(outside.root()).isEmpty());
    EXPECT_FALSE(exists(other + QStringLiteral("/.local")));
}

// files/ and info/ of the account's Trash must be real folders: a link in the
// place of either, to a folder of the account's or to nothing, is never
// followed. Nothing moves, and no info file is written anywhere.
TEST(TrashAsAdmin, AHalfOfTheTrashThatIsALinkTakesNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act for an account";
    for (const TrashHalfLink& l : trashHalfLinks) {
        const std::string what = std::string(l.half) + " -> " + l.target;
        TempTree tree(homesParent());
        const QString bob = tree.dir(QStringLiteral("home/bob"));
        const QString big = tree.file(QStringLiteral("home/bob/docs/big.iso"), 10);
        tree.dir(QStringLiteral("home/bob/Music"));
        tree.dir(QStringLiteral("home/bob/Documents"));
        const QString trash = tree.dir(QStringLiteral("home/bob/.local/share/Trash"));
        const QString target = bob + u'/' + QLatin1String(l.target);
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                            QFile::encodeName(trash + u'/' + QLatin1String(l.half)).constData()),
                  0);
        giveToAccount(bob);

        const ProcessRun run = runWithHome(bob, {QString::fromLatin1(adminTrashSwitch)},
                                           QFile::encodeName(bob) + '\0' + QFile::encodeName(big) + '\0');
        EXPECT_EQ(run.exitCode, 0) << what;
        EXPECT_TRUE(run.out.isEmpty()) << what;
        EXPECT_TRUE(run.err.startsWith("not moved: " + QFile::encodeName(big) + ": ")) << what << ": "
                                                                                       << run.err.toStdString();
        EXPECT_TRUE(exists(big)) << what;
        EXPECT_TRUE(QDir(bob + QStringLiteral("/Music")).isEmpty()) << what;
        EXPECT_TRUE(QDir(bob + QStringLiteral("/Documents")).isEmpty()) << what;
        EXPECT_FALSE(exists(bob + QStringLiteral("/nowhere"))) << what;
        EXPECT_TRUE(trashInfoFilesIn(tree.root()).isEmpty()) << what;
    }
}

// The search for a Vault sees what the owning account itself may not list, as
// an administrator's search would: a Vault behind a folder the account cannot
// read keeps the whole item in place.
TEST(TrashAsAdmin, VaultBehindAFolderTheAccountCannotReadStays)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to change accounts";
    TempTree tree(homesParent());
    TrashProfile profile(tree);
    const QString bob = tree.dir(QStringLiteral("home/bob"));
    const QString secret = tree.file(QStringLiteral("home/bob/project/closed/VAULT/key"), 10);
    const QString plain = tree.file(QStringLiteral("home/bob/other/closed/notes"), 10);
    giveToAccount(bob);
    for (const char* closed : {"home/bob/project/closed", "home/bob/other/closed"})
        ASSERT_EQ(::chmod(QFile::encodeName(tree.path(QString::fromLatin1(closed))).constData(), 0), 0);

    int calls = 0;
    const AdminTrash result = trashAsAdmin({bob + "/project", bob + "/other"}, DirectStarter{&calls, bob});
    EXPECT_EQ(result.moved, QStringList{bob + "/other"});
    EXPECT_TRUE(exists(secret));
    EXPECT_FALSE(exists(plain));
}

// Only a path ended by its NUL was reported whole: a run stopped halfway
// through "…/ab" must not report "…/a" as moved.
TEST(TrashAsAdmin, OnlyWholeRecordsCountAsMoved)
{
    TempTree tree;
    TrashProfile profile(tree);
    const QString a = tree.file(QStringLiteral("home/bob/a"), 10);
    const QString ab = tree.file(QStringLiteral("home/bob/ab"), 10);
    const QString b = tree.file(QStringLiteral("home/bob/b"), 10);
    const auto stopped = [&](const QStringList&, const QByteArray&) {
        return ProcessRun{true, -1, QFile::encodeName(b) + '\0' + QFile::encodeName(a), {}};
    };
    const AdminTrash result = trashAsAdmin({a, ab, b}, stopped);
    EXPECT_EQ(result.moved, QStringList{b});
    EXPECT_FALSE(result.cancelled);
}

} // namespace nookly
