#pragma once

#include "model/GroupSizes.h"

#include <QHash>
#include <QString>

#include <optional>

namespace nookly {

// The live map's motion: every group's drawn size eases toward its bytes, new
// groups fade in, the filled share follows the scan's progress, and each box's
// grey settles toward the level its size calls for. Time comes from the caller
// (seconds), so frames can be replayed exactly.
class LiveAnim {
public:
    // Advances everything by the time since the previous step: 0.016 s for the
    // first, never more than 0.05 s, so a stalled frame does not make boxes jump.
    void step(const GroupSizes& sizes, double fraction, double now);

    // The grey level (0…255) of a box this frame, eased from where it was.
    // `k` is the box's size relative to the largest (0…1), `g` how far it has
    // faded in (0…1).
    double grey(const QString& key, double k, double g, bool dark);

    double value(const QString& key) const { return v_.value(key, 0); }
    double shown(const QString& key) const { return shown_.value(key, 0); }
    double fill() const { return f_; }
    double greyFactor() const { return ck_; }
    std::optional<double> greyOf(const QString& key) const;

    static double baseGrey(bool dark) { return dark ? 64 : 236; }

private:
    QHash<QString, double> v_;
    double f_ = 0;
    QHash<QString, double> shown_;
    std::optional<double> last_;
    QHash<QString, double> c_;
    double ck_ = 0.05;
};

} // namespace nookly
