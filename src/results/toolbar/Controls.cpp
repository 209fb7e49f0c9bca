/*
 * Builds the toolbar's two rows, binds the switch and slider to model fields, and keeps the count,
 * Back's tooltip, Back and the breadcrumbs in step with the model. The observer's callback calls
 * `refresh`, which clears it and tracks again whatever its block reads, so the widgets follow
 * later changes to those values. The switch stores its value inside an animation and the slider
 * without one. `levels_` remembers the stack depth last shown, so only a change of depth makes the
 * second row animate.
 */
#include "results/toolbar/Controls.h"

#include "results/toolbar/BackButton.h"
#include "results/toolbar/Breadcrumbs.h"
#include "core/classify/Words.h"
#include "model/AppModel.h"
#include "results/menus/FilterFaces.h"
#include "results/menus/InkText.h"
#include "results/menus/KindsMenu.h"
#include "results/menus/MenuButton.h"
#include "results/menus/SafetyFilter.h"
#include "style/PlainTip.h"
#include "style/controls/Segmented.h"
#include "style/controls/SizeSlider.h"
#include "style/kit/Fonts.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace nookly {

namespace {

constexpr Spring kBrowse{0.4, 1.0};
constexpr Spring kRow{0.3, 1.0};

// What the level shows: its nodes, and those at or above the size floor.
std::pair<long long, long long> shownOfTotal(AppModel& m)
{
    // Counts the level's nodes at or above the floor: sizes 5, 3 and 0.5 GB with a 1 GB floor give
    // {2, 3}, and an empty level gives {0, 0}.
    const QList<Node> nodes = m.levelNodes();
    const double floor = m.minGB();
    long long shown = 0;
    for (const Node& node : nodes)
        shown += node.gb >= floor ? 1 : 0;
    return {shown, nodes.size()};
}

} // namespace

Controls::Controls(AppModel& model, QWidget* parent)
    : QWidget(parent), m_(model), observer_([this](const Transaction&) { refresh(); })
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The rows end up 8 pt apart.
    column->setSpacing(14 - 6); // the second row is drawn 6 pt higher than its place

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->setContentsMargins(0, 0, 0, 0);
    browse_ = new Segmented<QString>(
        {{QStringLiteral("folders"), QStringLiteral("Folders")}, {QStringLiteral("files"), QStringLiteral("Files")}},
        Binding<QString>{[this] { return m_.browse.get(); },
                         [this](const QString& value) {
                             // Switching views empties the stack and closes the drawer in one
                             // animated change; going to Folders also clears the kinds choice and
                             // sets safety to "all".
                             withAnimation(kBrowse, [&] {
                                 m_.browse = value;
                                 m_.stack = QList<DiskLevel>{};
                                 m_.drawer = std::nullopt;
                                 if (value == u"folders") {
                                     m_.kinds = std::nullopt;
                                     m_.safety = QStringLiteral("all");
                                 }
                             });
                         }},
        false, false, {"folder", "doc"});
    kinds_ = new MenuButton(new KindsFace(m_), new KindsMenu(m_));
    filter_ = new MenuButton(new FilterLabel(m_), new SafetyFilter(m_));
    count_ = new InkText(QString(), uiFont(11), Color::ink3);
    count_->setTabular(true);
    count_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    slider_ = new SizeSlider(Binding<double>{[this] { return m_.slider.get(); },
                                             [this](const double& value) {
                                                 // Each slider value is stored without animation.
                                                 withoutAnimation([&] { m_.slider = value; });
                                             }});
    top->addWidget(browse_, 0, Qt::AlignVCenter);
    top->addWidget(kinds_, 0, Qt::AlignVCenter);
    top->addWidget(filter_, 0, Qt::AlignVCenter);
    // Adds zero points of spacing.
    top->addSpacing(12 - 12); // the flexible space's 12 pt minimum is the row's own spacing
    top->addStretch(1);
    top->addWidget(count_, 0, Qt::AlignVCenter);
    top->addWidget(slider_, 0, Qt::AlignVCenter);
    auto* topRow = new QWidget;
    topRow->setLayout(top);
    topRow->setFixedHeight(50);
    column->addWidget(topRow);

    auto* second = new QHBoxLayout;
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(14);
    // Back only increments `backTick` from its current value; it never touches the stack itself.
    back_ = new BackButton([this] { m_.backTick = m_.backTick.peek() + 1; });
    // A crumb's click passes its count of levels to keep to `goTo`.
    crumbs_ = new Breadcrumbs([this](int keep) { m_.goTo(keep); });
    crumbsHolder_ = crumbs_;
    second->addWidget(back_, 0, Qt::AlignVCenter);
    second->addWidget(crumbs_, 0, Qt::AlignVCenter);
    second->addStretch(1);
    auto* secondRow = new QWidget;
    secondRow->setLayout(second);
    // The second row stays 26 pt tall even while Back and the trail are hidden.
    secondRow->setFixedHeight(26);
    column->addWidget(secondRow);

    // The first run fills the widgets from the model and starts tracking.
    refresh();
}

QString Controls::countText() const
{
    return count_->text();
}

void Controls::refresh()
{
    // Cleared before tracking so values read only by an earlier run no longer trigger a refresh.
    observer_.clear();
    observer_.track([&] {
        const auto [shown, total] = shownOfTotal(m_);
        const QList<DiskLevel>& stack = m_.stack.get();
        // True only at the root of the Folders view, with no kinds choice and safety "all".
        const bool folders = m_.browse.get() == u"folders" && stack.isEmpty() && !m_.kinds.get() &&
                             m_.safety.get() == u"all";
        count_->setText(nookly::countText(shown, total, folders));

        // The root's crumb comes first and then one per level, so crumb i means keeping i levels.
        QStringList trail{words().thisComputer};
        for (const DiskLevel& level : stack)
            trail << level.title;
        const bool open = !stack.isEmpty();
        // A stack A, B, C gives "Back to B"; a stack of one level, or none, names the root.
        backTip_ = QStringLiteral("Back to ") + (stack.size() >= 2 ? stack[stack.size() - 2].title : words().thisComputer);
        back_->setToolTip(plainTip(backTip_));
        // The row moves with its own spring whenever the number of levels
        // changes, whoever changed it: the box map's zoom and Back store the
        // stack without animating. A toolbar made on an open level starts whole.
        const bool moved = levels_ && *levels_ != stack.size();
        levels_ = stack.size();
        const Transaction row = moved ? Transaction{kRow} : Transaction{};
        back_->setPresent(open, row);
        // The trail is set only while a level is open, so a closing row fades out still showing
        // its last crumbs.
        if (open)
            crumbs_->setTrail(trail);
        crumbs_->setPresent(open, row);
    });
}

} // namespace nookly
