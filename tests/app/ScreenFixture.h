#pragma once

#include "core/ProfileScope.h"
#include "model/AppModel.h"
#include "model/FakeServices.h"
#include "platform/state/Prefs.h"
#include "style/ManualClock.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace nookly {

// A model on fake services and settings in a temporary file, with the frame
// clock driven by hand.
struct ScreenFixture {
    ProfileScope profile{linuxAt(QStringLiteral("/home/me"))}; // the user is "me"
    QTemporaryDir dir;
    FakeServices services;
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<nookly::AppModel> model;
    ManualClock clock;

    explicit ScreenFixture(QStringList users = {QStringLiteral("me")})
    {
        services.users = std::move(users);
        services.lastScan = dir.filePath(QStringLiteral("last-scan.json"));
        prefs = std::make_unique<Prefs>(dir.filePath(QStringLiteral("settings.ini")));
        model = std::make_unique<nookly::AppModel>(services, *prefs);
    }

    // Lets observers deliver and frames run for `seconds`.
    void settle(double seconds = 1)
    {
        QApplication::processEvents();
        clock.advance(seconds);
        QApplication::processEvents();
    }
};

} // namespace nookly
