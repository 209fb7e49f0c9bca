#include "style/UserPictures.h"

#include "platform/Platform.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <sys/stat.h>
#include "TestImages.h"
#include "platform/desktop/Appearance.h"
#include "style/Avatar.h"
#include <QPainter>

namespace nookly {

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

namespace {

// The avatar of `user`, `size` points across, drawn at twice the pixels.
QImage renderAvatar(const QString& user, double size = 26)
{
    QImage image(int(2 * size), int(2 * size), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter p(&image);
    Avatar::paint(p, QRectF(0, 0, size, size), user);
    return image;
}

} // namespace

TEST(AvatarInitial, FirstGraphemeUpperCased)
{
    const struct {
        const char* user;
        const char* initial;
    } cases[] = {
        {"alice", "A"},        {"bob", "B"},       {"9lives", "9"},      {"\xC3\xA9mile", "\xC3\x89"},
        {"e\xCC\x81mile", "E\xCC\x81"}, // e + combining acute: one character
        {"\xC3\x9F", "SS"},             // sharp s has a two-letter capital
        {"\xF0\x9F\x98\x80x", "\xF0\x9F\x98\x80"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Avatar::initial(QString::fromUtf8(c.user)), QString::fromUtf8(c.initial)) << c.user;
}

TEST_F(UserPicturesTest, AvatarWithoutAPictureShowsTheLetterOnAGreyDiscInBothLooks)
{
    EXPECT_EQ(Avatar("alice").size(), QSize(26, 26));
    QImage looks[2];
    for (bool dark : {false, true}) {
        Appearance::Scope look(dark);
        const QImage image = renderAvatar("alice");
        saveTestImage(image, dark ? "avatar-letter-dark" : "avatar-letter-light");
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0); // outside the circle
        EXPECT_EQ(image.pixelColor(26, 6), QColor(0xDC, 0xDC, 0xE0)); // the disc, above the letter
        int letter = 0;
        for (int x = 10; x < 42; ++x)
            letter += image.pixelColor(x, 26) == QColor(0x3A, 0x3A, 0x40);
        EXPECT_GT(letter, 2); // the crossbar of the "A"
        looks[dark] = image;
    }
    // The disc and the letter are fixed colours; only the faint ring follows the look.
    EXPECT_EQ(looks[0].pixelColor(26, 26), looks[1].pixelColor(26, 26));
    // The ring, inside the circle's edge: ink at 0.1 darkens the disc in the light
    // look and lightens it in the dark one.
    for (QPoint edge : {QPoint(26, 0), QPoint(0, 26), QPoint(51, 26)}) {
        const QColor light = looks[0].pixelColor(edge);
        const QColor dark = looks[1].pixelColor(edge);
        EXPECT_LT(light.red(), 0xDC - 8) << edge.x() << "," << edge.y();
        EXPECT_GT(dark.red(), light.red() + 10) << edge.x() << "," << edge.y();
    }
}

TEST_F(UserPicturesTest, AvatarLetterIsTypeOf046TimesTheDiameterInTheMiddle)
{
    // 0.46 × 100 = 46-point type: the capital's ink is about 33.5 points tall.
    const QImage image = renderAvatar("alice", 100);
    QRect letter;
    for (int y = 30; y < 170; ++y) // inside the disc, clear of the ring
        for (int x = 30; x < 170; ++x)
            if (image.pixelColor(x, y).red() < 0xA0)
                letter |= QRect(x, y, 1, 1);
    EXPECT_NEAR(letter.height() / 2.0, 33.5, 1.5);
    EXPECT_NEAR((letter.left() + letter.right() + 1) / 2.0, 100, 2);
    EXPECT_NEAR((letter.top() + letter.bottom() + 1) / 2.0, 100, 3);
}

TEST_F(UserPicturesTest, AvatarPictureFillsTheCircle)
{
    // A wide picture: green ends, a red middle half. Filling the circle keeps the
    // proportions and cuts the ends off.
    QImage wide(40, 10, QImage::Format_RGB32);
    wide.fill(Qt::green);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 30; ++x)
            wide.setPixelColor(x, y, Qt::red);
    ASSERT_TRUE(wide.save(tree_.path("icons/pia"), "PNG"));

    const QImage image = renderAvatar("pia", 40);
    saveTestImage(image, "avatar-picture");
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    for (QPoint at : {QPoint(40, 40), QPoint(4, 40), QPoint(76, 40), QPoint(40, 4)})
        EXPECT_EQ(image.pixelColor(at), QColor(Qt::red)) << at.x() << "," << at.y();
}

TEST_F(UserPicturesTest, AvatarOfARejectedNameNeverReadsThePath)
{
    picture("outside", Qt::red);
    const QImage image = renderAvatar("../outside");
    EXPECT_EQ(image.pixelColor(26, 6), QColor(0xDC, 0xDC, 0xE0));
}

} // namespace nookly
