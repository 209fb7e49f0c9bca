#pragma once

#include <QWidget>

#include <functional>

namespace nookly {

class AppModel;

// The page of the results phase: the results shell. `openSettings` opens the
// Settings window (the top bar's gear).
QWidget* makeResultsPage(AppModel& model, std::function<void()> openSettings, QWidget* parent);

} // namespace nookly
