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
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {
constexpr double kAvatar = 26;
constexpr double kHeight = 34;
} // namespace

AccountChip::AccountChip(const QString& user, bool mine, QWidget* parent)
    : FaceButton(parent), user_(user), mine_(mine), on_(mine)
{
    fill_.setOnFrame([this] { update(); });
    fill_.snap(on_ ? 1 : 0);
    setText(mine ? QStringLiteral("You") : user);
    setToolTip(plainTip(mine ? QStringLiteral("You") : QStringLiteral("Include ") + user + words().passwordNote));
    setAccessibleName(text());
    setFixedSize(sizeHint());
}

void AccountChip::setOn(bool on, const Transaction& transaction)
{
    on = on || mine_;
    if (on == on_)
        return;
    on_ = on;
    fill_.set(on ? 1 : 0, transaction);
    update();
}

QSize AccountChip::sizeHint() const
{
    const double w = QFontMetricsF(uiFont(14)).horizontalAdvance(text());
    return {int(std::ceil(4 + kAvatar + 8 + w + 14)), int(kHeight)};
}

bool AccountChip::hitButton(const QPoint& pos) const
{
    return capsule(QRectF(rect())).contains(QPointF(pos));
}

void AccountChip::paintBehind(QPainter& painter)
{
    const double amount = fill_.value();
    if (amount <= 0)
        return;
    QColor fill = Color::selected.resolve();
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
    painter.setPen(mixed(Color::ink2.resolve(), Color::onSelected.resolve(), fill_.value()));
    painter.drawText(QPointF(4 + kAvatar + 8, r.height() / 2 + (m.ascent() - m.descent()) / 2), text());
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
        const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->setOpacity(painter->opacity() * opacity_);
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
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(4);
    for (const QString& user : chipOrder(users, me)) {
        auto* chip = new AccountChip(user, user.toLower() == me.toLower(), this);
        row->addWidget(chip);
        chips_.push_back(chip);
        if (!chip->mine())
            connect(chip, &QAbstractButton::clicked, this, [toggle, user] { toggle(user); });
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    arrival_ = new RowArrival(this);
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
    arrival_->set(opacity(), scale());
}

void AccountChips::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    painter.fillPath(capsule(r), Color::track.resolve());
    strokeCapsuleInside(painter, r, 0.5, Color::hairline.resolve());
}

} // namespace nookly
