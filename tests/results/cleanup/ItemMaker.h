#pragma once

#include "core/items/Item.h"

#include <QString>
#include <QStringList>

#include <vector>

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

// The items' names, in their order.
inline QStringList names(const std::vector<const Item*>& items)
{
    QStringList out;
    for (const Item* i : items)
        out << i->name;
    return out;
}

} // namespace nookly::test
