#include "core/trash/TrashFolder.h"

#include "core/TrashTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

namespace nookly {

// files/ and info/ must be real folders: a link in the place of either, to a
// folder of the user's or to nothing, is never followed. An item moved through
// it would lie where no emptying reaches and no size counts it. The move fails,
// nothing moves, and no info file is written anywhere.
TEST(TrashHalves, AHalfThatIsALinkTakesNothing)
{
    for (const TrashHalfLink& l : trashHalfLinks) {
        const std::string what = std::string(l.half) + " -> " + l.target;
        TempTree tree;
        const QString home = tree.dir(QStringLiteral("home/me"));
        const QString big = tree.file(QStringLiteral("home/me/docs/big.iso"), 10);
        tree.dir(QStringLiteral("home/me/Music"));
        tree.dir(QStringLiteral("home/me/Documents"));
        const QString trash = tree.dir(QStringLiteral("home/me/.local/share/Trash"));
        ASSERT_EQ(::symlink(QFile::encodeName(home + u'/' + QLatin1String(l.target)).constData(),
                            QFile::encodeName(trash + u'/' + QLatin1String(l.half)).constData()),
                  0);

        EXPECT_EQ(moveIntoTrash(QFile::encodeName(trash), QFile::encodeName(big)).outcome, TrashOutcome::failed)
            << what;
        EXPECT_TRUE(exists(big)) << what;
        EXPECT_TRUE(QDir(home + QStringLiteral("/Music")).isEmpty()) << what;
        EXPECT_TRUE(QDir(home + QStringLiteral("/Documents")).isEmpty()) << what;
        EXPECT_FALSE(exists(home + QStringLiteral("/nowhere"))) << what;
        QDirIterator records(tree.root(), {QStringLiteral("*.trashinfo")}, QDir::AllEntries | QDir::Hidden,
                             QDirIterator::Subdirectories);
        EXPECT_FALSE(records.hasNext()) << what << ": " << records.next().toStdString();
    }
}

// The Trash folder itself may still be reached through a link on its way.
TEST(TrashHalves, TheTrashFolderMayLieBehindALink)
{
    TempTree tree;
    const QString home = tree.dir(QStringLiteral("home/me"));
    const QString big = tree.file(QStringLiteral("home/me/docs/big.iso"), 10);
    const QString real = tree.dir(QStringLiteral("elsewhere/share"));
    ASSERT_EQ(::symlink(QFile::encodeName(real).constData(), QFile::encodeName(home + "/share").constData()), 0);

    const TrashMove move = moveIntoTrash(QFile::encodeName(home + "/share/Trash"), QFile::encodeName(big));
    EXPECT_EQ(move.outcome, TrashOutcome::moved);
    EXPECT_FALSE(exists(big));
    EXPECT_TRUE(exists(real + "/Trash/files/big.iso"));
    EXPECT_TRUE(exists(real + "/Trash/info/big.iso.trashinfo"));
}

} // namespace nookly
