/*
 * The scanning screen. It stacks the live map above a 640 px panel holding the progress figures
 * and a row with the pulsing dot, the current path and Stop, centred by stretches above and below.
 * The map pulls model values itself each frame. The figures and path are pushed from refresh,
 * which runs once at construction and again whenever the observer reports a transaction touching
 * what it last tracked.
 */
#include "app/scanning/ScanView.h"

#include "app/scanning/PathText.h"
#include "app/scanning/ProgressFigures.h"
#include "app/scanning/PulseDot.h"
#include "app/scanning/StopButton.h"
#include "app/livemap/LiveMap.h"
#include "model/AppModel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace nookly {

ScanView::ScanView(AppModel& model, QWidget* parent)
    : QWidget(parent), model_(model), observer_([this](const Transaction&) { refresh(); })
{
    auto* screen = new QVBoxLayout(this);
    // Fixed top and bottom margins, while the stretches on both sides centre the content
    // vertically.
    screen->setContentsMargins(0, 52, 0, 48);
    screen->setSpacing(0);
    screen->addStretch(1);

    // The map reads the model at every frame, outside observation: its own
    // clock redraws it, and a model change must not queue another paint.
    map_ = new LiveMap([this] {
        // peek reads without being tracked, matching the note above.
        return LiveMapInput{&model_.found.peek(), model_.fraction.peek(), model_.scanTarget(),
                            &model_.expectedGroups.peek()};
    }, this);
    screen->addWidget(map_, 0, Qt::AlignHCenter);
    screen->addSpacing(34);

    auto* panel = new QWidget(this);
    // Same width as ProgressFigures' fixed width, so the path row lines up under the figures.
    panel->setFixedWidth(640);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    figures_ = new ProgressFigures(panel);
    column->addWidget(figures_);
    auto* pathRow = new QHBoxLayout;
    pathRow->setSpacing(10);
    pathRow->addWidget(new PulseDot(panel), 0, Qt::AlignVCenter);
    path_ = new PathText(panel);
    // Stretch 1 gives the path all the width the dot and button leave, so elision depends on it.
    pathRow->addWidget(path_, 1, Qt::AlignVCenter);
    pathRow->addSpacing(20);
    stop_ = new StopButton(panel);
    pathRow->addWidget(stop_, 0, Qt::AlignVCenter);
    column->addLayout(pathRow);
    // The view's only write to the model.
    connect(stop_, &QAbstractButton::clicked, this, [this] { model_.cancel(); });
    screen->addWidget(panel, 0, Qt::AlignHCenter);
    screen->addStretch(1);

    // Fills the figures and path at once and starts tracking the model.
    refresh();
}

void ScanView::refresh()
{
    // The previous tracking is dropped first, so only what this pass reads triggers the next
    // refresh.
    observer_.clear();
    observer_.track([&] {
        figures_->set(model_.fraction(), model_.bytes(), model_.eta());
        // While sorting, the fixed text replaces the current path.
        path_->setText(model_.sorting() ? QStringLiteral("Sorting results") : model_.current());
    });
}

} // namespace nookly
