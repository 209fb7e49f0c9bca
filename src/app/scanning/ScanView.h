#pragma once

#include "platform/state/Observation.h"

#include <QWidget>

namespace nookly {

class AppModel;
class LiveMap;
class PathText;
class ProgressFigures;
class StopButton;

// The screen of the scanning phase: the live map of what was found so far,
// the percentage, the size found with the time left, the progress bar, the
// path being read and the Stop button. It only reads the model and cancels.
class ScanView : public QWidget {
public:
    explicit ScanView(AppModel& model, QWidget* parent = nullptr);

    // For tests.
    LiveMap* liveMap() const { return map_; }
    ProgressFigures* figures() const { return figures_; }
    PathText* pathText() const { return path_; }
    StopButton* stopButton() const { return stop_; }

private:
    void refresh();

    AppModel& model_;
    Observer observer_;
    LiveMap* map_ = nullptr;
    ProgressFigures* figures_ = nullptr;
    PathText* path_ = nullptr;
    StopButton* stop_ = nullptr;
};

} // namespace nookly
