#include "core/ProfileScope.h"
#include "core/classify/Classify.h"

#include <gtest/gtest.h>

#include <vector>

namespace nookly {

namespace {

struct Case {
    const char* path; // below the account folder "me"
    Kind kind;
    Advice advice;
    const char* name;
};

// Each path is taken below the profile's accounts folder, so one table serves
// every place the homes may live.
void expectBelowAccounts(const std::vector<Case>& cases)
{
    const QString accounts = Platform::current().accounts;
    for (const Case& c : cases) {
        const QString path = accounts + QString::fromUtf8(c.path);
        const Classification got = classify(path, {});
        EXPECT_EQ(got.kind, c.kind) << path.toStdString();
        EXPECT_EQ(got.advice, c.advice) << path.toStdString();
        EXPECT_EQ(got.name, QString::fromUtf8(c.name)) << path.toStdString();
    }
}

using K = Kind;
using A = Advice;

// The freedesktop.org places of a home, each alternative of each rule, and the
// earlier rules that keep what lies in those places.
const std::vector<Case> kPlaces = {
    // The cache folder and everything in it: an app cache, safe.
    {"/me/.cache", K::cache, A::safe, ".cache"},
    {"/me/.cache/google-chrome", K::cache, A::safe, "google-chrome"},
    {"/me/.cache/google-chrome/Default/Cache", K::cache, A::safe, "Cache"},
    {"/me/.cache/pip", K::cache, A::safe, "pip"},
    {"/me/.cache/thumbnails/large", K::cache, A::safe, "large"},
    {"/me/.cache/x/.config", K::cache, A::safe, ".config"},
    {"/bob/.cache/mozilla", K::cache, A::safe, "mozilla"},
    // ... tried after the tools' rules, which keep their own cache folders.
    {"/me/.cache/uv", K::cache, A::safe, "Download cache: uv"},
    {"/me/.cache/uv/wheels-v5", K::cache, A::safe, "Download cache: wheels-v5"},
    {"/me/.cache/puppeteer", K::cache, A::safe, "Download cache: puppeteer"},
    {"/me/.cache/ms-playwright/chromium-1140", K::cache, A::safe, "Download cache: chromium-1140"},
    {"/me/.cache/codex-runtimes", K::claude, A::review, "Codex"},
    {"/me/.cache/huggingface", K::claude, A::review, "AI models"},
    {"/me/.cache/huggingface/hub/models--x", K::claude, A::review, "AI models"},
    {"/me/.cache/lm/.lmstudio", K::claude, A::review, "LM Studio"},
    {"/me/.cache/com.docker.docker", K::appdata, A::review, "Docker"},
    // ... and after the rules before the app caches' own place, too.
    {"/me/.cache/yarn/node_modules", K::cache, A::safe, "Packages: yarn"},
    {"/me/.cache/JetBrains/Downloads", K::media, A::review, "Downloads"},
    // Videos beside Movies: the user's own media.
    {"/me/Videos", K::media, A::review, "Videos"},
    {"/me/Videos/holiday.mkv", K::media, A::review, "holiday.mkv"},
    {"/me/Movies/old.mov", K::media, A::review, "old.mov"},
    // An app's own data: the data, settings and Flatpak folders of each app.
    {"/me/.local/share/Steam", K::appdata, A::keep, "Steam"},
    {"/me/.local/share/Steam/steamapps/common", K::appdata, A::keep, "common"},
    {"/me/.local/share/Trashcan", K::appdata, A::keep, "Trashcan"},
    {"/me/.config/google-chrome", K::appdata, A::keep, "google-chrome"},
    {"/me/.config/Code/User", K::appdata, A::keep, "User"},
    {"/me/.var/app/org.gimp.GIMP", K::appdata, A::keep, "org.gimp.GIMP"},
    {"/me/.var/app/com.spotify.Client/cache", K::appdata, A::keep, "cache"},
    {"/me/snap/firefox", K::appdata, A::keep, "firefox"},
    {"/me/snap/firefox/common/.cache", K::appdata, A::keep, ".cache"},
    {"/bob/.config/Slack", K::appdata, A::keep, "Slack"},
    // The Trash keeps the first rule, which comes before.
    {"/me/.local/share/Trash", K::cache, A::safe, "Trash: Trash"},
    {"/me/.local/share/Trash/files/.config", K::cache, A::safe, "Trash: .config"},
    // The app data folders themselves, and what no app owns in them.
    {"/me/.local", K::appdata, A::keep, "App data: .local"},
    {"/me/.local/share", K::appdata, A::keep, "App data: share"},
    {"/me/.local/bin", K::appdata, A::keep, "App data: bin"},
    {"/me/.local/state/wireplumber", K::appdata, A::keep, "App data: wireplumber"},
    {"/me/.config", K::appdata, A::keep, "App data: .config"},
    {"/me/.var", K::appdata, A::keep, "App data: .var"},
    {"/me/.var/app", K::appdata, A::keep, "App data: app"},
    {"/me/.var/apps/x", K::appdata, A::keep, "App data: x"},
    {"/me/snap", K::appdata, A::keep, "App data: snap"},
    {"/me/Library/Fonts", K::appdata, A::keep, "App data: Fonts"},
    // Near misses: the same names elsewhere in a home are project files.
    {"/me/projects/.cache/x", K::code, A::review, "projects / x"},
    {"/me/.cachex", K::code, A::review, ".cachex"},
    {"/me/.cachex/y", K::code, A::review, ".cachex / y"},
    {"/me/cache/y", K::code, A::review, "cache / y"},
    {"/me/notes/.config/y", K::code, A::review, "notes / y"},
    {"/me/notes/.local/share/z", K::code, A::review, "notes / z"},
    {"/me/.localx/share/z", K::code, A::review, ".localx / z"},
    {"/me/.configs", K::code, A::review, ".configs"},
    {"/me/.variable/app/z", K::code, A::review, ".variable / z"},
    {"/me/snapshots/z", K::code, A::review, "snapshots / z"},
    {"/me/Snap/z", K::code, A::review, "Snap / z"},
    {"/me/projects/snap/z", K::code, A::review, "projects / z"},
    {"/me/Videosx", K::code, A::review, "Videosx"},
    {"/me/projects/Videos.txt", K::code, A::review, "projects / Videos.txt"},
    // The accounts folder's own entries are no account's cache.
    {"/.cache", K::code, A::review, ".cache"},
};

} // namespace

TEST(FreedesktopPlaces, EachAlternativeAndTheRulesBeforeIt)
{
    ProfileScope scope(linuxAt(QStringLiteral("/home/me")));
    expectBelowAccounts(kPlaces);
    // The places keep their rule's texts.
    const Classification cache = classify(QStringLiteral("/home/me/.cache/google-chrome"), {});
    EXPECT_EQ(cache.what, "Temporary files an app keeps to load faster.");
    EXPECT_EQ(cache.ifRemoved, "The app rebuilds it. Close the app first.");
    const Classification settings = classify(QStringLiteral("/home/me/.config/google-chrome"), {});
    EXPECT_EQ(settings.what, "Settings and saved data for an app.");
    EXPECT_EQ(classify(QStringLiteral("/home/me/.local"), {}).ifRemoved, "Apps may lose settings.");
}

// Homes outside "/home" have the same places: the rules follow the accounts
// folder, even when it is inside a system folder or its name needs escaping.
TEST(FreedesktopPlaces, FollowTheAccountsFolderWhereverItIs)
{
    for (const char* home : {"/var/home/me", "/srv/users+staff/me", "/data/home.d/me"}) {
        ProfileScope scope(Platform::linuxProfileAt(QString::fromUtf8(home)));
        SCOPED_TRACE(home);
        expectBelowAccounts(kPlaces);
    }
    // Where the accounts are elsewhere, "/home" names nobody's places.
    ProfileScope scope(Platform::linuxProfileAt(QStringLiteral("/var/home/me")));
    EXPECT_EQ(classify(QStringLiteral("/home/me/.cache/pip"), {}).kind, Kind::code);
    EXPECT_EQ(classify(QStringLiteral("/home/me/.cache/pip"), {}).what, "A folder on this computer.");
    EXPECT_EQ(classify(QStringLiteral("/var/home.d/me/.cache/pip"), {}).kind, Kind::code);
    // The folder's name is matched as written, not as a pattern.
    ProfileScope dotted(Platform::linuxProfileAt(QStringLiteral("/data/home.d/me")));
    EXPECT_EQ(classify(QStringLiteral("/data/homexd/me/.cache/pip"), {}).kind, Kind::code);
}

// The macOS profile has none of these places: they are project files there.
TEST(FreedesktopPlaces, NotInTheMacProfile)
{
    ProfileScope scope(macAt());
    expectBelowAccounts({
        {"/me/.cache/google-chrome", K::code, A::review, ".cache / google-chrome"},
        {"/me/.cache", K::code, A::review, ".cache"},
        {"/me/.cache/uv", K::cache, A::safe, "Download cache: uv"},
        {"/me/Videos/holiday.mkv", K::code, A::review, "Videos / holiday.mkv"},
        {"/me/.local/share/Steam", K::code, A::review, ".local / Steam"},
        {"/me/.config/google-chrome", K::code, A::review, ".config / google-chrome"},
        {"/me/.var/app/org.gimp.GIMP", K::code, A::review, ".var / org.gimp.GIMP"},
        {"/me/snap/firefox", K::code, A::review, "snap / firefox"},
        {"/me/Library/Fonts", K::appdata, A::keep, "Library: Fonts"},
    });
}

} // namespace nookly
