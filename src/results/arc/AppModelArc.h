#pragma once

#include "results/arc/ArcModel.h"
#include "model/AppModel.h"
#include "model/AppModelResults.h"

namespace nookly {

// The arc view's port onto the application model.
class AppModelArc final : public ArcModel, public AppModelResults {
public:
    explicit AppModelArc(AppModel& model) : AppModelResults(model) {}

    ArcWatch watch() const override;
    void reveal(const QString& path) override { m_.reveal(path); }
};

} // namespace nookly
