/*
 * Lays out account chips along one track capsule, showing as many as the row's width allows. The
 * constructor builds chips in chipOrder. It marks the one whose name matches `me`
 * case-insensitively as mine and wires the other chips' clicks to `toggle`. setIncluded then
 * drives each chip's fill through its Animated. On every resize, place() asks fit() how many chips
 * to show and how wide a name may be, gives each shown chip that cap and moves the chips left to
 * right. RowArrival draws the whole row as one picture while the row fades and grows in.
 */
#include "app/start/AccountChips.h"

#include "app/ScreenTexts.h"
#include "core/classify/Words.h"
#include "style/Avatar.h"
#include "style/Color.h"
#include "style/PlainTip.h"
#include "style/kit/Blend.h"
#include "style/kit/Fonts.h"
#include "style/kit/Shapes.h"

#include <QFontMetricsF>
#include <QGraphicsEffect>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace nookly {

namespace {
constexpr double kAvatar = 26;
constexpr double kHeight = 34;
constexpr double kNameLeft = 4 + kAvatar + 8;
constexpr double kNameRight = 14;
constexpr int kInset = 3;
constexpr int kSpacing = 4;

// The most that every name may take so that the names together take no more
// than `room`: names narrower than it stay whole, the others are cut to it.
double nameCap(std::vector<double> widths, double room)
{
    // Example: widths {30, 50, 100}, room 150. Share 50 keeps 30 whole, leaving 120. Share 60
    // keeps 50 whole, leaving 70. Share 70 cuts 100, so the result is 70, and the total is 30 + 50
    // + 70 = 150.
    std::sort(widths.begin(), widths.end());
    double left = room;
    for (size_t i = 0; i < widths.size(); ++i) {
        const double share = left / double(widths.size() - i);
        if (widths[i] > share)
            return share;
        left -= widths[i];
    }
    // Reached only when every name fits whole: the cap is then the widest name. With no names it
    // is the whole room.
    return widths.empty() ? room : widths.back();
}
} // namespace

AccountChip::AccountChip(const QString& user, bool mine, QWidget* parent)
    : FaceButton(parent), user_(user), mine_(mine), on_(mine)
{
    fill_.setOnFrame([this] { update(); });
    // The fill starts at its end value: 1 for the user's own chip, which starts on, and 0 for the
    // others.
    fill_.snap(on_ ? 1 : 0);
    setText(mine ? QStringLiteral("You") : user);
    setToolTip(plainTip(mine ? QStringLiteral("You") : QStringLiteral("Include ") + user + words().passwordNote));
    setAccessibleName(text());
    // Measured once from the whole text. fitName and widthWithName compare caps against it.
    nameWidth_ = QFontMetricsF(uiFont(14)).horizontalAdvance(text());
    shown_ = text();
    setFixedSize(sizeHint());
}

void AccountChip::setOn(bool on, const Transaction& transaction)
{
    // The user's own chip cannot be turned off.
    on = on || mine_;
    if (on == on_)
        return;
    on_ = on;
    fill_.set(on ? 1 : 0, transaction);
    update();
}

QSize AccountChip::sizeHint() const
{
    return {widthWithName(nameWidth()), int(kHeight)};
}

int AccountChip::widthWithName(double nameWidth) const
{
    // A cap larger than the name never widens the chip. For a 60 px name: ceil(38 + 60 + 14) =
    // 112.
    return int(std::ceil(kNameLeft + std::min(nameWidth, nameWidth_) + kNameRight));
}

void AccountChip::fitName(double nameWidth)
{
    // The name is cut only when the cap is below its whole width.
    const QString shown =
        nameWidth >= nameWidth_ ? text() : QFontMetricsF(uiFont(14)).elidedText(text(), Qt::ElideRight, nameWidth);
    setFixedSize(widthWithName(nameWidth), int(kHeight));
    if (shown != shown_) {
        shown_ = shown;
        update();
    }
}

bool AccountChip::hitButton(const QPoint& pos) const
{
    // Only clicks inside the capsule count, so its corners do not respond.
    return capsule(QRectF(rect())).contains(QPointF(pos));
}

void AccountChip::paintBehind(QPainter& painter)
{
    const double amount = fill_.value();
    // With no fill, nothing is painted behind the face.
    if (amount <= 0)
        return;
    QColor fill = Color::selected.resolve();
    // The selection colour's own alpha is scaled by the fill's progress, so the chip fades in and
    // out.
    fill.setAlphaF(float(fill.alphaF() * amount));
    painter.fillPath(capsule(QRectF(rect())), fill);
}

void AccountChip::paintFace(QPainter& painter)
{
    const QRectF r(rect());
    Avatar::paint(painter, QRectF(4, (r.height() - kAvatar) / 2, kAvatar, kAvatar), user_);
    const QFont font = uiFont(14);
    const QFontMetricsF m(font);
    painter.setFont(font);
    // The name's colour moves from ink2 toward onSelected as the fill grows.
    painter.setPen(mixed(Color::ink2.resolve(), Color::onSelected.resolve(), fill_.value()));
    painter.drawText(QPointF(kNameLeft, centredBaseline(m, 0, r.height())), shown_);
}

// The row with its chips as one picture, faded and scaled about the row's
// leading edge: the chips cannot draw outside their own rectangles, where a
// shrinking row moves them.
class RowArrival : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;
    void set(double opacity, double scale)
    {
        opacity_ = opacity;
        scale_ = scale;
        // In place, the row paints straight, with no picture between.
        setEnabled(opacity < 1 || scale < 1);
        update();
    }

protected:
    void draw(QPainter* painter) override
    {
        QPoint offset;
        // NoPad leaves no margin around the source, so `offset` places the picture exactly where
        // the row would paint itself.
        const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->setOpacity(painter->opacity() * opacity_);
        // Translate, scale, translate back: the scale is about the leading edge's vertical middle,
        // so the row grows to the right.
        painter->translate(source.left(), source.center().y());
        painter->scale(scale_, scale_);
        painter->translate(-source.left(), -source.center().y());
        painter->drawPixmap(offset, picture);
        painter->restore();
    }

private:
    double opacity_ = 1;
    double scale_ = 1;
};

AccountChips::AccountChips(const QStringList& users, const QString& me, std::function<void(const QString&)> toggle,
                           QWidget* parent)
    : QWidget(parent)
{
    for (const QString& user : chipOrder(users, me)) {
        auto* chip = new AccountChip(user, user.toLower() == me.toLower(), this);
        chips_.push_back(chip);
        if (!chip->mine())
            connect(chip, &QAbstractButton::clicked, this, [toggle, user] { toggle(user); });
    }
    // Less than the whole row when the screen is short of room, never more.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    place();
    arrival_ = new RowArrival(this);
    // Starts disabled: with presence at 1, the row paints directly.
    arrival_->setEnabled(false);
    setGraphicsEffect(arrival_);
}

void AccountChips::setIncluded(const QSet<QString>& included, const Transaction& transaction)
{
    for (AccountChip* chip : chips_)
        chip->setOn(included.contains(chip->user()), transaction);
}

void AccountChips::setPresence(double presence)
{
    presence_ = presence;
    // The opacity is the presence itself and the scale is 0.96 + 0.04 × presence, so a presence of
    // 0.5 gives 0.98.
    arrival_->set(opacity(), scale());
}

QSize AccountChips::sizeHint() const
{
    // Both insets, a spacing between each pair of chips, and every chip at its whole name's width.
    int width = 2 * kInset + kSpacing * int(chips_.size() - 1);
    for (const AccountChip* chip : chips_)
        width += chip->sizeHint().width();
    return {width, int(kHeight) + 2 * kInset};
}

QSize AccountChips::minimumSizeHint() const
{
    // The minimum keeps the first chip whole.
    return {2 * kInset + (chips_.empty() ? 0 : chips_.front()->sizeHint().width()), int(kHeight) + 2 * kInset};
}

void AccountChips::resizeEvent(QResizeEvent*)
{
    place();
}

AccountChips::Fit AccountChips::fit() const
{
    // With the whole width available, every chip shows and the infinite cap leaves every name
    // whole.
    if (width() >= sizeHint().width())
        return {chips_.size(), std::numeric_limits<double>::infinity()};
    // A cut name keeps a few letters before its ellipsis, so that it still
    // tells one account from another; shorter names are never cut.
    const double fewest = QFontMetricsF(uiFont(14)).horizontalAdvance(QStringLiteral("abc\u2026"));
    // Tries every chip, then one fewer each time, down to two, dropping chips from the end.
    for (size_t shown = chips_.size(); shown > 1; --shown) {
        double room = width() - 2 * kInset - kSpacing * double(shown - 1);
        std::vector<double> names;
        for (size_t i = 0; i < shown; ++i) {
            // A pixel each for rounding the chips' widths up.
            room -= kNameLeft + kNameRight + 1;
            names.push_back(chips_[i]->nameWidth());
        }
        const double cap = nameCap(names, room);
        // Accepted when the cap still leaves "abc…", or when every name fits whole under it.
        if (cap >= fewest || cap >= *std::max_element(names.begin(), names.end()))
            return {shown, cap};
    }
    // The user's own chip stays, however little room there is.
    return {1, std::max(width() - 2 * kInset - kNameLeft - kNameRight - 1, 0.0)};
}

void AccountChips::place()
{
    const Fit fit = this->fit();
    int x = kInset;
    for (size_t i = 0; i < chips_.size(); ++i) {
        AccountChip* chip = chips_[i];
        chip->setVisible(i < fit.shown);
        if (i >= fit.shown)
            continue;
        // A negative cap is raised to 0, which leaves the name at the elided text for no width.
        chip->fitName(std::max(fit.cap, 0.0));
        chip->move(x, kInset);
        x += chip->width() + kSpacing;
    }
    // The right edge of the last shown chip plus the inset, where the track ends.
    trackEnd_ = x - kSpacing + kInset;
    update();
}

void AccountChips::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The track is clipped to the widget, so it never runs past the widget's width.
    const QRectF r(0, 0, std::min(trackEnd_, width()), height());
    painter.fillPath(capsule(r), Color::track.resolve());
    strokeCapsuleInside(painter, r, 0.5, Color::hairline.resolve());
}

} // namespace nookly
