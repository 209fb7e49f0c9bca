// Quitting while the Trash empties or a move runs (or the Vault search before
// it), the way a user quits: Ctrl+Q on the program's window, through the
// program's own ending, with the real services in a temporary home. The work
// stops between two files, the program ends as soon as it has, and the Trash
// is whole entry by entry.
#include "FolderOpens.h"
#include "WholeTrash.h"

#include "app/App.h"
#include "core/ProfileScope.h"
#include "core/ScopedEnv.h"
#include "model/AppModel.h"
#include "model/LinuxServices.h"
#include "platform/state/Prefs.h"
#include "support/TempTree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nookly {

namespace {

constexpr auto kTrash = "/.local/share/Trash";

void touch(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << path.toStdString();
    ::close(fd);
}

// The program in a temporary home: the real services, its window shown.
struct QuitHome {
    TempTree tree;
    QString home = tree.dir(QStringLiteral("home/me"));
    ProfileScope profile{[this] {
        Platform p = linuxAt(home);
        p.userTrash = home + QLatin1String(kTrash);
        return p;
    }()};
    QString trash = home + QLatin1String(kTrash);
    // The saved scan goes to the data folder the real services name: this home's.
    ScopedEnv data{"XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")).constData()};
    QTemporaryDir dir;
    Prefs prefs{dir.filePath(QStringLiteral("settings.ini"))};

    QString files(const QString& name = {}) const { return trash + QStringLiteral("/files/") + name; }
    QString info(const QString& name) const { return trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"); }

    // An entry of the Trash with its info file, as a move leaves it.
    void trashed(const QString& name) const
    {
        tree.dir(QStringLiteral("home/me/.local/share/Trash/info"));
        ASSERT_NO_FATAL_FAILURE(touch(info(name)));
    }

    // Runs the program: `begin` starts the work on its model, Ctrl+Q is typed
    // the moment `running` sees the work under way, and the program ends as it
    // ends. How long that took from the key, in ms; whether the work was seen
    // under way before it ended.
    struct Ending {
        qint64 ms = -1;
        bool seenRunning = false;
        int status = -1;
    };
    Ending quitDuring(const std::function<void(AppModel&)>& begin, const std::function<bool()>& running,
                      const std::function<bool()>& ended)
    {
        Ending ending;
        auto services = std::make_unique<LinuxServices>();
        auto nookly = std::make_unique<NooklyApp>(prefs, *services);
        QWidget& window = nookly->mainWindow();
        window.show();
        QApplication::setActiveWindow(&window);
        begin(nookly->model());

        QElapsedTimer fromKey;
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const bool under = running();
            if (!under && !ended())
                return;
            ending.seenRunning = under;
            watch.stop();
            fromKey.start();
            QTest::keyClick(window.windowHandle(), Qt::Key_Q, Qt::ControlModifier);
        });
        watch.start();
        ending.status = runUntilQuit(std::move(nookly), *services);
        // As the program's own ending: the services go with it.
        services.reset();
        ending.ms = fromKey.isValid() ? fromKey.elapsed() : -1;
        return ending;
    }

    // Every item of the Trash has its info file, and every info file its item.
    void expectWhole() const { expectWholeTrash(trash); }
};

// How many folders a folder holds, from its link count (ext4 and tmpfs count
// them; the test's folders are few enough for ext4 to keep counting).
int subfolders(const QString& folder)
{
    struct stat st {};
    return ::stat(QFile::encodeName(folder).constData(), &st) == 0 ? int(st.st_nlink) - 2 : -1;
}

} // namespace

// Ctrl+Q in the middle of emptying a Trash that holds a folder of many files:
// the emptying stops between two files, the program ends, and what is left of
// the Trash is whole: the folder, taken out of files/ before its emptying
// began, waits in the Trash's own emptying folder with its info file for the
// next emptying, and the small entries walked first went with theirs.
TEST(QuitDuringTrashWork, EmptyingStopsBetweenTwoFilesAndTheTrashStaysWhole)
{
    QuitHome h;
    constexpr int folders = 300;
    constexpr int perFolder = 100;
    ASSERT_NO_FATAL_FAILURE(h.trashed(QStringLiteral("many")));
    for (int d = 0; d < folders; ++d) {
        const QString folder = h.tree.dir(QStringLiteral("home/me/.local/share/Trash/files/many/d%1").arg(d));
        for (int f = 0; f < perFolder; ++f)
            ASSERT_NO_FATAL_FAILURE(touch(folder + QStringLiteral("/f%1").arg(f)));
    }
    for (int i = 0; i < 20; ++i) {
        ASSERT_NO_FATAL_FAILURE(h.trashed(QStringLiteral("note-%1.txt").arg(i)));
        ASSERT_NO_FATAL_FAILURE(touch(h.files(QStringLiteral("note-%1.txt").arg(i))));
    }
    ASSERT_EQ(subfolders(h.files(QStringLiteral("many"))), folders);
    // Where the emptying works on it: its run of the emptying folder.
    const auto taken = [&](const QString& name) {
        const QStringList runs = namesIn(h.trash + QStringLiteral("/nookly-emptying"));
        for (const QString& run : runs) {
            const QString path = h.trash + QStringLiteral("/nookly-emptying/") + run + QStringLiteral("/") + name;
            if (QFileInfo::exists(path))
                return path;
        }
        return QString();
    };

    // Under way once the first of its folders is gone.
    const auto ending = h.quitDuring(
        [](AppModel& model) { model.emptyTheTrash(); },
        [&] {
            const int left = subfolders(taken(QStringLiteral("files/many")));
            return left < folders && left > 0;
        },
        [&] { return !QFile::exists(h.files(QStringLiteral("many"))) && taken(QStringLiteral("files/many")).isEmpty(); });
    std::printf("Ctrl+Q while the Trash emptied ended the program in %lld ms\n", static_cast<long long>(ending.ms));
    ASSERT_TRUE(ending.seenRunning) << "the emptying ended before it was seen running";
    EXPECT_EQ(ending.status, 0);

    const QString many = taken(QStringLiteral("files/many"));
    EXPECT_FALSE(many.isEmpty()) << "the emptying went on to its end";
    EXPECT_GT(subfolders(many), 0);
    EXPECT_FALSE(taken(QStringLiteral("info/many.trashinfo")).isEmpty()) << "its info file waits beside it";
    EXPECT_FALSE(QFile::exists(h.files(QStringLiteral("many"))));
    EXPECT_FALSE(QFile::exists(h.info(QStringLiteral("many"))));
    EXPECT_FALSE(QFile::exists(h.files(QStringLiteral("note-0.txt")))) << "the entries walked first are gone";
    h.expectWhole();
}

// Ctrl+Q in the middle of a move of many items: the move stops between two of
// them; each item is either still where it was, or in the Trash with its info
// file.
TEST(QuitDuringTrashWork, MoveStopsBetweenTwoItemsAndEachMovedOneHasItsInfoFile)
{
    QuitHome h;
    constexpr int count = 4000;
    QList<Node> nodes;
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("item-%1").arg(i, 4, 10, QLatin1Char('0'));
        const QString path = h.tree.file(QStringLiteral("home/me/work/") + name, 10);
        nodes.append(Node(QStringLiteral("f:") + path, name, 0.000001, Kind::code, path));
        names << name;
    }
    ASSERT_EQ(AppModel::deleteBlock(nodes.first()), std::nullopt);
    const QString work = h.home + QStringLiteral("/work/");

    // Under way once a few items are in the Trash.
    const auto ending = h.quitDuring([&](AppModel& model) { model.moveToTrash(nodes); },
                                     [&] { return QFile::exists(h.files(names[10])); },
                                     [&] { return QFile::exists(h.files(names.last())); });
    std::printf("Ctrl+Q during a move ended the program in %lld ms\n", static_cast<long long>(ending.ms));
    ASSERT_TRUE(ending.seenRunning) << "the move ended before it was seen running";
    EXPECT_EQ(ending.status, 0);

    EXPECT_TRUE(QFile::exists(work + names.last())) << "the move went on to its end";
    int moved = 0;
    for (const QString& name : names) {
        const bool inTrash = QFile::exists(h.files(name));
        moved += inTrash;
        EXPECT_NE(inTrash, QFile::exists(work + name)) << name.toStdString();
        EXPECT_EQ(inTrash, QFile::exists(h.info(name))) << name.toStdString();
    }
    EXPECT_GT(moved, 10);
    h.expectWhole();
}

// Ctrl+Q while the Vault search of a large folder runs, before its move: the
// search stops where it is (told by the folders it opened, not by a time,
// which would say more of the machine than of the program), the program ends
// once it has, and the move that had not begun never begins.
TEST(QuitDuringTrashWork, VaultSearchStopsAndTheMoveNeverBegins)
{
    QuitHome h;
    // Many files in each folder: the search reads the status of every one, so
    // each folder takes a while, and empty files are made and removed in moments.
    constexpr int folders = 100;
    constexpr int perFolder = 1000;
    const QString big = h.tree.dir(QStringLiteral("home/me/big"));
    for (int d = 0; d < folders; ++d) {
        const QString folder = h.tree.dir(QStringLiteral("home/me/big/d%1").arg(d));
        for (int f = 0; f < perFolder; ++f)
            ASSERT_NO_FATAL_FAILURE(touch(folder + QStringLiteral("/f%1").arg(f)));
    }
    ASSERT_EQ(subfolders(big), folders);
    const Node node(QStringLiteral("f:") + big, QStringLiteral("big"), 0.001, Kind::code, big, true);
    ASSERT_EQ(AppModel::deleteBlock(node), std::nullopt);

    FolderOpens opens({big});
    ASSERT_TRUE(opens.ok()) << "cannot watch the tree's folders";
    int opened = 0;
    // Under way once the search is seen opening a folder of the tree.
    const auto ending = h.quitDuring([&](AppModel& model) { model.moveToTrash({node}); },
                                     [&] { return (opened += opens.takeNew()) > 0; },
                                     [&] { return !QFile::exists(big); });
    const int openedAfter = opens.takeNew();
    std::printf("Ctrl+Q during the Vault search ended the program in %lld ms\n", static_cast<long long>(ending.ms));
    std::printf("the search had opened %d of %d folders, and opened %d more after the key\n", opened, folders,
                openedAfter);
    ASSERT_TRUE(ending.seenRunning) << "the move ended before its search was seen running";
    EXPECT_EQ(ending.status, 0);
    EXPECT_TRUE(opens.ok());
    EXPECT_LT(opened + openedAfter, folders / 2) << "the search ran on after the quit";

    EXPECT_TRUE(QFile::exists(big)) << "the folder was moved after the quit";
    EXPECT_EQ(subfolders(big), folders);
    EXPECT_FALSE(QFile::exists(h.info(QStringLiteral("big"))));
    EXPECT_TRUE(namesIn(h.files()).isEmpty());
}

} // namespace nookly
