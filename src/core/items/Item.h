#pragma once

#include "core/classify/Kind.h"

#include <QHashFunctions>
#include <QString>

namespace nookly {

// One classified entry of the results. Built only from a scan; never stored.
struct Item {
    QString id;        // the path; path + "#rest"; first merged id + "#more"
    QString user;      // owning account, or "shared"
    Kind kind = Kind::code;
    QString name;
    double gb = 0;
    QString path;
    Advice advice = Advice::review;
    QString what;
    QString ifRemoved;
    bool rest = false;
    bool removable = false;

    friend bool operator==(const Item&, const Item&) = default;
};

inline size_t qHash(const Item& i, size_t seed = 0) noexcept
{
    // 0 and -0 compare equal, so they must hash alike.
    const double gb = i.gb == 0 ? 0.0 : i.gb;
    return qHashMulti(seed, i.id, i.user, i.kind, i.name, gb, i.path, i.advice, i.what, i.ifRemoved, i.rest,
                      i.removable);
}

} // namespace nookly
