#include "results/icons/FileIcon.h"
#include "style/ControlHost.h"
#include "style/TestImages.h"
#include "style/WidgetDriver.h"
#include "support/HangGuard.h"
#include "support/SpyWait.h"
#include "support/TempTree.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace nookly;

namespace {

// An icon theme of one red folder icon, made the application's theme while it lives.
struct OneIconTheme {
    TempTree tree;
    QStringList savedPaths = QIcon::themeSearchPaths();
    QString savedName = QIcon::themeName();

    OneIconTheme()
    {
        tree.dir("icons/nooklytest/32x32/places");
        QFile index(tree.path("icons/nooklytest/index.theme"));
        index.open(QIODevice::WriteOnly);
        index.write("[Icon Theme]\nName=nooklytest\nDirectories=32x32/places\n\n"
                    "[32x32/places]\nSize=32\nType=Fixed\n");
        index.close();
        QImage red(32, 32, QImage::Format_ARGB32);
        red.fill(Qt::red);
        red.save(tree.path("icons/nooklytest/32x32/places/folder.png"));
        QIcon::setThemeSearchPaths({tree.path("icons")});
        QIcon::setThemeName("nooklytest");
    }
    ~OneIconTheme()
    {
        QIcon::setThemeSearchPaths(savedPaths);
        QIcon::setThemeName(savedName);
    }
};

} // namespace

TEST(FileIcon, ShowsTheSymbolUntilTheLookUpAnswers)
{
    OneIconTheme theme;
    TempTree tree;
    const QString folder = tree.dir("Projects");
    ControlHost host;
    auto* icon = host.add(new FileIcon(folder, "Projects", Kind::code, true, nullptr, {{}, tree.root(), ""}));
    QSignalSpy looked(icon, &FileIcon::looked);
    EXPECT_FALSE(icon->hasIcon());
    WidgetDriver driver(host.window); // shows it: the look-up starts, and may answer at once
    ASSERT_TRUE(waitForCount(looked, 1));
    EXPECT_TRUE(icon->source().themeNames.contains("folder"));
    ASSERT_TRUE(icon->hasIcon());
    const QImage drawn = icon->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), QColor(Qt::red));
}

TEST(FileIcon, KeepsTheSymbolWhenNothingIsFound)
{
    ControlHost host;
    auto* icon = host.add(new FileIcon("/no/such/thing", "thing", Kind::code, false, nullptr, {{}, "/no", ""}));
    QSignalSpy looked(icon, &FileIcon::looked);
    WidgetDriver driver(host.window); // may deliver the answer already
    ASSERT_TRUE(waitForCount(looked, 1));
    EXPECT_TRUE(icon->source().isEmpty());
    EXPECT_FALSE(icon->hasIcon());
    saveTestImage(icon->grab().toImage(), "fileicon-doc-symbol");
}

TEST(FileIcon, AnIconGoneBeforeTheAnswerDropsIt)
{
    TempTree tree;
    QPointer<FileIcon> icon;
    {
        ControlHost host;
        icon = host.add(new FileIcon(tree.root(), "x", Kind::code, true, nullptr, {{}, tree.root(), ""}));
        WidgetDriver driver(host.window); // shown: the look-up starts
        EXPECT_FALSE(icon->hasIcon());
    } // gone at once: the answer arrives for nobody
    EXPECT_TRUE(icon.isNull());
    // The answer is delivered after the icon died; were it to touch the icon,
    // AddressSanitizer would end this test with the use of freed memory.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(kHangMs));
    QCoreApplication::processEvents();
}
