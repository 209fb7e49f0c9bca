#include "core/admin/RootJudgedPath.h"

#include "core/TrashTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include <stdio.h>
#include <unistd.h>

namespace nookly {

namespace {

void link(const QString& target, const QString& at)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0)
        << at.toStdString();
}

} // namespace

// A path is judged where it really is and said in the home's own text, the one
// the account database gives, even when a folder above the home is itself a
// link ("/home" leading to "/var/home"). A path whose folders lead out of the
// home, into the next home too, is refused.
TEST(RootJudgedPath, IsSaidInTheHomesOwnTextWhereverItReallyLies)
{
    TempTree tree;
    tree.dir(QStringLiteral("var/home/bob/real/inside"));
    tree.dir(QStringLiteral("var/home/bobby"));
    link(tree.path(QStringLiteral("var/home")), tree.path(QStringLiteral("home")));
    const QString home = tree.path(QStringLiteral("home/bob"));
    link(QStringLiteral("real"), home + QStringLiteral("/through"));
    link(home, home + QStringLiteral("/h"));
    link(tree.path(QStringLiteral("var/home")), home + QStringLiteral("/up"));

    const struct {
        const char* asked;
        const char* judged; // below the home; nullptr when refused
        const char* reason;
    } cases[] = {
        {"plain", "plain", nullptr},
        {"through", "through", nullptr}, // the link itself, never what it leads to
        {"through/inside", "real/inside", nullptr},
        {"h/through/inside", "real/inside", nullptr},
        {"up/bob/x", "x", nullptr},
        {"up/bobby/x", nullptr, "lead out of the account's home"},
        {"gone/x", nullptr, "it no longer exists"},
    };
    for (const auto& c : cases) {
        const auto judged = judgedPath(QFile::encodeName(home), QFile::encodeName(home) + '/' + c.asked);
        if (c.judged) {
            const QByteArray* path = std::get_if<QByteArray>(&judged);
            ASSERT_NE(path, nullptr) << c.asked << ": " << std::get<std::string>(judged);
            EXPECT_EQ(path->toStdString(), (QFile::encodeName(home) + '/' + c.judged).toStdString()) << c.asked;
        } else {
            const std::string* why = std::get_if<std::string>(&judged);
            ASSERT_NE(why, nullptr) << c.asked << ": " << std::get<QByteArray>(judged).toStdString();
            EXPECT_NE(why->find(c.reason), std::string::npos) << c.asked << ": " << *why;
        }
    }
}

// What moves is what was judged: a folder of the judged path swapped for a link
// after the judgement (to folders of the same names elsewhere) makes the move
// fail. Neither what the link leads to nor the folder moved aside is touched.
// With nothing swapped, the same move goes through.
TEST(RootJudgedPath, AFolderSwappedForALinkAfterTheJudgementMovesNothing)
{
    for (const char* swapped : {"", "a", "a/b"}) {
        TempTree tree;
        const QString home = tree.dir(QStringLiteral("home/bob"));
        const QString item = tree.file(QStringLiteral("home/bob/a/b/item"), 10);
        const QString decoy = tree.file(QStringLiteral("elsewhere/a/b/item"), 10);
        const QByteArray homeBytes = QFile::encodeName(home);
        const auto judged = judgedPath(homeBytes, QFile::encodeName(item));
        ASSERT_EQ(std::get<QByteArray>(judged).toStdString(), QFile::encodeName(item).toStdString()) << swapped;

        const QString folder = home + u'/' + QLatin1String(swapped);
        const QString aside = folder + ".aside";
        if (*swapped) {
            ASSERT_EQ(::rename(QFile::encodeName(folder).constData(), QFile::encodeName(aside).constData()), 0);
            link(tree.path(QStringLiteral("elsewhere/")) + QLatin1String(swapped), folder);
        }

        const QString trash = home + QStringLiteral("/.local/share/Trash");
        const std::string why = moveJudged(homeBytes, std::get<QByteArray>(judged), QFile::encodeName(trash));
        EXPECT_TRUE(exists(decoy)) << swapped << ": " << why;
        if (!*swapped) {
            EXPECT_EQ(why, "");
            EXPECT_FALSE(exists(item));
            EXPECT_TRUE(exists(trash + QStringLiteral("/files/item")));
            continue;
        }
        EXPECT_NE(why, "") << swapped;
        EXPECT_TRUE(exists(aside + item.mid(folder.size()))) << swapped;
        EXPECT_FALSE(exists(trash + QStringLiteral("/files/item"))) << swapped;
        EXPECT_FALSE(exists(trash + QStringLiteral("/info/item.trashinfo"))) << swapped;
    }
}

} // namespace nookly
