#include "style/controls/CapsuleMenuLabel.h"

#include "platform/desktop/Appearance.h"
#include "style/Color.h"
#include "style/kit/Blend.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"
#include "style/kit/Symbol.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace nookly {

namespace {

constexpr Spring kHover{0.15, 1.0};
constexpr double kLeading = 12;
constexpr double kTrailing = 14;
constexpr double kGap = 8;
constexpr double kHeight = 36;
constexpr double kChevronSize = 9;

double chevronWidth()
{
    return symbolSide(kChevronSize);
}

} // namespace

CapsuleMenuLabel::CapsuleMenuLabel(QWidget* content, QWidget* parent)
    : QAbstractButton(parent), content_(content), hover_(new HoverFollow(*this, kHover, [this] { update(); })),
      openAmount_(0, [this] { update(); })
{
    setFont(uiFont(13));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    followInk();
    connect(&Appearance::shared(), &Appearance::changed, this, [this] { followInk(); });
    // The layout keeps the capsule at its natural size: content of any width
    // makes it grow, and nothing stretches or squeezes it.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(kLeading), 0, int(kTrailing), 0);
    row->setSpacing(int(kGap));
    row->setSizeConstraint(QLayout::SetFixedSize);
    if (content_) {
        // The whole capsule takes the clicks, the content's area included.
        content_->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(content_, 0, Qt::AlignVCenter);
    }
    // A box layout puts no spacing beside a spacer item: the gap is its own.
    row->addSpacing(int(kGap));
    chevron_ = new QSpacerItem(int(std::ceil(chevronWidth())), int(kHeight), QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addItem(chevron_);
}

void CapsuleMenuLabel::followInk()
{
    // Text inside takes `ink` unless it sets its own colour.
    QPalette p = palette();
    const QColor ink = Color::ink;
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, ink);
    setPalette(p);
}

void CapsuleMenuLabel::setOpen(bool open, const Transaction& transaction)
{
    if (open == open_)
        return;
    open_ = open;
    openAmount_.set(open ? 1 : 0, transaction);
    update();
}

double CapsuleMenuLabel::fillAmount() const
{
    return std::max(hover_->amount(), openAmount_.value());
}

void CapsuleMenuLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face(rect());
    p.fillPath(capsule(face), mixed(Color::track, Color::trackHover, fillAmount()));
    strokeCapsuleInside(p, face, 0.5, Color::hairline);

    const double side = chevronWidth();
    const QRectF box(QPointF(QRectF(chevron_->geometry()).center().x() - side / 2, (face.height() - side) / 2),
                     QSizeF(side, side));
    p.save();
    p.translate(box.center());
    p.rotate(chevronTurn());
    p.translate(-box.center());
    drawSymbol(p, box, "chevron.down", kChevronSize, Color::ink2, QFont::DemiBold);
    p.restore();
}

} // namespace nookly
