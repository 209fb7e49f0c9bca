/*
 * Sets up a gtest fixture that points the process-wide Platform at a Linux profile whose home is
 * /home/me, then builds an AppModel on fake services with a Prefs file inside a temporary folder.
 * It also supplies a fixed scan and a fixed item list. The constructor replaces
 * Platform::current() and the destructor restores the copy taken before that, so each test starts
 * from the same profile. Tests call load() to push the scan and items into the model's raw and
 * items state, then compare node lists through ids().
 */
#pragma once

#include "FakeServices.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/state/Prefs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nookly {

// A model holding one small scan of /home/me (Linux profile) and its items, on
// fake services. Sizes in whole GB unless a test needs bytes.
struct ResultsFixture : ::testing::Test {
    // One GB here is 2^30 bytes, so the root's 20 * GB is 21474836480 bytes; the item gb fields
    // stay plain doubles.
    static constexpr qint64 GB = 1LL << 30;

    // Members are initialized in declaration order, so dir must come before prefs, which takes its
    // file path from dir.
    QTemporaryDir dir;
    // Captured during member initialization, before the constructor body swaps the profile, so the
    // destructor can put the caller's profile back.
    Platform saved = Platform::current();
    FakeServices services;
    Prefs prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    // Declared after services and prefs, so both exist when the model is built and are destroyed
    // only after it.
    nookly::AppModel model{services, prefs};

    ResultsFixture()
    {
        // The model is already built when this body runs, so anything it reads from the platform
        // at construction sees the earlier profile.
        Platform p = Platform::linuxProfile();
        p.home = QStringLiteral("/home/me");
        p.accounts = QStringLiteral("/home");
        p.userTrash = QStringLiteral("/home/me/.local/share/Trash");
        Platform::setCurrent(p);
    }
    ~ResultsFixture() override { Platform::setCurrent(saved); }

    // /home/me                          20 GB
    //   Projects                          8     (loose: 8 - 3 - 2 - 2.5 = 0.5 GB)
    //     app                             3
    //       node_modules                  2
    //       build/out                     1     (build itself too small to list)
    //     b-tool                          2
    //     a-tool                          2     (same size: path order first)
    //     Vault                           2.5? no: the scan never lists a Vault
    //   Movies                            5
    //   notes.txt                         1
    static RawScan scan()
    {
        RawScan s;
        s.root = QStringLiteral("/home/me");
        // The total equals the root's own size entry.
        s.total = 20 * GB;
        s.sizes = {
            {QStringLiteral("/home/me"), 20 * GB},
            {QStringLiteral("/home/me/Projects"), 8 * GB},
            {QStringLiteral("/home/me/Projects/app"), 3 * GB},
            {QStringLiteral("/home/me/Projects/app/node_modules"), 2 * GB},
            {QStringLiteral("/home/me/Projects/app/build/out"), 1 * GB},
            {QStringLiteral("/home/me/Projects/b-tool"), 2 * GB},
            {QStringLiteral("/home/me/Projects/a-tool"), 2 * GB},
            {QStringLiteral("/home/me/Movies"), 5 * GB},
            {QStringLiteral("/home/me/notes.txt"), 1 * GB},
        };
        return s;
    }

    static Item item(const QString& path, Kind kind, double gb, Advice advice = Advice::safe, bool removable = true,
                     const QString& user = QStringLiteral("me"))
    {
        Item i;
        // id and path start equal, and name is the last path segment, e.g. "node_modules".
        i.id = i.path = path;
        i.name = path.section(u'/', -1);
        i.kind = kind;
        i.gb = gb;
        i.advice = advice;
        i.removable = removable;
        i.user = user;
        return i;
    }

    static QList<Item> items()
    {
        // Shares its path with the app item but gets a separate id through the "#rest" suffix; it
        // is 0.5 GB, marked review and not removable.
        Item rest = item(QStringLiteral("/home/me/Projects/app"), Kind::code, 0.5, Advice::review, false);
        rest.id += QStringLiteral("#rest");
        rest.rest = true;
        // The list is not in size order, and tests that expect one kind's items in list order rely
        // on this order; bob's ISO and the shared system entry give the owner filters something to
        // separate.
        return {
            item(QStringLiteral("/home/me/Movies"), Kind::media, 5, Advice::keep),
            rest,
            item(QStringLiteral("/home/me/Projects/app/node_modules"), Kind::cache, 2),
            item(QStringLiteral("/home/me/Projects/app"), Kind::code, 3, Advice::review),
            item(QStringLiteral("/home/me/Projects/app/build/out"), Kind::cache, 1),
            item(QStringLiteral("/home/bob/big.iso"), Kind::media, 4, Advice::review, true, QStringLiteral("bob")),
            item(QStringLiteral("/usr/lib/thing"), Kind::system, 0.5, Advice::locked, false, QStringLiteral("shared")),
        };
    }

    // Default arguments are evaluated on each call, so every load gets a fresh copy of the fixed
    // scan and items.
    void load(const RawScan& s = scan(), const QList<Item>& list = items())
    {
        model.raw.set(s);
        model.items.set(list);
    }

    static QStringList ids(const QList<nookly::Node>& nodes)
    {
        QStringList out;
        for (const nookly::Node& n : nodes)
            out << n.id;
        return out;
    }

    nookly::Node node(const QString& id, double gb = 1, const QString& path = {})
    {
        // Builds a code-kind node named after the id's last segment; without a path, the path is
        // the id minus its first two characters, so "f:/x" gives "/x".
        return nookly::Node(id, id.section(u'/', -1), gb, Kind::code, path.isEmpty() ? id.mid(2) : path);
    }
};

} // namespace nookly
