/*
 * Shows the disk's free space as a large rolling figure with a "GB free" unit and an "of <total>"
 * line, beside a Clean up button. MapHero observes the model: each refresh feeds the disk figures
 * to FreeSpaceFigure and derives the button's visibility and its ready detail from the items. It
 * fades the button out while the cleanup panel or a drawer is open. The first refresh snaps both
 * the figure and the button; later ones animate with their springs. The button carries an opacity
 * effect only while it is not fully shown and settled.
 */
#include "results/shell/MapHero.h"

#include "core/items/SizeText.h"
#include "model/AppModel.h"
#include "style/Color.h"
#include "style/StyledText.h"
#include "style/controls/FaceButton.h"
#include "style/kit/Fonts.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace nookly {

namespace {

constexpr Spring kOpenPanel{0.34, 1.0};
constexpr Spring kButtonFade{0.25, 1.0};
constexpr Spring kFigureRoll{0.5, 1.0};
constexpr double kFigureGap = 4;  // after the figure, before "GB free"
constexpr double kLineGap = 10;   // between the figure's line and "of <total>"
constexpr double kRise = 24;      // how far a rolling figure travels

QFont figureFont() { return uiFont(104, QFont::Medium); }
QFont unitFont() { return uiFont(30, QFont::Medium, -0.6); }
QFont totalFont() { return uiFont(15); }
const QString& unitText()
{
    static const QString text = QStringLiteral("GB free");
    return text;
}

} // namespace

QString freeFigure(double freeGB)
{
    // Figures of 100 GB or more are whole; smaller ones keep one decimal.
    if (freeGB >= 100)
        return whole(freeGB);
    return fixed1(freeGB);
}

FreeSpaceFigure::FreeSpaceFigure(QWidget* parent) : QWidget(parent), figure_([this] { update(); })
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FreeSpaceFigure::setDisk(double freeGB, double totalGB, const Spring* roll)
{
    const QString figure = freeFigure(freeGB);
    const QString total = QStringLiteral("of ") + fmtGB(totalGB);
    if (figure == figure_.text() && total == total_)
        return;
    // Only a changed figure rolls, and only when a spring is given and there is a previous figure
    // to roll from; the first value and calls without a spring snap.
    if (figure != figure_.text() && roll && !figure_.text().isEmpty())
        figure_.set(figure, *roll);
    else
        figure_.snap(figure);
    total_ = total;
    updateGeometry();
    update();
}

QSize FreeSpaceFigure::sizeHint() const
{
    const QFontMetricsF big(figureFont());
    const QFontMetricsF unit(unitFont());
    const QString& old = figure_.leaving();
    const double w = tight(figure_.text(), -6).size(figureFont()).width() + kFigureGap +
        StyledText(unitText()).size(unitFont()).width();
    const double wOld = old.isEmpty() ? 0 : tight(old, -6).size(figureFont()).width() + kFigureGap +
            StyledText(unitText()).size(unitFont()).width();
    const double h = big.ascent() + big.descent() + kLineGap + QFontMetricsF(totalFont()).height();
    // While a figure rolls, the width also fits the leaving figure, so the wider of the two sets
    // the hint, plus 2.
    return {int(std::ceil(std::max(w, figure_.rolling() ? wOld : 0.0))) + 2, int(std::ceil(h))};
}

void FreeSpaceFigure::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont big = figureFont();
    const QFontMetricsF bigM(big);
    const double baseline = bigM.ascent();
    const QColor ink = Color::ink.resolve();

    // The unit follows the wider of the two figures while they roll, so it never jumps mid-way.
    const double t = std::clamp(figure_.progress(), 0.0, 1.0);
    double figureW = tight(figure_.text(), -6).font(big).size(big).width();
    // Blends the two widths by progress so the unit slides: a new width of 200 and an old one of
    // 240 at t 0.25 give 200·0.25 + 240·0.75 = 230.
    if (t < 1 && !figure_.leaving().isEmpty())
        figureW = figureW * t + tight(figure_.leaving(), -6).font(big).size(big).width() * (1 - t);
    figure_.paint(p, QPointF(0, baseline), kRise, [&](QPainter& painter, QPointF at, const QString& text) {
        painter.save();
        // Clips to the figure's line so a figure travelling its 24 pt rise never shows over the
        // total line below.
        painter.setClipRect(QRectF(0, 0, width(), bigM.ascent() + bigM.descent()));
        painter.setPen(ink);
        tight(text, -6).font(big).draw(painter, at);
        painter.restore();
    });

    p.setPen(Color::ink3.resolve());
    StyledText(unitText()).font(unitFont()).color(Color::ink3).draw(p, QPointF(figureW + kFigureGap, baseline));

    const QFont small = totalFont();
    p.setFont(small);
    p.setPen(Color::ink2.resolve());
    p.drawText(QPointF(0, bigM.ascent() + bigM.descent() + kLineGap + QFontMetricsF(small).ascent()), total_);
}

MapHero::MapHero(AppModel& model, QWidget* parent)
    : QWidget(parent), m_(model), observer_([this](const Transaction& t) { refresh(t); })
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    figure_ = new FreeSpaceFigure(this);
    row->addWidget(figure_, 0, Qt::AlignBottom | Qt::AlignLeft);
    row->addStretch(1);
    cleanUp_ = new AccentButton(QStringLiteral("Clean up"), Symbol("eraser"), 22, this);
    cleanUp_->setObjectName(QStringLiteral("cleanUp"));
    row->addWidget(cleanUp_, 0, Qt::AlignBottom | Qt::AlignRight);
    // Opening the cleanup panel closes any drawer in the same animated change.
    connect(cleanUp_, &QAbstractButton::clicked, this, [this] {
        withAnimation(kOpenPanel, [this] {
            m_.drawer = std::nullopt;
            m_.cleanup = true;
        });
    });
    // Each frame of the shown_ animation reapplies the button's opacity.
    shown_.setOnFrame([this] { fadeStep(); });
    refresh(Transaction{});
}

bool MapHero::cleanUpShown() const
{
    // A button fading out already counts as not shown: its target is 0 and it no longer takes
    // clicks, even while still visible.
    return cleanUp_->isVisible() && shown_.target() > 0.5 && !cleanUp_->testAttribute(Qt::WA_TransparentForMouseEvents);
}

void MapHero::refresh(const Transaction& transaction)
{
    observer_.clear();
    observer_.track([&] {
        const DiskInfo disk = m_.disk.get();
        figure_->setDisk(disk.free, disk.total, first_ ? nullptr : &kFigureRoll);

        // What the panel would propose: the safe items (their sum is the detail)
        // and the removable "Your call" ones.
        double ready = 0;
        bool safe = false;
        bool any = false;
        // E.g. removable safe items of 2.5 and 1 GB plus a removable review item give the detail
        // for 3.5 GB and a visible button; non-removable items count for neither.
        for (const Item& item : m_.items.get()) {
            if (!item.removable)
                continue;
            if (item.advice == Advice::safe) {
                ready += item.gb;
                safe = true;
            }
            any = any || item.advice == Advice::safe || item.advice == Advice::review;
        }
        cleanUp_->setDetail(safe ? fmtGB(ready) + QStringLiteral(" ready") : QString());
        cleanUp_->setVisible(any);

        const bool hidden = m_.cleanup.get() || m_.drawer.get().has_value();
        // Hiding keeps the button in the layout but lets clicks pass through it while it fades.
        cleanUp_->setAttribute(Qt::WA_TransparentForMouseEvents, hidden);
        if (first_)
            shown_.snap(hidden ? 0 : 1);
        else
            shown_.animate(hidden ? 0 : 1, kButtonFade);
        fadeStep();
    });
    (void)transaction;
    first_ = false;
}

void MapHero::fadeStep()
{
    const double t = std::clamp(shown_.value(), 0.0, 1.0);
    // The effect is dropped only when the button is fully shown and settled; a hidden button keeps
    // one at opacity 0.
    if (t >= 1 && shown_.value() == shown_.target()) {
        if (fade_)
            cleanUp_->setGraphicsEffect(nullptr); // deletes it
        fade_ = nullptr;
        return;
    }
    // Created only when needed, with the button as its parent.
    if (!fade_) {
        fade_ = new QGraphicsOpacityEffect(cleanUp_);
        cleanUp_->setGraphicsEffect(fade_);
    }
    fade_->setOpacity(t);
}

} // namespace nookly
