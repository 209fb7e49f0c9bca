#pragma once

#include "core/items/Item.h"

#include <QString>

namespace nookly::test {

// A removable item of the user "me" unless changed; its id is its name.
inline Item item(const QString& name, double gb, Advice advice = Advice::safe, Kind kind = Kind::cache,
                 const QString& user = QStringLiteral("me"))
{
    Item i;
    i.id = QStringLiteral("/home/") + user + QStringLiteral("/") + name;
    i.user = user;
    i.kind = kind;
    i.name = name;
    i.gb = gb;
    i.path = i.id;
    i.advice = advice;
    i.what = QStringLiteral("What ") + name + QStringLiteral(" is.");
    i.ifRemoved = QStringLiteral("Without ") + name + QStringLiteral(".");
    i.removable = true;
    return i;
}

} // namespace nookly::test
