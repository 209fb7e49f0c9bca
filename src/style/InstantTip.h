#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace nookly {

// Gives `view` a tip that shows the moment the pointer is over it (the desktop's
// own tooltip waits first): a one-line bubble centred on the view, its top 30
// points above the view's top, fading in and out with a 0.12 s spring. The bubble
// never takes a click. No text: no tip. The tip lives as long as the view.
void instantTip(QWidget* view, const std::optional<QString>& text);

} // namespace nookly
