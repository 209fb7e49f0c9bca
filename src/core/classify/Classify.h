#pragma once

#include "core/classify/Kind.h"
#include "core/classify/SimDevices.h"

#include <QString>

namespace nookly {

// What a path is, how it is shown and how safe its removal is.
struct Classification {
    Kind kind = Kind::code;
    QString name;
    Advice advice = Advice::review;
    QString what;      // what the thing is, one sentence
    QString ifRemoved; // what removing it does, one sentence

    friend bool operator==(const Classification&, const Classification&) = default;
};

// A simulator device folder is named from `sims`; every other path by the first
// rule of the table whose pattern it holds, or by the fallback when none does.
Classification classify(const QString& path, const SimNames& sims);

// `classify` with the current user's devices as they were at the first call:
// devices made later keep the default name until the program restarts.
Classification describe(const QString& path);

} // namespace nookly
