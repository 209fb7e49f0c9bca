/*
 * Shows the model's drawer node in a panel at the trailing edge of the parent's area and slides
 * panels in and out. The widget covers its parent, following its resizes through an event filter,
 * and a press that reaches it closes the drawer. refresh runs inside the observer, so reading the
 * model's drawer there makes it run again when that changes; it marks the current panel leaving
 * and adds a Shown for a new node. Each Shown's presence repositions its panel through place on
 * every frame, and settle drops the ones that have fully left.
 */
#include "results/drawer/Drawer.h"

#include "model/AppModel.h"
#include "model/Springs.h"
#include "results/drawer/DrawerPanel.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>

#include <algorithm>

namespace nookly {

namespace {

constexpr int kEdge = 24;

} // namespace

struct Drawer::Shown {
    QPointer<DrawerPanel> panel;
    Animated presence; // 0 out at the trailing edge .. 1 in place
    // A leaving panel is never current again and lets mouse presses through.
    bool leaving = false;
};

Drawer::Drawer(AppModel& model, QWidget* parent)
    : QWidget(parent), m_(model), observer_([this](const Transaction& t) { refresh(t); })
{
    // Without a system background, the area outside the panel shows whatever lies beneath.
    setAttribute(Qt::WA_NoSystemBackground);
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    // The first run is unanimated and starts the tracking; a node already in the model appears in
    // place.
    refresh(Transaction{});
}

Drawer::~Drawer() = default;

DrawerPanel* Drawer::panel() const
{
    // Only the last entry can be current; when it is leaving, no node is shown.
    if (panels_.empty() || panels_.back()->leaving)
        return nullptr;
    return panels_.back()->panel;
}

int Drawer::leaving() const
{
    return int(std::count_if(panels_.begin(), panels_.end(), [](const auto& s) { return s->leaving; }));
}

bool Drawer::eventFilter(QObject* watched, QEvent* event)
{
    // Keeps covering the whole parent as it resizes; the event still goes on to the parent.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void Drawer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (auto& shown : panels_)
        place(*shown);
}

void Drawer::mousePressEvent(QMouseEvent* event)
{
    // The back layer: a click outside the panel closes the drawer and goes no further.
    event->accept();
    // The press is taken either way; only with a node shown does it close the drawer.
    if (m_.drawer.peek())
        withAnimation(closeDrawerSpring, [this] { m_.drawer = std::nullopt; });
}

void Drawer::place(Shown& shown)
{
    if (!shown.panel)
        return;
    const double t = shown.presence.value();
    const int room = DrawerPanel::shadowRoom;
    // The panel's shape ends kEdge (24) from the trailing edge while its shadow room reaches past
    // it; at presence 0, x is width + room, wholly off-screen, and values in between move it
    // linearly.
    const int restX = width() - kEdge - DrawerPanel::width - room;
    const int outX = width() + room; // wholly past the trailing edge
    const int x = int(std::lround(restX + (1 - t) * (outX - restX)));
    // Inset 24 from the top and bottom, grown by the shadow room on every side; the height never
    // goes below twice the room.
    shown.panel->setGeometry(x, kEdge - room, DrawerPanel::width + 2 * room, std::max(0, height() - 2 * kEdge) + 2 * room);
    // Fading costs an off-screen layer: only while it moves.
    if (t < 1 && !shown.panel->graphicsEffect())
        shown.panel->setGraphicsEffect(new QGraphicsOpacityEffect);
    // In place, the effect is dropped; while moving, the opacity follows the presence, clamped
    // into 0..1.
    if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(shown.panel->graphicsEffect())) {
        if (t >= 1)
            shown.panel->setGraphicsEffect(nullptr);
        else
            fade->setOpacity(std::clamp(t, 0.0, 1.0));
    }
}

void Drawer::settle()
{
    // Panels that have left are gone; the layer takes clicks only while a node shows.
    panels_.erase(std::remove_if(panels_.begin(), panels_.end(),
                                 [](const auto& s) {
                                     const bool gone = s->leaving && s->presence.value() <= 0;
                                     // A fully departed panel is deleted later, not at once;
                                     // entries whose panel is already gone are dropped too.
                                     if (gone && s->panel)
                                         s->panel->deleteLater();
                                     return gone || !s->panel;
                                 }),
                  panels_.end());
    // Hidden when no panel remains, so presses reach what lies beneath.
    setVisible(!panels_.empty());
}

void Drawer::refresh(const Transaction& transaction)
{
    observer_.clear();
    observer_.track([&] {
        // Reading the drawer inside track is what makes a change of it run refresh again.
        const std::optional<Node>& node = m_.drawer.get();
        DrawerPanel* current = panel();
        // The same node: built again in place when what it shows may have
        // changed (its folder's children, its reason), without a slide.
        if (node && current && current->node().id == node->id) {
            Shown& same = *panels_.back();
            // The fresh panel takes over the old Shown and its presence, so it appears where the
            // old one was, without sliding.
            auto* fresh = new DrawerPanel(m_, *node, this);
            same.panel->hide();
            same.panel->deleteLater();
            same.panel = fresh;
            place(same);
            fresh->show();
            return;
        }
        // Only an animated transaction slides; otherwise every presence change jumps.
        const Transaction how = transaction.animated() ? transaction : Transaction{};
        if (current) {
            Shown& old = *panels_.back();
            old.leaving = true;
            // The leaving panel lets presses through to the back layer and to the arriving panel.
            old.panel->setAttribute(Qt::WA_TransparentForMouseEvents);
            old.presence.set(0, how);
        }
        if (node) {
            auto shown = std::make_unique<Shown>();
            shown->panel = new DrawerPanel(m_, *node, this);
            Shown* raw = shown.get();
            // raw points at the Shown that panels_ owns until settle erases it.
            shown->presence.setOnFrame([this, raw] {
                place(*raw);
                // Not from inside the motion's own frame: settling may end it.
                if (raw->leaving && raw->presence.value() <= 0)
                    QMetaObject::invokeMethod(this, [this] { settle(); }, Qt::QueuedConnection);
            });
            panels_.push_back(std::move(shown));
            // Placed at its starting presence before it shows, and again after the set, since an
            // unanimated set jumps straight to 1.
            place(*raw);
            raw->panel->show();
            raw->presence.set(1, how);
            place(*raw);
        }
        for (auto& s : panels_)
            place(*s);
        settle();
        // Visible while a node is shown or panels still leave; raise keeps the layer above its
        // siblings.
        setVisible(node.has_value() || !panels_.empty());
        raise();
    });
}

} // namespace nookly
