/*
 * Builds the ordered table of path-classification rules for a platform profile and turns a matched
 * path into a display name. Each row of kRules keeps a pattern, kind, advice, name form and texts.
 * compileRules fills the profile's paths into the patterns. When the profile uses freedesktop
 * places, it also appends extra alternatives to three rules and adds a second app-cache rule after
 * rule 38. The result is held in a PerProfile built from compileRules, and rules() hands it out.
 * Callers take the first rule whose pattern is found, then ask that rule's name() for the path's
 * label.
 */
#include "core/classify/Rules.h"

#include "core/classify/NameForms.h"
#include "core/system/Paths.h"
#include "core/classify/Pattern.h"
#include "core/classify/PerProfile.h"
#include "core/classify/Words.h"

namespace nookly {

namespace {

// One table row in source form, kept as UTF-16 literals so the table can be constexpr. compileRule
// turns it into a Rule for a given profile.
struct RuleText {
    const char16_t* pattern; // "<accounts>" and "<trash>" stand for the profile's paths
    Kind kind;
    Advice advice;
    // Chooses how Rule::name builds the label. The `text` below is the fixed name or the prefix,
    // depending on this form.
    NameForm form;
    // Empty for forms that ignore it (Last, App, Project). "<app data prefix>" here is replaced by
    // the profile's own words.
    const char16_t* text;
    // "<system files what>" here, and "<system files if removed>" in ifRemoved, are replaced the
    // same way.
    const char16_t* what;
    const char16_t* ifRemoved;
};

// Specific rules stand before broad ones: order decides both the answer and the cost.
constexpr RuleText kRules[] = {
    // 1
    {uR"re(<trash>)re", Kind::cache, Advice::safe, NameForm::PrefixLast, u"Trash: ",
     u"Something already in the Trash.",
     u"Empty the Trash to free this space."},
    // 2
    {uR"re(/worktrees/[^/]+$)re", Kind::code, Advice::review, NameForm::PrefixLast, u"Claude work copy: ",
     u"An extra copy of a project that Claude made for a side task.",
     u"Anything not saved back to the main project is lost."},
    // 3
    {uR"re(Application Support/MobileSync)re", Kind::appdata, Advice::review, NameForm::Fixed, u"iPhone backups",
     u"Backups of an iPhone or iPad made through Finder.",
     u"You lose those backups."},
    // 4
    {uR"re(group\.net\.whatsapp)re", Kind::appdata, Advice::keep, NameForm::Fixed, u"WhatsApp",
     u"WhatsApp messages, photos and videos on this Mac.",
     u"WhatsApp downloads recent chats again from your phone."},
    // 5
    {uR"re(com\.apple\.MobileSMS)re", Kind::appdata, Advice::keep, NameForm::Fixed, u"Messages attachments",
     u"Photos, videos and files sent in Messages.",
     u"Lost unless Messages in iCloud is on."},
    // 6
    {uR"re(Application Support/Google)re", Kind::appdata, Advice::keep, NameForm::Fixed, u"Chrome",
     u"Chrome profiles, history and site data.",
     u"Chrome starts fresh and signs you out."},
    // 7
    {uR"re(com\.apple\.BKAgentService)re", Kind::appdata, Advice::review, NameForm::Fixed, u"Books",
     u"Books downloaded in the Books app.",
     u"They download again from your library."},
    // 8
    {uR"re(/Library/CloudStorage/[^/]+)re", Kind::media, Advice::review, NameForm::Last, u"",
     u"A Dropbox or cloud file kept on this Mac.",
     u"Make it online-only in the cloud app to free space and keep it."},
    // 9
    {uR"re(/Downloads)re", Kind::media, Advice::review, NameForm::Last, u"",
     u"Something in Downloads.",
     u"Lost unless you have it elsewhere. Installers can be downloaded again."},
    // 10
    {uR"re(\.photoslibrary)re", Kind::media, Advice::keep, NameForm::Fixed, u"Photos library",
     u"All your photos and videos in the Photos app.",
     u"Your photos are lost unless they are fully in iCloud."},
    // 11
    {uR"re(/Library/Mail)re", Kind::appdata, Advice::keep, NameForm::Fixed, u"Mail",
     u"Downloaded email and attachments.",
     u"Mail downloads them again from the server."},
    // 12
    {uR"re(/Library/Messages)re", Kind::appdata, Advice::keep, NameForm::Fixed, u"Messages",
     u"Message history and attachments.",
     u"Lost unless Messages in iCloud is on."},
    // 13
    {uR"re(/Library/Mobile Documents)re", Kind::media, Advice::review, NameForm::PrefixLast, u"iCloud: ",
     u"Files in iCloud Drive kept on this Mac.",
     u"Use Remove Download in Finder to free space and keep it in iCloud."},
    // 14
    {uR"re(/(Documents|Desktop)(/|$))re", Kind::media, Advice::review, NameForm::Last, u"",
     u"One of your own files or folders.",
     u"Lost unless backed up."},
    // 15
    {uR"re(^/private/var/folders)re", Kind::system, Advice::locked, NameForm::Fixed, u"Temporary files",
     u"Temporary files macOS and apps create while running.",
     u"macOS clears these itself."},
    // 16
    {uR"re(CoreSimulator/Devices)re", Kind::sims, Advice::review, NameForm::Fixed, u"Test phones",
     u"Pretend iPhones Xcode uses for testing apps.",
     u"Xcode makes fresh ones in seconds."},
    // 17
    {uR"re(iOS DeviceSupport)re", Kind::sims, Advice::review, NameForm::DebugFiles, u"Debug files ",
     u"Xcode copies these from your iPhone each time iOS updates. Only the newest is needed.",
     u"Nothing, as long as the newest copy stays."},
    // 18
    {uR"re(/DerivedData)re", Kind::cache, Advice::safe, NameForm::Fixed, u"Xcode build leftovers",
     u"Temporary files Xcode makes while building apps.",
     u"The next build takes a few extra minutes."},
    // 19
    {uR"re(SimulatorRuntime|^/Library/Developer/CoreSimulator)re", Kind::sims, Advice::review, NameForm::Fixed, u"iOS simulator systems",
     u"Copies of iOS that the test phones run on.",
     u"Remove a version in Xcode Settings, Components."},
    // 20
    {uR"re(/Library/Developer)re", Kind::sims, Advice::keep, NameForm::PrefixLast, u"Xcode: ",
     u"Support files for Xcode.",
     u"Xcode may stop working until it reinstalls them."},
    // 21
    {uR"re(/node_modules$)re", Kind::cache, Advice::safe, NameForm::PrefixParent, u"Packages: ",
     u"Libraries a web project downloads so it can run.",
     u"A short re-download before that project runs again. Not while it is running."},
    // 22
    {uR"re(/\.next$)re", Kind::cache, Advice::safe, NameForm::PrefixParent, u"Build cache: ",
     u"Made by the Next.js website tool.",
     u"Rebuilt the next time the site is built."},
    // 23
    {uR"re(/Library/Caches)re", Kind::cache, Advice::safe, NameForm::Last, u"",
     u"Temporary files an app keeps to load faster.",
     u"The app rebuilds it. Close the app first."},
    // 24
    {uR"re(/\.npm|/Library/pnpm|/\.cache/(uv|puppeteer|ms-playwright))re", Kind::cache, Advice::safe, NameForm::PrefixLast, u"Download cache: ",
     u"Spare copies of code packages, kept for speed.",
     u"They download again when needed."},
    // 25
    {uR"re(codex-runtimes|/\.codex)re", Kind::claude, Advice::review, NameForm::Fixed, u"Codex",
     u"Files for the OpenAI Codex coding tool.",
     u"Codex downloads its support files again."},
    // 26
    {uR"re(/\.cache/huggingface)re", Kind::claude, Advice::review, NameForm::Fixed, u"AI models",
     u"AI models downloaded by a coding or AI tool.",
     u"They download again if a tool needs them."},
    // 27
    {uR"re(/\.lmstudio)re", Kind::claude, Advice::review, NameForm::Fixed, u"LM Studio",
     u"Models and settings for the LM Studio app.",
     u"Models can be downloaded again in LM Studio."},
    // 28
    {uR"re(\.claude/projects/[^/]+$)re", Kind::claude, Advice::review, NameForm::ClaudeChats, u"Claude chats: ",
     u"Saved history of Claude Code chats for a project.",
     u"You can't reopen those chats."},
    // 29
    {uR"re(/\.claude)re", Kind::claude, Advice::keep, NameForm::Fixed, u"Claude Code",
     u"Settings, memory and history for Claude Code.",
     u"Claude Code loses its settings and history."},
    // 30
    {uR"re(Application Support/Claude/vm_bundles)re", Kind::claude, Advice::keep, NameForm::Fixed, u"Claude's computer",
     u"A small virtual computer the Claude app uses.",
     u"Claude downloads it again when needed."},
    // 31
    {uR"re(Application Support/Claude)re", Kind::claude, Advice::keep, NameForm::PrefixLast, u"Claude: ",
     u"Data the Claude desktop app needs.",
     u"Claude may lose chats or settings."},
    // 32
    {uR"re(/UE_[\d.]+|^<accounts>/Shared/Epic Games)re", Kind::media, Advice::keep, NameForm::Unreal, u"Unreal Engine ",
     u"The Unreal game engine, used for the Dunmarrow game.",
     u"A very large download to get it back."},
    // 33
    {uR"re(Application Support/Epic)re", Kind::appdata, Advice::keep, NameForm::Fixed, u"Unreal settings",
     u"Unreal Engine's settings and saved cache.",
     u"Unreal forgets settings; projects open slower once."},
    // 34
    {uR"re(Dunmarow_game_build|/UnrealEngine)re", Kind::media, Advice::keep, NameForm::PrefixLast, u"Dunmarrow: ",
     u"Part of the Dunmarrow game project.",
     u"Project work is lost."},
    // 35
    {uR"re(/(Movies|Music|Pictures)(/|$))re", Kind::media, Advice::review, NameForm::Last, u"",
     u"Your own media files.",
     u"Lost unless backed up."},
    // 36
    {uR"re(varrow/(releases|app/release))re", Kind::code, Advice::review, NameForm::Fixed, u"Old Varrow installers",
     u"Built copies of older Varrow versions.",
     u"The next release build makes new ones."},
    // 37
    {uR"re(/zivvor/varrow)re", Kind::code, Advice::keep, NameForm::PrefixLast, u"Varrow: ",
     u"Part of the Varrow project.",
     u"Project work is lost."},
    // 38
    {uR"re(com\.docker\.docker)re", Kind::appdata, Advice::review, NameForm::Fixed, u"Docker",
     u"Saved images and containers for Docker.",
     u"Projects that use Docker download what they need again."},
    // 39
    {uR"re(Application Support/[^/]+|Library/Containers/|Group Containers/)re", Kind::appdata, Advice::keep, NameForm::Last, u"",
     u"Settings and saved data for an app.",
     u"The app starts fresh and may lose your data."},
    // 40
    {uR"re(<accounts>/[^/]+/Library)re", Kind::appdata, Advice::keep, NameForm::PrefixLast, u"<app data prefix>",
     u"App settings and data.",
     u"Apps may lose settings."},
    // 41
    {uR"re(^/Applications/(Xcode|Claude|Nookly|Brindlewick))re", Kind::apps, Advice::keep, NameForm::App, u"",
     u"An app you use for current work.",
     u"You would need to reinstall it."},
    // 42
    {uR"re(^/Applications)re", Kind::apps, Advice::review, NameForm::App, u"",
     u"An app. Remove it only if you no longer use it.",
     u"Reinstall it any time from its website or the App Store."},
    // 43
    {uR"re(^/opt)re", Kind::system, Advice::locked, NameForm::PrefixLast, u"Developer tools: ",
     u"Command-line tools (Homebrew and similar).",
     u"Projects and tools may stop working."},
    // 44
    {uR"re(^/System|^/private|^/Library|^/usr|^/$)re", Kind::system, Advice::locked, NameForm::System, u"System files",
     u"<system files what>", u"<system files if removed>"},
    // 45
    {uR"re(^<accounts>/[^/]+/[^/]+)re", Kind::code, Advice::review, NameForm::Project, u"",
     u"Files in one of your project folders.",
     u"Project work is lost unless it is backed up."},
};

// Where a freedesktop.org desktop keeps what a rule names in its macOS place:
// added to that rule as alternatives, so its kind, advice, name and texts stay.
struct Alternative {
    int rule; // its number in the table above, from 1
    const char16_t* pattern;
};

// Each entry is joined to its rule's pattern with '|', so either spelling matches under that rule.
// Rule 39 comes before rule 40, so "<accounts>/x/.config/foo/bar" is named by rule 39 after its
// last component, while ".config" itself falls through to rule 40.
constexpr Alternative kFreedesktopPlaces[] = {
    {35, uR"re(/Videos(/|$))re"},
    {39, uR"re(^<accounts>/[^/]+/\.local/share/[^/]+|^<accounts>/[^/]+/\.config/[^/]+)re"
         uR"re(|^<accounts>/[^/]+/\.var/app/[^/]+|^<accounts>/[^/]+/snap/[^/]+)re"},
    {40, uR"re(<accounts>/[^/]+/(\.(local|config|var)|snap)(/|$))re"},
};

// The account's cache folder is the app caches' place on such a desktop, but it
// also holds the caches that the tools' rules name one by one: it is judged as an
// app cache only after those rules, so "~/.cache/uv" stays a download cache.
constexpr int kAppCachesRule = 23;
// The extra rule goes directly after rule 38. That puts it after rules 24 and 26, which name
// ".cache" subfolders, and before rule 39.
constexpr int kCacheFolderAfter = 38;
// Anchored at the account path. It matches ".cache" itself and everything inside it; "<accounts>"
// is filled in by compileRule.
constexpr const char16_t* kCacheFolder = uR"re(^<accounts>/[^/]+/\.cache(/|$))re";

// The pattern comes separately from the row so the caller can pass an extended or wholly replaced
// one, while kind, advice, form and texts still come from `r`.
Rule compileRule(const RuleText& r, QString pattern, const Platform& profile)
{
    // The accounts path goes through Platform::rx before it enters the pattern. The trash pattern
    // below is inserted unchanged, so it is read as pattern text.
    pattern.replace(QStringLiteral("<accounts>"), Platform::rx(profile.accounts));
    pattern.replace(QStringLiteral("<trash>"), profile.trashPattern);
    // Texts that name the system, or its folders, come in the profile's words.
    QString text = QString::fromUtf16(r.text);
    QString what = QString::fromUtf16(r.what);
    QString ifRemoved = QString::fromUtf16(r.ifRemoved);
    // Each placeholder is replaced only when it is the whole text. Rule 40 uses the name prefix;
    // rule 44 uses both system texts.
    if (text == u"<app data prefix>")
        text = words(profile).appDataPrefix;
    if (what == u"<system files what>")
        what = words(profile).systemFilesWhat;
    if (ifRemoved == u"<system files if removed>")
        ifRemoved = words(profile).systemFilesIfRemoved;
    // Follows Rule's member order (form before text, advice after it), not RuleText's.
    return {compilePattern(pattern), r.kind, r.form, text, r.advice, what, ifRemoved};
}

// Builds the rules in table order. The index in the vector matches the table number minus one,
// except after an inserted cache rule.
std::vector<Rule> compileRules(const Platform& profile)
{
    std::vector<Rule> rules;
    // The extra slot is for the cache-folder rule that a freedesktop profile inserts.
    rules.reserve(std::size(kRules) + 1);
    for (size_t i = 0; i < std::size(kRules); ++i) {
        // Numbered from 1, as in the table's comments and Alternative::rule.
        const int number = int(i) + 1;
        QString pattern = QString::fromUtf16(kRules[i].pattern);
        // Since a pattern only has to be found, "A|B" plus "|X" matches when any branch does.
        // Example: rule 35 then also takes ".../Videos/clip".
        if (profile.freedesktopPlaces)
            for (const Alternative& a : kFreedesktopPlaces)
                if (a.rule == number)
                    pattern += u'|' + QString::fromUtf16(a.pattern);
        rules.push_back(compileRule(kRules[i], pattern, profile));
        // Reuses rule 23's row (index 22) with the cache-folder pattern in place of its own, so
        // the new rule is a safe cache named after its last component. On such a profile the
        // vector holds 46 rules, this one at index 38.
        if (profile.freedesktopPlaces && number == kCacheFolderAfter)
            rules.push_back(compileRule(kRules[kAppCachesRule - 1], QString::fromUtf16(kCacheFolder), profile));
    }
    return rules;
}

// compileRules is the builder that PerProfile is given for each profile.
PerProfile<std::vector<Rule>> table(compileRules);

} // namespace

// Returns a reference into `table`; callers read it and keep no copy.
const std::vector<Rule>& rules()
{
    return table.get();
}

// Derives the label from the path alone; the rule's kind and advice play no part. Forms that
// ignore the last component still compute it first.
QString Rule::name(const QString& path) const
{
    const QString last = lastComponent(path);
    switch (form) {
    case NameForm::Fixed:
        return text;
    case NameForm::Last:
        return last;
    case NameForm::PrefixLast:
        return text + last;
    case NameForm::PrefixParent:
        // Names the folder that holds the match. Example: "/p/web/node_modules" with "Packages: "
        // gives "Packages: web".
        return text + lastComponent(parentPath(path));
    case NameForm::DebugFiles: {
        // Cuts at the first " (". Example: "16.4 (20E247)" gives the prefix plus "16.4". Without "
        // (" the whole component is used.
        const qsizetype cut = last.indexOf(QStringLiteral(" ("));
        return text + (cut < 0 ? last : last.left(cut));
    }
    case NameForm::ClaudeChats:
        // lastIndexOf gives -1 when there is no '-', so mid(0) keeps the whole component. Example:
        // "-Users-me-proj" gives the prefix plus "proj".
        return text + last.mid(last.lastIndexOf(u'-') + 1);
    case NameForm::Unreal:
        // Works on a copy because `last` is const, and removes every "UE_". Example: "UE_5.4"
        // gives the prefix plus "5.4".
        return text + QString(last).remove(QStringLiteral("UE_"));
    case NameForm::App:
        return appBundleName(path);
    case NameForm::System:
        // The root "/" gets the fixed text; any other path gets its last component.
        return path == u"/" ? text : last;
    case NameForm::Project: {
        const QString project = projectName(path);
        // When the path is the project folder itself, the label is just the project name. Deeper
        // paths read "project / last".
        return last == project ? project : project + QStringLiteral(" / ") + last;
    }
    }
    // Reached only when `form` holds a value outside the enum's cases.
    return last;
}

} // namespace nookly
