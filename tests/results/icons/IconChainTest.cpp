/*
 * Tests the icon lookup chain, which picks theme icon names for a result from its path, display
 * name and kind. The Installed fixture writes desktop entries into a temporary applications folder
 * and builds the search places over it, so each test installs only the applications it needs
 * before calling iconFor. The tests go through the chain's steps in order: application ids in path
 * components, an existing bundle, simulator items, and support folders named like a bundle in the
 * home's Applications folder. Then come display names matched against installed application names,
 * and last the path's own file type.
 */
#include "results/icons/IconChain.h"
#include "support/TempTree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace nookly;

namespace {

// A temporary applications folder and home, and the places that search them.
struct Installed {
    // Members are initialised in declaration order, so the tree must stay first: apps and places
    // both read from it.
    TempTree tree;
    QString apps = tree.dir("share/applications");
    // Searches only apps for desktop entries and uses the tree's own home folder.
    IconPlaces places{{apps}, tree.dir("home"), ""};

    // Writes <id>.desktop with the given Name and Icon. If it were run, its Exec line would delete
    // the whole tree, so a test can show that the lookup only reads entries.
    void app(const QString& id, const QString& name, const QString& icon)
    {
        QFile f(apps + "/" + id + ".desktop");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[Desktop Entry]\nType=Application\nName=" + name + "\nIcon=" + icon +
                 "\nExec=rm -rf " + tree.root() + "\n").toUtf8());
    }
    // Returns the first theme name the chain picks, or an empty string when it picks none, since
    // value(0) on an empty list gives a default QString.
    QString first(const QString& path, const QString& name = {}, Kind kind = Kind::cache) const
    {
        const IconSource s = iconFor(path, name, kind, places);
        return s.themeNames.value(0);
    }
};

} // namespace

TEST(IconChain, ApplicationIdCandidates)
{
    const struct {
        const char* path;
        QStringList candidates;
    } cases[] = {
        {"/home/u/.var/app/org.mozilla.firefox/cache", {"org.mozilla.firefox"}},
        {"/c/com.a.b.c.d", {"com.a.b.c.d", "com.a.b.c", "com.a.b"}},
        // Deeper components first.
        {"/x/org.outer.App/y/io.inner.Tool", {"io.inner.Tool", "org.outer.App"}},
        // Not application ids: a capital, one letter or seven letters first,
        // two parts only, empty parts that leave fewer than three.
        {"/Com.apple.Safari/a.b.c/toolong.b.c/com.apple/com..x", {}},
        {"/com.example.-", {"com.example.-"}},
    };
    // From these cases, a component with at least three dot-separated parts yields itself and then
    // each shorter prefix down to three parts, so com.a.b.c.d gives three candidates. Components
    // deeper in the path come first.
    for (const auto& c : cases)
        EXPECT_EQ(bundleIdCandidates(c.path), c.candidates) << c.path;
}

TEST(IconChain, ApplicationIdsFindTheirDesktopEntries)
{
    Installed in;
    in.app("org.mozilla.firefox", "Firefox", "firefox");
    in.app("io.inner.Tool", "Inner", "inner");
    in.app("com.a.b", "Three", "three");
    EXPECT_EQ(in.first("/home/u/.var/app/org.mozilla.firefox/cache"), "firefox");
    // Both components are installed, but the deeper io.inner.Tool is tried first, so its icon wins
    // over Firefox's.
    EXPECT_EQ(in.first("/x/org.mozilla.firefox/y/io.inner.Tool"), "inner");
    // No entry exists for com.a.b.c.d or com.a.b.c, so the three-part prefix com.a.b finds the
    // Three entry.
    EXPECT_EQ(in.first("/c/com.a.b.c.d/z"), "three");
    // Nothing executed along the way: the tree is still there.
    EXPECT_TRUE(QFile::exists(in.apps));
}

TEST(IconChain, ABundleThatExistsIsItsOwnIcon)
{
    Installed in;
    in.app("org.mozilla.firefox", "Firefox", "firefox");
    const QString bundle = in.tree.dir("org.mozilla.firefox/Tool.app");
    // An apps item whose path is an existing directory gets a folder icon before any id in its
    // path is tried.
    EXPECT_TRUE(iconFor(bundle, "", Kind::apps, in.places).themeNames.contains("folder"));
    // A missing bundle goes on to the later steps.
    EXPECT_EQ(in.first(in.tree.path("org.mozilla.firefox/Gone.app")), "firefox");
}

TEST(IconChain, SimulatorItemsTakeTheSimulatorsIconWhenInstalled)
{
    Installed in;
    // With no desktop entry named com.apple.iphonesimulator, a simulator item gets no icon.
    EXPECT_EQ(in.first("/nowhere/device", "", Kind::sims), "");
    in.app("com.apple.iphonesimulator", "Simulator", "sim");
    EXPECT_EQ(in.first("/nowhere/device", "", Kind::sims), "sim");
    // The simulator's icon goes only to sims items; a cache item at the same path gets none.
    EXPECT_EQ(in.first("/nowhere/device", "", Kind::cache), "");
}

TEST(IconChain, SupportFoldersNamedLikeABundleInTheHomeApplications)
{
    Installed in;
    in.tree.dir("home/Applications/Slack.app");
    // The /h paths need not exist. The folder name after Library/Caches or Library/Logs is matched
    // against Slack.app in the home's Applications folder, even with a folder below it.
    EXPECT_TRUE(iconFor("/h/Library/Caches/Slack", "", Kind::cache, in.places).themeNames.contains("folder"));
    EXPECT_TRUE(iconFor("/h/Library/Logs/Slack/old", "", Kind::cache, in.places).themeNames.contains("folder"));
    // Library/Caches itself has no folder name after it to match, and Other has no bundle, so both
    // come back empty.
    EXPECT_TRUE(iconFor("/h/Library/Caches", "", Kind::cache, in.places).isEmpty());
    EXPECT_TRUE(iconFor("/h/Library/Caches/Other", "", Kind::cache, in.places).isEmpty());
}

TEST(IconChain, DisplayNamesMatchWholeWordsOfInstalledApplications)
{
    // displayBaseName trims whitespace and leading middle dots and cuts at the middle dot after
    // the name; a lone dot leaves an empty name.
    EXPECT_EQ(displayBaseName("  Slack\t· cache"), "Slack");
    EXPECT_EQ(displayBaseName("··Visual Studio Code · data"), "Visual Studio Code");
    EXPECT_EQ(displayBaseName("·"), "");

    const struct {
        const char* base;
        const char* app;
        bool match;
    } cases[] = {
        {"Slack", "Slack", true},        {"code", "Visual Studio Code", true},
        {"Visual Studio Code", "visual studio code", true},
        {"Slac", "Slack", false},        {"Studio Co", "Visual Studio Code", false},
        {"gimp", "GNU Image Manipulation Program (GIMP)", true},
    };
    // Matching ignores case and needs whole words of the application's name. So code matches the
    // last word of Visual Studio Code and gimp matches inside the parentheses, but the partial
    // words Slac and Co fail.
    for (const auto& c : cases)
        EXPECT_EQ(nameMatchesApp(c.base, c.app), c.match) << c.base << " / " << c.app;

    Installed in;
    in.app("com.slack.Slack", "Slack", "slack");
    // /nowhere holds no id candidate, so the base name Slack taken from the display name reaches
    // the entry named Slack.
    EXPECT_EQ(in.first("/nowhere", "Slack · cache"), "slack");
    // Projects and media never reach the list; nor do names under 4 characters.
    EXPECT_EQ(in.first("/nowhere", "Slack · cache", Kind::code), "");
    EXPECT_EQ(in.first("/nowhere", "Slack · cache", Kind::media), "");
    in.app("x.y.Vim", "Vim", "vim");
    // Vim has three characters, under the four the name step needs, so no icon.
    EXPECT_EQ(in.first("/nowhere", "Vim · swap"), "");
}

TEST(IconChain, ThePathsOwnIconLast)
{
    Installed in;
    const QString text = in.tree.file("notes.txt", 1);
    const QString pipe = in.tree.path("song.mp3");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(in.first(text), "text-plain");
    // A named pipe holds no data, so audio-mpeg can only come from its .mp3 name.
    EXPECT_EQ(in.first(pipe), "audio-mpeg");
    // A path that doesn't exist gets no type icon, even with a .txt name.
    EXPECT_EQ(in.first(in.tree.path("missing.txt")), "");

    // A stored path without the scan's removed prefix is found with it.
    in.places.dataPrefix = in.tree.root();
    // Resolves as the tree root plus /notes.txt, the file created above.
    EXPECT_EQ(in.first("/notes.txt"), "text-plain");
}
