/*
 * Builds the drawer's panel for one node: a header with icon, name and close button, then the
 * item's description, an account chip, up to four of a folder's children, the size line and an
 * advice pill, and a row of action tiles at the bottom. The buttons only act on the model: closing
 * clears drawer, Open requests opening, Show in Folder reveals the path, and Delete sets
 * pendingDelete. The widget reaches shadowRoom past its visible shape on every side; paintEvent
 * draws the shadow there, and presses there go on to the drawer.
 */
#include "results/drawer/DrawerPanel.h"

#include "results/drawer/ActionTile.h"
#include "results/drawer/FolderDetails.h"
#include "results/drawer/OwnerChip.h"
#include "results/drawer/Pill.h"
#include "results/drawer/SizeLine.h"
#include "results/drawer/WrappedText.h"
#include "core/classify/Words.h"
#include "model/AppModel.h"
#include "model/Springs.h"
#include "results/icons/FileIcon.h"
#include "style/Color.h"
#include "style/controls/CloseButton.h"
#include "style/kit/Backdrop.h"
#include "style/kit/Fonts.h"
#include "style/kit/Glass.h"
#include "style/kit/Shadow.h"
#include "style/kit/Shapes.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace nookly {

namespace {

constexpr double kRadius = 30;

void addSpaced(QVBoxLayout* column, QWidget* widget, int above, Qt::Alignment alignment = {})
{
    // Fixed space above, then the widget with no stretch.
    column->addSpacing(above);
    column->addWidget(widget, 0, alignment);
}

} // namespace

std::optional<QString> DrawerPanel::pillText(const Node& node)
{
    // A folder always gets a pill with its count, for example 12 gives "12 items"; a non-folder
    // without an item gets none.
    if (node.isFolder)
        return QString::fromStdString(std::to_string(node.count)) + QStringLiteral(" items");
    if (!node.item)
        return std::nullopt;
    switch (node.item->advice) {
    case Advice::safe: return QStringLiteral("Safe to delete");
    case Advice::review: return QStringLiteral("Check before deleting");
    case Advice::keep: return QStringLiteral("Better to keep");
    // Locked items show no pill.
    case Advice::locked: return std::nullopt;
    }
    return std::nullopt;
}

DrawerPanel::DrawerPanel(AppModel& m, const Node& node, QWidget* parent) : QWidget(parent), node_(node), backdrop_(new Backdrop(this))
{
    // The callbacks capture this pointer to the model.
    AppModel* model = &m;
    auto* column = new QVBoxLayout(this);
    // The contents start inside the shadow room, padded 26 at the top and sides and 24 at the
    // bottom.
    column->setContentsMargins(shadowRoom + 26, shadowRoom + 26, shadowRoom + 26, shadowRoom + 24);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* icon = new FileIcon(node.path, node.name, node.kind, node.isFolder);
    icon->setFixedSize(34, 34);
    header->addWidget(icon, 0, Qt::AlignVCenter);
    header->addWidget(new WrappedText(node.name, uiFont(17, QFont::DemiBold), Color::ink, 2, -0.2), 1,
                      Qt::AlignVCenter);
    header->addSpacing(8);
    // Closes with the same spring as a press on the drawer's back layer.
    close_ = new CloseButton([model] { withAnimation(closeDrawerSpring, [model] { model->drawer = std::nullopt; }); });
    header->addWidget(close_, 0, Qt::AlignVCenter);
    column->addLayout(header);

    if (node.item) {
        what_ = new WrappedText(node.item->what, uiFont(13), Color::ink2, 3);
        addSpaced(column, what_, 14);
    }
    if (const auto account = AppModel::otherAccount(node)) {
        owner_ = new OwnerChip(*account);
        addSpaced(column, owner_, 12, Qt::AlignLeft);
    }
    if (node.isFolder) {
        QList<Node> children = m.folderNodes(node.path);
        if (!children.isEmpty()) {
            // At most the first four children; a folder with none gets no details.
            details_ = new FolderDetails(children.mid(0, 4));
            addSpaced(column, details_, 18);
        }
    }
    column->addSpacing(20);
    // The stretch pushes the size line, pill and tiles to the bottom.
    column->addStretch(1);
    column->addWidget(new SizeLine(node.gb, node.isFolder));
    if (const auto text = pillText(node)) {
        pill_ = new Pill(*text);
        addSpaced(column, pill_, 12, Qt::AlignLeft);
    }

    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    if (node.isFolder) {
        // The lambda keeps its own copy of the node for the request.
        open_ = new ActionTile("arrow.up.left.and.arrow.down.right", QStringLiteral("Open"), ActionTile::Look::normal,
                               std::nullopt, [model, node] { model->requestOpen(node); });
        tiles->addWidget(open_, 1);
    }
    show_ = new ActionTile("folder", words().showInFolder, ActionTile::Look::normal, std::nullopt,
                           [model, path = node.path] { model->reveal(path); });
    // With an empty path there is nothing to reveal, so the tile is disabled.
    show_->setEnabled(!node.path.isEmpty());
    tiles->addWidget(show_, 1);
    const auto reason = AppModel::deleteBlock(node);
    // A delete block turns the tile off with the reason as its note; otherwise it is the red
    // danger tile, and a click only sets the model's pendingDelete to the node.
    delete_ = new ActionTile("trash", QStringLiteral("Delete"), reason ? ActionTile::Look::off : ActionTile::Look::danger,
                             reason, [model, node] { model->pendingDelete = node; });
    tiles->addWidget(delete_, 1);
    column->addSpacing(20);
    column->addLayout(tiles);
    // The panel's width plus the shadow room on both sides, the same width Drawer::place gives it.
    setFixedWidth(width + 2 * shadowRoom);
}

void DrawerPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = continuousRect(QRectF(panelRect()), kRadius);
    // The backdrop is captured under the shape before the shadow, then painted, filled and tinted
    // over it.
    backdrop_->capture(p, shape);
    drawShadow(p, shape, QColor(0, 0, 0, 56), 30, QPointF(0, 16));
    backdrop_->paint(p);
    fillPanel(p, shape);
    p.fillPath(shape, QColor(Color::panelTint.opacity(0.5)));
}

// Presses inside the shape stay with the panel; an ignored press goes up to the parent Drawer,
// whose handler closes the drawer.
void DrawerPanel::mousePressEvent(QMouseEvent* event)
{
    // The shadow's room is the back layer's: a click there closes the drawer.
    if (!continuousRect(QRectF(panelRect()), kRadius).contains(event->position()))
        event->ignore();
}

} // namespace nookly
