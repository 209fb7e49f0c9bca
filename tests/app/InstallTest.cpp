// `cmake --install` into a temporary folder: the program, its entry in the
// desktop's application menu (valid, naming the installed program) and its icon,
// the brand mark, each where the desktop looks for it.
#include "style/BoxOutline.h"
#include "style/TestImages.h"
#include "support/HangGuard.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <map>

using namespace nookly;

namespace {

// The keys of the entry's main group, values as written.
std::map<QString, QString> desktopEntry(const QString& file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    std::map<QString, QString> keys;
    bool main = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1Char('[')))
            main = line == QStringLiteral("[Desktop Entry]");
        else if (main && line.contains(QLatin1Char('=')))
            keys[line.section(QLatin1Char('='), 0, 0)] = line.section(QLatin1Char('='), 1);
    }
    return keys;
}

// The program an Exec line starts, read as a desktop reads it: the value's
// string escapes, then the line's quoting, then its doubled percent signs.
QString execProgram(const QString& value)
{
    QString text;
    for (int i = 0; i < value.size(); ++i)
        text += value[i] == QLatin1Char('\\') && i + 1 < value.size() ? value[++i] : value[i];
    QString program;
    if (text.startsWith(QLatin1Char('"'))) {
        int i = 1;
        for (; i < text.size() && text[i] != QLatin1Char('"'); ++i)
            program += text[i] == QLatin1Char('\\') && i + 1 < text.size() ? text[++i] : text[i];
        EXPECT_EQ(i, text.size() - 1) << "anything after the quoted program: " << value.toStdString();
    } else {
        program = text.section(QLatin1Char(' '), 0, 0);
    }
    return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// Installs under `destination` (DESTDIR) with `prefix`, started in a folder of
// its own, which it leaves as it was: nothing is written where an install is
// started (a `sudo` install would leave files of root's there).
void install(const TempTree& destination, const QString& prefix)
{
    TempTree startedIn;
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), destination.root());
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(startedIn.root());
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral(NOOKLY_CMAKE),
              {QStringLiteral("--install"), QStringLiteral(NOOKLY_BUILD_DIR), QStringLiteral("--prefix"), prefix});
    ASSERT_TRUE(run.waitForFinished(120000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
    const QStringList left =
        QDir(startedIn.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
}

} // namespace

TEST(Install, PutsTheProgramItsMenuEntryAndItsIconWhereTheDesktopLooks)
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate is missing: run scripts/install.sh";
    // The usual prefix, and one with characters that an Exec line must quote.
    for (const QString& prefix : {QStringLiteral("/usr/local"), QStringLiteral("/opt/odd place/$HOME 100%")}) {
        SCOPED_TRACE(prefix.toStdString());
        TempTree destination;
        ASSERT_NO_FATAL_FAILURE(install(destination, prefix));
        const QString root = destination.root() + prefix;

        const QFileInfo program(root + QStringLiteral("/bin/nookly"));
        EXPECT_TRUE(program.isFile() && program.isExecutable());
        EXPECT_EQ(program.size(), QFileInfo(QStringLiteral(NOOKLY_BINARY)).size());

        const QString entryFile = root + QStringLiteral("/share/applications/nookly.desktop");
        std::map<QString, QString> entry = desktopEntry(entryFile);
        EXPECT_EQ(entry[QStringLiteral("Type")], QStringLiteral("Application"));
        EXPECT_EQ(entry[QStringLiteral("Name")], QStringLiteral("Nookly"));
        EXPECT_FALSE(entry[QStringLiteral("Comment")].isEmpty());
        EXPECT_EQ(entry[QStringLiteral("Categories")], QStringLiteral("System;Utility;"));
        EXPECT_EQ(entry[QStringLiteral("Icon")], QStringLiteral("nookly"));
        // The installed program by its full path: the menu starts it whatever the PATH.
        EXPECT_EQ(execProgram(entry[QStringLiteral("Exec")]), prefix + QStringLiteral("/bin/nookly"))
            << entry[QStringLiteral("Exec")].toStdString();

        // Valid as the desktop's own tool judges it (hints aside: the two main
        // categories are meant).
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(validator, {entryFile});
        ASSERT_TRUE(validate.waitForFinished(kHangMs));
        const QString said = QString::fromUtf8(validate.readAll());
        EXPECT_EQ(validate.exitCode(), 0) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("error:")) || said.contains(QStringLiteral("warning:")))
            << said.toStdString();

        EXPECT_TRUE(QFileInfo(root + QStringLiteral("/share/icons/hicolor/scalable/apps/nookly.svg")).isFile());
    }
}

TEST(Install, TheIconIsTheBrandMarkOnALightTile)
{
    QSvgRenderer svg(QStringLiteral(NOOKLY_SOURCE_DIR "/data/nookly.svg"));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.defaultSize(), QSize(128, 128));
    QImage icon(256, 256, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        svg.render(&p);
    }
    saveTestImage(icon, QStringLiteral("install-icon"));
    // The box outline as the program draws it, in the middle three quarters of
    // the icon's width, at the small mark's stroke.
    const QRectF frame(32, 57.6, 192, 140.8);
    QImage mark(icon.size(), QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::transparent);
    {
        QPainter p(&mark);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, frame.height() * 46 / BoxOutline::designHeight, Qt::SolidLine, Qt::FlatCap,
                      Qt::MiterJoin));
        p.drawPath(BoxOutline::path(frame));
    }
    int onMark = 0, inkOnMark = 0, offMark = 0, inkOffMark = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QColor c = icon.pixelColor(x, y);
            const bool ink = c.alpha() > 200 && c.lightness() < 60;
            if (qAlpha(mark.pixel(x, y)) > 250) {
                ++onMark;
                inkOnMark += ink;
            } else if (qAlpha(mark.pixel(x, y)) == 0) {
                ++offMark;
                inkOffMark += ink;
            }
        }
    ASSERT_GT(onMark, 1000);
    EXPECT_GT(inkOnMark, onMark * 98 / 100) << inkOnMark << " of " << onMark;
    EXPECT_LT(inkOffMark, offMark / 100) << inkOffMark << " of " << offMark;
    // The tile: light in the middle of the box, clear in the corners.
    EXPECT_GT(icon.pixelColor(128, 128).lightness(), 230);
    EXPECT_EQ(icon.pixelColor(128, 128).alpha(), 255);
    EXPECT_EQ(icon.pixelColor(2, 2).alpha(), 0);
}
