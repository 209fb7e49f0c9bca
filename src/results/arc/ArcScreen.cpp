/*
 * Connects the arc view's canvas to the model. Every read of the model goes through the observer,
 * so a change in anything watch() reads calls refresh. Refresh rebuilds the blocks and hands them
 * to the animation state only when their ids or sizes differ. Taps on the focused block's action
 * bar come first; any other tap is a plain click. A click opens a folder, group or bucket only
 * after every block has shrunk away. The owning constructor delegates first, so m_ is bound before
 * owned_ takes the model.
 */
#include "results/arc/ArcScreen.h"

#include "results/arc/ArcNodes.h"
#include "results/arc/HitTest.h"
#include "model/Springs.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace nookly {

ArcScreen::ArcScreen(std::unique_ptr<ArcModel> model, QWidget* toolbar, QWidget* drawer, QWidget* parent)
    : ArcScreen(*model, toolbar, drawer, parent)
{
    // Moving the pointer does not move the model, so m_ still refers to the same object.
    owned_ = std::move(model);
}

ArcScreen::ArcScreen(ArcModel& model, QWidget* toolbar, QWidget* drawer, QWidget* parent)
    : QWidget(parent), m_(model), observer_([this](const Transaction&) { refresh(); })
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (toolbar) {
        auto* bar = new QVBoxLayout;
        bar->setContentsMargins(32, 16, 32, 0);
        bar->addWidget(toolbar);
        column->addLayout(bar);
    }
    canvas_ = new ArcCanvas(this);
    column->addWidget(canvas_, 1);
    if (drawer) {
        drawer_ = drawer;
        // The drawer is reparented but not put in the layout: resizeEvent gives it its place over
        // the right edge.
        drawer_->setParent(this);
        drawer_->raise();
    }
    canvas_->info = [this] { return info(); };
    canvas_->onTap = [this](QPointF p, bool cmd) { tap(p, cmd); };

    // Appearing: the current level, every block growing in.
    observer_.clear();
    // The observer is cleared before each read, so only what this read touches stays watched.
    last_ = observer_.track([&] { return m_.watch(); });
    shown_ = arcNodes(last_.level, last_.minGB, last_.depth);
    // shownGB_ is the sum of the shown blocks, bucket included, and info() reports it as the
    // level's total.
    shownGB_ = 0;
    for (const Node& n : shown_)
        shownGB_ += n.gb;
    arc().nodes = shown_;
    canvas_->redraw();
}

ArcScreen::~ArcScreen() = default;

void ArcScreen::refresh()
{
    observer_.clear();
    const ArcWatch now = observer_.track([&] { return m_.watch(); });
    const ArcWatch before = std::exchange(last_, now);

    const QList<Node> nodes = arcNodes(now.level, now.minGB, now.depth);
    // The same ids and sizes in the same order leave the state untouched, so no block restarts its
    // animation.
    if (!sameNodes(nodes, shown_)) {
        shown_ = nodes;
        shownGB_ = 0;
        for (const Node& n : shown_)
            shownGB_ += n.gb;
        arc().nodes = shown_; // new ids enter, missing ones shrink, sizes ease
    }
    // A changed back tick while the arc is shown plays the exit first and goes back afterwards.
    if (now.backTick != before.backTick && now.arcShown)
        leaveThen([this] { m_.back(); });
    // The selection, the level's title and the free space show in the picture.
    canvas_->redraw();
}

void ArcScreen::leaveThen(std::function<void()> action)
{
    // This replaces any pending exit; the state runs it once every block has shrunk away.
    arc().leaving = [this, action = std::move(action)] {
        action();
        // The model may show the same nodes as before (Back at the top, a level
        // that did not change): the blocks come back rather than stay gone.
        refresh();
        // step clears nodes when the exit ends, and refresh reassigns them only when they differ,
        // so they are set again here.
        arc().nodes = shown_;
        canvas_->redraw();
    };
    canvas_->redraw();
}

ArcInfo ArcScreen::info() const
{
    ArcInfo i;
    i.selected = [this](const QString& id) { return m_.isSelected(id); };
    i.deleteReason = [this](const Node& n) { return m_.deleteBlock(n); };
    i.levelTitle = last_.title;
    i.levelGB = shownGB_;
    i.freeGB = last_.freeGB;
    return i;
}

void ArcScreen::tap(QPointF p, bool cmd)
{
    ArcState& a = arc();
    if (cmd) {
        // With cmd, the block under the pointer toggles its selection, or the focused block when
        // none is hit; buckets are never selected.
        std::optional<QString> id = canvas_->hit(p);
        if (!id)
            id = a.focus;
        if (!id)
            return;
        const auto b = a.blocks.constFind(*id);
        if (b != a.blocks.cend() && !isBucket(b->node))
            m_.toggleSelect(b->node);
        return;
    }
    if (a.focus) {
        const auto rects = a.actions.constFind(*a.focus);
        const auto b = a.blocks.constFind(*a.focus);
        if (rects != a.actions.cend() && b != a.blocks.cend()) {
            const Node node = b->node;
            // Each action rectangle is grown by 6 points for the hit, and the info rectangle is
            // tested only when it is set.
            if (!rects->info.isNull() && holds(grown(rects->info, 6, 6), p)) {
                m_.inspect(node);
                return;
            }
            if (holds(grown(rects->trash, 6, 6), p)) {
                // A reason from deleteBlock is only flashed; no reason asks the user to confirm
                // the delete.
                if (const std::optional<QString> reason = m_.deleteBlock(node))
                    m_.flash(*reason);
                else
                    m_.askToDelete(node);
                return;
            }
            if (holds(grown(rects->finder, 6, 6), p)) {
                m_.reveal(node.path);
                return;
            }
        }
    }
    click(canvas_->hit(p));
}

void ArcScreen::click(const std::optional<QString>& id)
{
    ArcState& a = arc();
    // A missing id, or an id with no block, counts as a click on empty canvas, which only closes
    // an open drawer.
    const auto b = id ? a.blocks.constFind(*id) : a.blocks.cend();
    if (b == a.blocks.cend()) {
        if (m_.drawerShown())
            m_.closeDrawer();
        return;
    }
    const Node node = b->node;
    if (node.isFolder || node.group || node.others) {
        // Focus is dropped so that no block stays hovered while the ring empties.
        a.focus.reset();
        leaveThen([this, node] { m_.open(node); });
        return;
    }
    m_.openAnimated(node, inspectSpring); // a file: the model shows it in the drawer
}

void ArcScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (drawer_) {
        // The drawer takes its hinted width, or 400 when it hints none, but never more than the
        // screen's width; it sits flush right at full height.
        const int w = std::min(drawer_->sizeHint().width() > 0 ? drawer_->sizeHint().width() : 400, width());
        drawer_->setGeometry(width() - w, 0, w, height());
        drawer_->raise();
    }
}

} // namespace nookly
