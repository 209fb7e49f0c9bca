#pragma once

class QWidget;

namespace nookly {

class AppModel;

// The list view's account menu: the filter menu in its accounts-only form,
// behind a face that names the account filter.
QWidget* makeAccountMenu(AppModel& model, QWidget* parent);

} // namespace nookly
