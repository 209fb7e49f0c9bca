#include "style/controls/Segmented.h"

#include "style/Color.h"
#include "style/kit/Blend.h"
#include "style/kit/Fonts.h"
#include "style/kit/Glass.h"
#include "style/kit/Shadow.h"
#include "style/kit/Shapes.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

constexpr Spring kSelection{0.32, 1.0};
constexpr Spring kHover{0.15, 1.0};

} // namespace

// One segment's stand-in for input and accessibility: a button over its face
// that draws nothing itself (the control draws every layer), reports the pointer
// and clicks, and carries the title and the "selected" state.
class SegmentButton : public QAbstractButton {
public:
    SegmentButton(SegmentedBase* owner, int index) : QAbstractButton(owner), owner_(owner), index_(index)
    {
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
        connect(this, &QAbstractButton::clicked, owner, [this] { owner_->press(index_); });
    }

protected:
    void paintEvent(QPaintEvent*) override {}
    void nextCheckState() override {} // the binding decides what is selected
    bool hitButton(const QPoint& pos) const override { return capsule(QRectF(rect())).contains(pos); }
    void enterEvent(QEnterEvent* event) override
    {
        QAbstractButton::enterEvent(event);
        owner_->entered(index_);
    }
    void leaveEvent(QEvent* event) override
    {
        QAbstractButton::leaveEvent(event);
        owner_->left(index_);
    }

private:
    SegmentedBase* owner_;
    int index_;
};

SegmentedBase::SegmentedBase(QStringList titles, bool large, bool glass, std::vector<Symbol> symbols,
                             QWidget* parent)
    : QWidget(parent), titles_(std::move(titles)), symbols_(std::move(symbols)), large_(large), glass_(glass),
      observer_([this](const Transaction& t) { refresh(t); })
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto repaint = [this] { update(); };
    pillX_.setOnFrame(repaint);
    pillW_.setOnFrame(repaint);
    for (int i = 0; i < titles_.size(); ++i) {
        hoverAmount_.push_back(std::make_unique<Animated>(0, repaint));
        selectedAmount_.push_back(std::make_unique<Animated>(0, repaint));
        auto* button = new SegmentButton(this, i);
        button->setAccessibleName(titles_[i]);
        if (i < int(symbols_.size()))
            button->setToolTip(titles_[i]);
        buttons_.push_back(button);
    }
    layoutFaces();
}

SegmentedBase::~SegmentedBase() = default;

void SegmentedBase::layoutFaces()
{
    const bool icons = !symbols_.empty();
    const double height = icons ? (large_ ? 34 : 30) : (large_ ? 34 : 26);
    font_ = uiFont(large_ ? 14 : 13);
    const QFontMetricsF metrics(font_);
    frames_.clear();
    textAt_.clear();
    double x = 0;
    for (int i = 0; i < titles_.size(); ++i) {
        const double textWidth = metrics.horizontalAdvance(titles_[i]);
        const double width = icons ? 26 + 2 * 10 : textWidth + 2 * (large_ ? 18 : 12);
        frames_.emplace_back(x, 0, width, height);
        // Centred, and raised half a point as the design sets text segments.
        textAt_.emplace_back(x + (width - textWidth) / 2, height / 2 + (metrics.ascent() - metrics.descent()) / 2 - 0.5);
        x += width + kGap;
    }
    const double rowWidth = frames_.empty() ? 0 : x - kGap;
    natural_ = QSize(int(std::ceil(rowWidth + 2 * kInset)), int(height + 2 * kInset));
    setFixedSize(natural_);
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setGeometry(segmentRect(int(i)).toAlignedRect());
}

void SegmentedBase::refresh(const Transaction& transaction)
{
    selected_ = observer_.track([this] { return readSelection(); });
    std::optional<int> first;
    for (size_t i = 0; i < selected_.size(); ++i) {
        buttons_[i]->setChecked(selected_[i]);
        selectedAmount_[i]->set(selected_[i] ? 1 : 0, transaction);
        if (selected_[i] && !first)
            first = int(i);
    }
    if (first) {
        const QRectF target = frames_[size_t(*first)];
        if (pillIndex_) {
            pillX_.set(target.x(), transaction);
            pillW_.set(target.width(), transaction);
        } else {
            // The capsule appears where it belongs; it only slides between segments.
            pillX_.snap(target.x());
            pillW_.snap(target.width());
        }
    }
    pillIndex_ = first;
    update();
}

std::optional<QRectF> SegmentedBase::pill() const
{
    if (!pillIndex_)
        return std::nullopt;
    const QRectF face = frames_[size_t(*pillIndex_)];
    return QRectF(pillX_.value(), face.y(), pillW_.value(), face.height());
}

void SegmentedBase::entered(int index)
{
    withAnimation(kHover, [&] {
        hover_ = index;
        for (size_t i = 0; i < hoverAmount_.size(); ++i)
            hoverAmount_[i]->set(int(i) == index ? 1 : 0);
    });
}

void SegmentedBase::left(int index)
{
    // A leave that arrives after the pointer entered a neighbour keeps the neighbour.
    if (hover_ != index)
        return;
    withAnimation(kHover, [&] {
        hover_.reset();
        hoverAmount_[size_t(index)]->set(0);
    });
}

void SegmentedBase::press(int index)
{
    const Transaction animated{kSelection};
    {
        TransactionScope scope(animated);
        choose(index);
    }
    // Bindings that nobody observes still show the choice, with the same spring.
    refresh(animated);
    emit clicked(index);
}

void SegmentedBase::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}

void SegmentedBase::drawFace(QPainter& painter, int index, const QColor& color) const
{
    const QRectF face = frames_[size_t(index)];
    if (index < int(symbols_.size())) {
        drawSymbol(painter, face, symbols_[size_t(index)], 16, color);
        return;
    }
    if (!symbols_.empty())
        return; // fewer symbols than options: the segment stays blank
    painter.setPen(color);
    painter.setFont(font_);
    painter.drawText(textAt_[size_t(index)], titles_[index]);
}

void SegmentedBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF whole(QPointF(0, 0), QSizeF(natural_));

    // 1. The outer capsule.
    if (glass_) {
        fillGlass(painter, capsule(whole));
    } else {
        painter.fillPath(capsule(whole), QColor(Color::track));
        strokeCapsuleInside(painter, whole, 0.5, Color::hairline);
    }

    painter.translate(kInset, kInset);
    const std::optional<QRectF> selection = pill();

    // 2. The selection capsule with its small shadow.
    if (selection) {
        drawCapsuleShadow(painter, *selection, QColor(0, 0, 0, 31), 1.5, {0, 1});
        painter.fillPath(capsule(*selection), QColor(Color::selected));
    }

    // 3. The base row: hover capsules behind faces in ink2, ink under the pointer.
    const QColor ink = Color::ink, ink2 = Color::ink2, track = Color::track;
    for (int i = 0; i < count(); ++i) {
        const double h = hoverAmount_[size_t(i)]->value();
        const double notSelected = 1 - selectedAmount_[size_t(i)]->value();
        if (h * notSelected > 0)
            painter.fillPath(capsule(frames_[size_t(i)]), faded(track, h * notSelected));
        drawFace(painter, i, mixed(ink2, ink, h));
    }

    // 4. The selected overlay, clipped to the selection capsule: each glyph turns
    // colour exactly where the capsule's edge passes over it.
    if (selection) {
        painter.save();
        painter.setClipPath(capsule(*selection));
        const QColor onSelected = Color::onSelected;
        for (int i = 0; i < count(); ++i)
            drawFace(painter, i, onSelected);
        painter.restore();
    }
}

} // namespace nookly
