#pragma once

#include "core/ProfileScope.h"
#include "model/AppModel.h"
#include "model/FakeServices.h"
#include "platform/state/Prefs.h"
#include "results/ResultsFixture.h"
#include "results/shell/ResultsShell.h"
#include "style/ManualClock.h"
#include "style/WidgetDriver.h"
#include "support/HangGuard.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace nookly {

// The results shell in a 1280 x 880 window on a model of the given services,
// with the frame clock driven by hand.
struct ShellHost {
    QTemporaryDir dir;
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<AppModel> m;
    ManualClock clock;
    int settingsOpened = 0;
    std::unique_ptr<ResultsShell> shell;
    std::optional<WidgetDriver> driver;

    ShellHost() = default;
    ShellHost(const ShellHost&) = delete;
    ShellHost& operator=(const ShellHost&) = delete;
    ~ShellHost()
    {
        shell.reset();
        QApplication::processEvents();
    }

    // Shows results of `items` (sizes from `scan` when given, else from the items).
    void open(Services& services, const QList<Item>& items, std::optional<RawScan> scan = std::nullopt)
    {
        prefs = std::make_unique<Prefs>(dir.filePath(QStringLiteral("prefs.ini")));
        m = std::make_unique<AppModel>(services, *prefs);
        if (!scan) {
            scan = RawScan{QStringLiteral("/"), {}, {}, 0};
            for (const Item& i : items) {
                const qint64 bytes = qint64(i.gb * double(1LL << 30));
                scan->sizes[i.path] = bytes;
                scan->total += bytes;
            }
            scan->sizes[QStringLiteral("/")] = scan->total;
        }
        m->raw = *scan;
        m->items = items;
        m->phase = AppModel::Phase::results;
        shell = std::make_unique<ResultsShell>(*m, [this] { ++settingsOpened; });
        shell->resize(1280, 880);
        driver.emplace(*shell);
        shell->activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(shell.get(), kHangMs);
        settle();
    }

    // Lets observers deliver and frames run for `seconds`.
    void settle(double seconds = 1)
    {
        QApplication::processEvents();
        QApplication::processEvents();
        clock.advance(seconds);
        QApplication::processEvents();
    }

    void escape()
    {
        QTest::keyClick(shell->windowHandle(), Qt::Key_Escape);
        settle();
    }

    static Item item(const QString& path, const QString& user, Kind kind, double gb, Advice advice,
                     bool removable = true)
    {
        Item i = ResultsFixture::item(path, user, kind, gb, advice, removable);
        i.ifRemoved = QStringLiteral("It comes back when needed.");
        return i;
    }

    // An item node of the model's items, by path; else a folder node of the path.
    Node node(const QString& path) const
    {
        for (const Item& i : m->items.peek())
            if (i.path == path)
                return Node(QStringLiteral("i:") + i.id, i.name, i.gb, i.kind, i.path, false, 1, i);
        return Node(QStringLiteral("f:") + path, path.section(u'/', -1), 1, Kind::code, path, true, 1);
    }
};

// The shell on fake services, with hand-made results of the user "me" and of
// another account, "bob".
struct ShellScreen : ShellHost {
    ProfileScope profile{linuxAt(QStringLiteral("/home/me"))};
    FakeServices services;

    static QList<Item> sampleItems()
    {
        return {
            item("/home/me/.cache/pip", "me", Kind::cache, 18.4, Advice::safe),
            item("/home/me/Videos/holiday", "me", Kind::media, 42.7, Advice::review),
            item("/home/bob/Music/library", "bob", Kind::media, 21.3, Advice::keep),
            item("/home/me/Projects/app", "me", Kind::code, 12.6, Advice::review),
            item("/opt/toolchains", "shared", Kind::apps, 8.2, Advice::review),
            item("/home/me/.claude", "me", Kind::claude, 2.1, Advice::safe),
            item("/home/me/Downloads/iso", "me", Kind::appdata, 6.4, Advice::review),
            item("/usr/lib", "shared", Kind::system, 9.5, Advice::locked, false),
        };
    }

    explicit ShellScreen(double trashGB = 1.5, const QList<Item>& items = sampleItems())
    {
        services.trash = trashGB;
        services.disk = DiskInfo{926, 512.4, 413.6};
        services.lastScan = dir.filePath(QStringLiteral("last-scan.json"));
        open(services, items);
    }
    ~ShellScreen()
    {
        // The model goes before the services it calls.
        shell.reset();
        m.reset();
    }
};

} // namespace nookly
