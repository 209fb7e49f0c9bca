#pragma once

#include "ItemMaker.h"
#include "core/system/Paths.h"
#include "model/AppModel.h"
#include "model/FakeServices.h"
#include "platform/state/Prefs.h"

#include <QTemporaryDir>

#include <memory>

namespace nookly::test {

// A model on fake services, holding the given items as its results.
struct ModelFixture {
    QTemporaryDir dir;
    FakeServices services;
    Prefs prefs{dir.filePath(QStringLiteral("prefs.ini"))};
    AppModel model{services, prefs};

    explicit ModelFixture(QList<Item> items = {})
    {
        model.items = std::move(items);
        model.phase = AppModel::Phase::results;
        model.cleanup = true;
    }
};

// An item of the user running the tests.
inline Item own(const QString& name, double gb, Advice advice = Advice::safe, Kind kind = Kind::cache)
{
    return item(name, gb, advice, kind, userName());
}

} // namespace nookly::test
