#pragma once

#include "core/ProfileScope.h"
#include "model/AppModel.h"
#include "model/FakeServices.h"
#include "platform/state/Prefs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace nookly {

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A model on fake services, with settings and the saved scan in a temporary
// folder, under the Linux profile with the user "me" at /home/me.
struct ModelWorld {
    ProfileScope profile{linuxAt()};
    QTemporaryDir dir;
    FakeServices services;
    Prefs prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    std::unique_ptr<AppModel> made;
    AppModel& model;

    ModelWorld() : made(make()), model(*made) {}

    std::unique_ptr<AppModel> make()
    {
        services.lastScan = dir.filePath(QStringLiteral("last-scan.json"));
        return std::make_unique<AppModel>(services, prefs);
    }

    // An item of the user's at `path`.
    static Item itemAt(const QString& path)
    {
        Item item;
        item.id = path;
        item.user = QStringLiteral("me");
        item.path = path;
        return item;
    }

    // A scan of `total` bytes whose root holds one big folder.
    static RawScan scanOf(const QString& root, qint64 total)
    {
        RawScan scan{root, {}, {}, total};
        scan.sizes.insert(root, total);
        scan.sizes.insert(root + QStringLiteral("/big"), total / 2);
        return scan;
    }
};

struct ModelFixture : ::testing::Test, ModelWorld {};

// The model's private working fields, for tests.
struct AppModelProbe {
    static ScanState& state(AppModel& m) { return *m.state.peek(); }
    static qint64 target(AppModel& m) { return m.target.peek(); }
};
} // namespace nookly
