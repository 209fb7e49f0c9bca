/*
 * Builds the results top bar. A horizontal row holds the logo, a stretch and the button group. The
 * view switch sits outside that layout, laid over the row and centred by placeSwitch on every
 * resize. refresh tracks the model's trash size to show or hide "Empty Trash" and to update its
 * tooltip.
 */
#include "results/shell/TopBar.h"

#include "core/items/SizeText.h"
#include "style/LogoShape.h"
#include "style/controls/FaceButton.h"
#include "style/controls/TextButton.h"

#include <QHBoxLayout>

namespace nookly {

namespace {

// The spring for the return to the start phase.
constexpr Spring kScanAgain{0.4, 1.0};
// The inset before the logo and the inset after the last button.
constexpr int kLead = 32;  // the map screen's content starts here too
constexpr int kTrail = 16;

} // namespace

// The segments, in order: map, arc ("3D") and list, each storing its value through the binding.
ViewSwitch::ViewSwitch(Binding<AppModel::View3> value, QWidget* parent)
    : Segmented<AppModel::View3>({{AppModel::View3::map, QStringLiteral("Map")},
                                  {AppModel::View3::arc, QStringLiteral("3D")},
                                  {AppModel::View3::list, QStringLiteral("List")}},
                                 std::move(value), false, true, {}, parent)
{
}

TopBar::TopBar(AppModel& model, std::function<void()> openSettings, QWidget* parent)
    : QWidget(parent), m_(model), observer_([this](const Transaction&) { refresh(); })
{
    setAttribute(Qt::WA_NoSystemBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kLead, 0, kTrail, 0);
    row->setSpacing(8);
    logo_ = new LogoShape(18, this);
    row->addWidget(logo_, 0, Qt::AlignVCenter);
    // The stretch pushes the buttons to the trailing end.
    row->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    // This only sets `confirmEmpty`; the confirmation happens elsewhere.
    empty_ = new TextButton(QStringLiteral("Empty Trash"), std::nullopt, [this] { m_.confirmEmpty = true; }, this);
    again_ = new TextButton(QStringLiteral("Scan again"), std::nullopt, [this] {
        // The drawer is cleared first, outside the animation, and only the phase change is
        // animated.
        m_.drawer = std::nullopt;
        withAnimation(kScanAgain, [this] { m_.phase = AppModel::Phase::start; });
    }, this);
    gear_ = new GearButton(this);
    // Named for whoever drives the window from outside (accessibility, journey tests).
    empty_->setObjectName(QStringLiteral("emptyTrash"));
    again_->setObjectName(QStringLiteral("scanAgain"));
    gear_->setObjectName(QStringLiteral("settings"));
    // A missing settings callback makes the gear do nothing.
    connect(gear_, &QAbstractButton::clicked, this, [openSettings = std::move(openSettings)] {
        if (openSettings)
            openSettings();
    });
    buttons->addWidget(empty_, 0, Qt::AlignVCenter);
    buttons->addWidget(again_, 0, Qt::AlignVCenter);
    buttons->addWidget(gear_, 0, Qt::AlignVCenter);
    row->addLayout(buttons);

    // Laid over the bar, centred in it whatever the rows beside it hold.
    switch_ = new ViewSwitch(bind(m_.view), this);
    switch_->setObjectName(QStringLiteral("viewSwitch"));
    switch_->raise();
    // The first pass also starts tracking the trash size.
    refresh();
}

void TopBar::refresh()
{
    observer_.clear();
    observer_.track([&] {
        const double trash = m_.trash.get();
        // Absent (taking no room) at 0.01 GB and below.
        empty_->setVisible(trash > 0.01);
        empty_->setToolTip(fmtGB(trash) + QStringLiteral(" in the Trash"));
    });
}

void TopBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeSwitch();
}

void TopBar::placeSwitch()
{
    const QSize s = switch_->sizeHint();
    // Example: a width of 1000 and a hint of 200×28 in a 56-high bar give x = 400 and y = 14.
    switch_->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
}

} // namespace nookly
