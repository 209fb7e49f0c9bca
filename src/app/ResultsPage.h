#pragma once

#include <QWidget>

namespace nookly {

class AppModel;

// The page of the results phase. The results screen replaces this factory's
// body; until then it is an empty page on the canvas.
QWidget* makeResultsPage(AppModel& model, QWidget* parent);

} // namespace nookly
