/*
 * Checks reading of .desktop entries and choosing icons, with entries written into temporary
 * folders. desktopEntryById looks one up by id in an ordered folder list, and
 * installedApplications lists them all with earlier folders winning. applicationFolders derives
 * that list from the XDG variables, and iconOfPath and iconOfApplication turn a path or an entry
 * into theme names or a picture file.
 */
#include "platform/desktop/DesktopEntries.h"
#include "platform/desktop/IconSource.h"
#include "support/TempTree.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace nookly;

namespace {

void write(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray entry(const QByteArray& name, const QByteArray& icon, const QByteArray& extra = {})
{
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nIcon=" + icon + "\n" + extra;
}

} // namespace

TEST(DesktopEntries, ReadsOnlyNameAndIconAndNeverRunsExec)
{
    TempTree tree;
    const QString apps = tree.dir("apps");
    const QString marker = tree.path("ran");
    write(apps + "/org.example.Tool.desktop",
          "# comment\n[Desktop Entry]\nType=Application\nName[de]=Werkzeug\nName=Example\\sTool\n"
          "Icon=org.example.Tool\nExec=sh -c 'touch " + marker.toUtf8() + "'\n"
          "[Desktop Action new]\nName=New Window\nIcon=other\n");

    // Only the main group's unlocalized Name and Icon are kept, with the \s escape turned into a
    // space. The action group's values and Name[de] are ignored, and the absent marker shows Exec
    // never ran.
    const auto found = desktopEntryById("org.example.Tool", {apps});
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (DesktopEntry{"org.example.Tool", "Example Tool", "org.example.Tool"}));
    EXPECT_EQ(iconOfApplication(*found).themeNames.first(), "org.example.Tool");
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST(DesktopEntries, RefusesWhatIsNotAnInstalledApplication)
{
    TempTree tree;
    const QString apps = tree.dir("apps");
    write(apps + "/hidden.desktop", entry("Hidden", "x", "Hidden=true\n"));
    write(apps + "/link.desktop", "[Desktop Entry]\nType=Link\nName=Web\nURL=https://example.org\n");
    write(apps + "/nogroup.desktop", "Type=Application\nName=Loose\n");
    // A pipe under an entry's name: reading it must neither block nor count.
    ASSERT_EQ(::mkfifo(QFile::encodeName(apps + "/pipe.desktop").constData(), 0600), 0);

    // Hidden entries, non-application types, files without the group, a named pipe, a missing file
    // and an id that climbs out of the folder all give nothing.
    for (const char* id : {"hidden", "link", "nogroup", "pipe", "missing", "../apps/hidden"})
        EXPECT_FALSE(desktopEntryById(id, {apps})) << id;
    EXPECT_TRUE(installedApplications({apps}).empty());
}

TEST(DesktopEntries, EarlierFoldersShadowLaterOnes)
{
    TempTree tree;
    const QString user = tree.dir("user");
    const QString system = tree.dir("system");
    write(user + "/a.desktop", entry("Mine", "mine"));
    write(system + "/a.desktop", entry("System", "system"));
    write(system + "/b.desktop", entry("Other", "other"));
    // A user's hidden copy deletes the system's entry.
    write(user + "/c.desktop", entry("Gone", "gone", "Hidden=true\n"));
    write(system + "/c.desktop", entry("Back", "back"));

    // The user folder comes first, so its a wins and its hidden c removes the system's c, while b
    // comes only from the system folder. Names are sorted because the list order is not checked.
    EXPECT_EQ(desktopEntryById("a", {user, system})->name, "Mine");
    const auto all = installedApplications({user, system});
    QStringList names;
    for (const auto& e : all)
        names << e.name;
    names.sort();
    EXPECT_EQ(names, (QStringList{"Mine", "Other"}));
}

TEST(DesktopEntries, ApplicationFoldersFollowTheXdgVariables)
{
    qputenv("XDG_DATA_HOME", "/tmp/data-home");
    qputenv("XDG_DATA_DIRS", "/opt/share:relative:/usr/share:/opt/share");
    // XDG_DATA_HOME comes first, then XDG_DATA_DIRS with the relative entry and the repeat
    // dropped, and the Flatpak export folder is among the rest. The variables are cleared before
    // any assertion can end the test.
    const QStringList folders = applicationFolders();
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_DIRS");
    ASSERT_GE(folders.size(), 4);
    EXPECT_EQ(folders.mid(0, 3),
              (QStringList{"/tmp/data-home/applications", "/opt/share/applications", "/usr/share/applications"}));
    EXPECT_TRUE(folders.contains("/var/lib/flatpak/exports/share/applications"));
    EXPECT_FALSE(folders.contains("relative/applications"));
}

TEST(IconSource, FilesAreKnownByTheirNameAndFoldersByWhatTheyAre)
{
    TempTree tree;
    const QString folder = tree.dir("Music");
    const QString song = tree.path("song.mp3");
    ASSERT_EQ(::mkfifo(QFile::encodeName(song).constData(), 0600), 0); // never opened
    const QString blob = tree.file("blob.zzqqx", 10);

    // The pipe named song.mp3 is typed from its name alone, an unknown extension falls back to a
    // generic type, and the song's icon carries no file.
    EXPECT_TRUE(iconOfPath(folder).themeNames.contains("folder"));
    EXPECT_EQ(iconOfPath(song).themeNames.first(), "audio-mpeg");
    EXPECT_EQ(iconOfPath(blob).themeNames.first(), "application-octet-stream");
    EXPECT_TRUE(iconOfPath(song).file.isEmpty());
}

TEST(IconSource, AnApplicationsOwnPictureMustBeARegularFile)
{
    TempTree tree;
    const QString picture = tree.file("tool.png", 10);
    const QString pipe = tree.path("pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    // An icon given as a path is used only if it is a regular file. A bare name with an extension
    // becomes a theme name without the extension, and an empty icon falls back to the generic
    // executable icon alone.
    EXPECT_EQ(iconOfApplication({"t", "Tool", picture}).file, picture);
    EXPECT_TRUE(iconOfApplication({"t", "Tool", pipe}).file.isEmpty());
    EXPECT_EQ(iconOfApplication({"t", "Tool", "tool.svg"}).themeNames.first(), "tool");
    EXPECT_EQ(iconOfApplication({"t", "Tool", ""}).themeNames, QStringList{"application-x-executable"});
}
