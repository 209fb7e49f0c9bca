#include "style/UserPictures.h"

#include "platform/Platform.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <sys/stat.h>

namespace {

// Points the icon folder and the accounts folder at a temporary tree for one test.
class UserPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedIcons_ = UserPictures::iconFolder();
        savedPlatform_ = Platform::current();
        UserPictures::setIconFolder(tree_.dir("icons"));
        Platform profile = savedPlatform_;
        profile.accounts = tree_.dir("home");
        Platform::setCurrent(profile);
    }
    void TearDown() override
    {
        UserPictures::setIconFolder(savedIcons_);
        Platform::setCurrent(savedPlatform_);
    }

    // A small picture of one colour, in `format`, at `relative`.
    QString picture(const QString& relative, QColor colour, const char* format = "PNG")
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = tree_.path(relative);
        tree_.dir(relative.section('/', 0, -2));
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    TempTree tree_;

private:
    QString savedIcons_;
    Platform savedPlatform_;
};

} // namespace

TEST(UserPictureNames, OnlyPlainAccountNamesReachAPath)
{
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"alice", true},    {"Bob.Smith", true}, {"svc_backup-2", true}, {".hidden", true},
        {"", false},        {".", false},        {"..", false},          {"../etc", false},
        {"a/b", false},     {"al ice", false},   {"élodie", false},      {"bob\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserPictures::isSafeName(QString::fromUtf8(c.name)), c.safe) << c.name;
}

TEST_F(UserPicturesTest, AccountsServiceIconFirstThenFace)
{
    picture("icons/ada", Qt::red);
    picture("home/ada/.face", Qt::blue);
    picture("home/bea/.face", Qt::green, "JPEG");

    const std::optional<QImage> ada = UserPictures::get("ada");
    ASSERT_TRUE(ada);
    EXPECT_EQ(ada->pixelColor(1, 1), QColor(Qt::red));
    const std::optional<QImage> bea = UserPictures::get("bea");
    ASSERT_TRUE(bea);
    EXPECT_GT(bea->pixelColor(1, 1).green(), 200);
}

TEST_F(UserPicturesTest, ANameWithoutAPictureIsLookedUpOnce)
{
    EXPECT_FALSE(UserPictures::get("cyd"));
    picture("icons/cyd", Qt::red); // added meanwhile: seen only by the next run
    EXPECT_FALSE(UserPictures::get("cyd"));

    picture("icons/dee", Qt::red);
    ASSERT_TRUE(UserPictures::get("dee"));
    QFile::remove(tree_.path("icons/dee")); // found once: kept for the run
    EXPECT_TRUE(UserPictures::get("dee"));
}

TEST_F(UserPicturesTest, UnusableFilesAndRejectedNamesGiveNoPicture)
{
    tree_.file("icons/eve", 100); // not an image
    tree_.dir("home/fay");
    ASSERT_EQ(::mkfifo(tree_.path("home/fay/.face").toLocal8Bit().constData(), 0600), 0); // would block a plain read
    tree_.dir("icons/gus"); // a folder
    picture("outside", Qt::red); // what "../outside" would reach from the icon folder

    EXPECT_FALSE(UserPictures::get("eve"));
    EXPECT_FALSE(UserPictures::get("fay"));
    EXPECT_FALSE(UserPictures::get("gus"));
    EXPECT_FALSE(UserPictures::get("../outside"));
    EXPECT_FALSE(UserPictures::get(".."));
}
