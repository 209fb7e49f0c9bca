#include "app/start/StartButtons.h"

#include "style/Color.h"
#include "style/kit/Fonts.h"
#include "style/kit/Glass.h"
#include "style/kit/Shapes.h"
#include "style/kit/Symbol.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

bool inCapsule(const QRectF& r, QPointF p)
{
    return capsule(r).contains(p);
}

constexpr double kScanHeight = 56;
constexpr double kScanLeft = 26;
constexpr double kScanRight = 8;
constexpr double kScanGap = 12;
constexpr double kDisc = 40;

} // namespace

FaceButton::FaceButton(QWidget* parent) : QAbstractButton(parent), style_(this)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void FaceButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintBehind(painter);
    style_.paint(painter, [this](QPainter& p) { paintFace(p); });
}

GearButton::GearButton(QWidget* parent) : FaceButton(parent)
{
    setFixedSize(32, 32);
    setToolTip(QStringLiteral("Settings"));
    setAccessibleName(QStringLiteral("Settings"));
}

bool GearButton::hitButton(const QPoint& pos) const
{
    return QRectF(rect()).contains(pos) && capsule(QRectF(rect())).contains(QPointF(pos));
}

void GearButton::paintFace(QPainter& painter)
{
    const QRectF r(rect());
    painter.fillPath(capsule(r), Color::track.resolve());
    strokeEllipseInside(painter, r, 0.5, Color::hairline.resolve());
    drawSymbol(painter, r, "gearshape", 13, Color::ink.resolve());
}

ScanButton::ScanButton(QWidget* parent) : FaceButton(parent)
{
    setAccessibleName(QStringLiteral("Scan"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ScanButton::setEstimate(const QString& estimate)
{
    if (estimate == estimate_)
        return;
    estimate_ = estimate;
    updateGeometry();
    resize(sizeHint());
    update();
}

QSize ScanButton::sizeHint() const
{
    const double title = QFontMetricsF(uiFont(17, QFont::Medium)).horizontalAdvance(QStringLiteral("Scan"));
    const double est = QFontMetricsF(uiFont(14)).horizontalAdvance(estimate_);
    const double w = kScanLeft + title + kScanGap + (estimate_.isEmpty() ? 0 : est + kScanGap) + kDisc + kScanRight;
    return {int(std::ceil(w)), int(kScanHeight)};
}

bool ScanButton::hitButton(const QPoint& pos) const
{
    return inCapsule(QRectF(rect()), QPointF(pos));
}

void ScanButton::paintFace(QPainter& painter)
{
    const QRectF r(rect());
    painter.fillPath(capsule(r), Color::accent.resolve());
    const double mid = r.height() / 2;
    auto baselineFor = [mid](const QFont& f) {
        const QFontMetricsF m(f);
        return mid + (m.ascent() - m.descent()) / 2;
    };
    const QFont title = uiFont(17, QFont::Medium);
    painter.setFont(title);
    painter.setPen(Color::onAccent.resolve());
    double x = kScanLeft;
    painter.drawText(QPointF(x, baselineFor(title)), QStringLiteral("Scan"));
    x += QFontMetricsF(title).horizontalAdvance(QStringLiteral("Scan")) + kScanGap;
    if (!estimate_.isEmpty()) {
        const QFont small = uiFont(14);
        painter.setFont(small);
        painter.setPen(Color::onAccent.opacity(0.55).resolve());
        painter.drawText(QPointF(x, baselineFor(small)), estimate_);
    }
    const QRectF disc(r.right() - kScanRight - kDisc, mid - kDisc / 2, kDisc, kDisc);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, int(std::lround(0.38 * 255))));
    painter.drawEllipse(disc);
    drawSymbol(painter, disc, "arrow.right", 14, Color::onAccent.resolve(), QFont::DemiBold);
}

LinkButton::LinkButton(QWidget* parent) : FaceButton(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LinkButton::sizeHint() const
{
    const QFontMetricsF m(uiFont(13));
    return {int(std::ceil(m.horizontalAdvance(text()))) + 1, int(std::ceil(m.height()))};
}

void LinkButton::paintFace(QPainter& painter)
{
    const QFont font = uiFont(13);
    painter.setFont(font);
    painter.setPen(Color::ink2.resolve());
    painter.drawText(QPointF(0, QFontMetricsF(font).ascent()), text());
}

AccessButton::AccessButton(QWidget* parent) : FaceButton(parent)
{
    setText(QStringLiteral("Allow Full Disk Access"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AccessButton::sizeHint() const
{
    const double w = QFontMetricsF(uiFont(13)).horizontalAdvance(text());
    return {int(std::ceil(14 + symbolSide(13) + 6 + w + 14)), 32};
}

void AccessButton::paintFace(QPainter& painter)
{
    const QRectF r(rect());
    fillGlass(painter, capsule(r));
    const double side = symbolSide(13);
    drawSymbol(painter, QRectF(14, (r.height() - side) / 2, side, side), "lock.open", 13, Color::ink.resolve());
    const QFont font = uiFont(13);
    const QFontMetricsF m(font);
    painter.setFont(font);
    painter.setPen(Color::ink.resolve());
    painter.drawText(QPointF(14 + side + 6, r.height() / 2 + (m.ascent() - m.descent()) / 2), text());
}

} // namespace nookly
