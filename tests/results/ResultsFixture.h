#pragma once

#include "core/ProfileScope.h"
#include "model/AppModel.h"
#include "model/FakeServices.h"
#include "platform/state/Prefs.h"

#include <QTemporaryDir>

namespace nookly {

// A model with results made by hand: items of several kinds and accounts,
// under the Linux profile of the user "me" at /home/me, whatever $HOME is.
struct ResultsFixture {
    ProfileScope profile{linuxAt()};
    QTemporaryDir dir;
    FakeServices services;
    Prefs prefs{dir.filePath("prefs.ini")};
    nookly::AppModel m{services, prefs};

    static Item item(const QString& path, const QString& user, Kind kind, double gb, Advice advice,
                     bool removable = true)
    {
        Item i;
        i.id = path;
        i.user = user;
        i.kind = kind;
        i.name = path.section('/', -1);
        i.gb = gb;
        i.path = path;
        i.advice = advice;
        i.what = QStringLiteral("What ") + i.name + QStringLiteral(" is.");
        i.ifRemoved = QStringLiteral("Nothing much.");
        i.removable = removable;
        return i;
    }

    // Caches 30, media 20, projects 12, apps 6, AI tools 1 GB, shared among
    // "me", "bob" and "shared" (bob's 0.04 GB item lists no account of its own).
    void fill()
    {
        QList<Item> items{
            item("/home/me/.cache/big", "me", Kind::cache, 30, Advice::safe),
            item("/home/me/Videos/film.mkv", "me", Kind::media, 12, Advice::review),
            item("/home/bob/Music/album", "bob", Kind::media, 8, Advice::keep),
            item("/home/me/code/app", "me", Kind::code, 12, Advice::review),
            item("/opt/tool", "shared", Kind::apps, 6, Advice::review),
            item("/home/me/.claude", "me", Kind::claude, 1, Advice::safe),
            item("/home/bob/tiny", "bob", Kind::cache, 0.04, Advice::safe),
        };
        RawScan scan{QStringLiteral("/"), {}, {}, 0};
        for (const Item& i : items) {
            const qint64 bytes = qint64(i.gb * double(1LL << 30));
            scan.total += bytes;
            // The item and every folder above it, as a scan publishes them.
            for (QString path = i.path; path.size() > 1; path = path.section('/', 0, -2))
                scan.sizes[path] += bytes;
        }
        scan.sizes[QStringLiteral("/")] = scan.total;
        m.raw = scan;
        m.items = items;
        m.phase = nookly::AppModel::Phase::results;
    }

    static nookly::DiskLevel level(const QString& title, QList<nookly::Node> nodes = {})
    {
        return {title, std::move(nodes), std::nullopt, std::nullopt};
    }
};

} // namespace nookly
