/*
 * Builds the account filter capsule and its drop-down menu. `AccountFace` shows a symbol and the
 * current account's name, and an `Observer` calls its `refresh` on model transactions.
 * `AccountMenu` toggles an `AccountPopup`, a `Qt::Popup` window that lists "All accounts" and then
 * one row per owner with their totals. Releasing on a row sets the model's owner inside an
 * animation and leaves the menu open. `popup_` is a `QPointer`, and the popup deletes itself on
 * close, so its `destroyed` signal is what resets the capsule's open state.
 */
#include "cleanup/AccountMenu.h"

#include "core/system/Paths.h"
#include "core/items/SizeText.h"
#include "model/AppModel.h"
#include "platform/state/Transaction.h"
#include "style/Color.h"
#include "style/kit/Blend.h"
#include "style/kit/Fonts.h"
#include "style/kit/Glass.h"
#include "style/kit/Shapes.h"
#include "style/kit/Symbol.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <vector>

namespace nookly {

namespace {

// The spring that animates the change of owner chosen in the menu.
constexpr Spring kChoice{0.35, 1.0};
constexpr double kMenuWidth = 260;
// The height of a menu row; rows sit 2 points apart.
constexpr double kRow = 30;
constexpr double kInset = 6;

// The face's content: the filter symbol and the account's name.
class AccountFace : public QWidget {
public:
    // `refresh` runs once here to set the text and start tracking, and then again from the
    // observer.
    AccountFace(AppModel& model, QWidget* parent)
        : QWidget(parent), m_(model), observer_([this](const Transaction&) { refresh(); })
    {
        refresh();
    }
    QString text() const { return text_; }
    QSize sizeHint() const override
    {
        // Symbol, a 6-point gap, then the text's advance, which is the same layout that
        // `paintEvent` draws.
        return {int(std::ceil(symbolSide(11) + 6 + QFontMetricsF(uiFont(13)).horizontalAdvance(text_))), 20};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double side = symbolSide(11);
        // A person symbol while filtered to one owner, and the filter symbol for all accounts.
        drawSymbol(p, QRectF(0, (height() - side) / 2, side, side), owner_ ? Symbol("person") :
                   Symbol("line.3.horizontal.decrease"), 11, Color::ink2, QFont::Medium);
        const QFont font = uiFont(13);
        const QFontMetricsF m(font);
        p.setFont(font);
        p.setPen(QColor(Color::ink));
        // Adding half of ascent minus descent to the middle centres the glyphs vertically.
        p.drawText(QPointF(side + 6, height() / 2.0 + (m.ascent() - m.descent()) / 2), text_);
    }

private:
    void refresh()
    {
        // Earlier tracking is cleared first, so each refresh leaves only the owner read tracked.
        observer_.clear();
        owner_ = observer_.track([&] { return m_.owner.get(); });
        text_ = owner_ ? accountName(*owner_) : QStringLiteral("All accounts");
        // The text width feeds `sizeHint`, so the layout must be asked to recompute.
        updateGeometry();
        update();
    }

    AppModel& m_;
    std::optional<QString> owner_;
    QString text_;
    Observer observer_;
};

// The open menu: "Account", "All accounts" and one pick row per owner.
class AccountPopup : public QWidget {
public:
    // With the button as parent, `Qt::Popup` still makes it its own top-level window, closed by Qt
    // on a press outside.
    AccountPopup(AppModel& model, AccountMenu* button)
        : QWidget(button, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint), m_(model),
          button_(button), observer_([this](const Transaction&) { refresh(); })
    {
        setAttribute(Qt::WA_TranslucentBackground);
        // Closing deletes the popup, which nulls `AccountMenu::popup_` and fires its `destroyed`
        // connection.
        setAttribute(Qt::WA_DeleteOnClose);
        // Mouse tracking lets hover follow the pointer without a press.
        setMouseTracking(true);
        refresh();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        fillPanel(p, continuousRect(QRectF(rect()), 12));
        const QFont header = uiFont(11, QFont::Medium);
        p.setFont(header);
        p.setPen(QColor(Color::ink3));
        // The "Account" header sits in the top inset, above the first row, which starts at
        // `headerHeight()`.
        p.drawText(QPointF(kInset + 9, kInset + 6 + QFontMetricsF(header).ascent()), QStringLiteral("Account"));

        const QFont font = uiFont(13);
        const QFontMetricsF m(font);
        p.setFont(font);
        for (size_t i = 0; i < rows_.size(); ++i) {
            const Row& row = rows_[i];
            const QRectF r = rowRect(i);
            if (int(i) == hover_)
                p.fillPath(continuousRect(r, 7), faded(Color::ink, 0.07));
            const QRectF dot(r.left() + 9, r.center().y() - 5.5, 11, 11);
            if (row.on) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(Color::ink));
                // A chosen row shows a filled 7-point disc centred in its 11-point dot; others
                // show an outlined ring.
                p.drawEllipse(QRectF(dot.center() - QPointF(3.5, 3.5), QSizeF(7, 7)));
            } else {
                strokeEllipseInside(p, dot, 1.2, Color::ink3);
            }
            const double baseline = r.center().y() + (m.ascent() - m.descent()) / 2;
            const QString size = fmtGB(row.gb);
            const double sizeWidth = tabularWidth(font, size);
            p.setPen(QColor(Color::ink3));
            drawTabular(p, QPointF(r.right() - 9 - sizeWidth, baseline), size);
            p.setPen(QColor(row.on ? Color::ink : Color::ink2));
            // The title fills the space from 10 points after the dot to 16 points before the size:
            // with a row from 6 to 266 and a 40-point size, that is 217 − 16 − 36 = 165.
            const double titleWidth = r.right() - 9 - sizeWidth - 16 - (dot.right() + 10);
            p.drawText(QPointF(dot.right() + 10, baseline), m.elidedText(row.title, Qt::ElideRight, titleWidth));
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const int hover = rowAt(event->position());
        if (hover != hover_) {
            hover_ = hover;
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const int index = rowAt(event->position());
        if (index < 0)
            return;
        const std::optional<QString> owner = rows_[size_t(index)].owner;
        // The menu stays open after a choice, and the change runs inside the spring's animation.
        withAnimation(kChoice, [&] { m_.setOwner(owner); });
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // A press outside closes the menu; one on the face must not reopen it.
        if (!rect().contains(event->pos())) {
            // `WA_NoMouseReplay` stops the closing press from reaching the face again, where its
            // click would reopen the menu at once.
            const QPoint onFace = button_->mapFromGlobal(event->globalPosition().toPoint());
            if (button_->rect().contains(onFace))
                setAttribute(Qt::WA_NoMouseReplay);
            close();
        }
    }
    void leaveEvent(QEvent*) override
    {
        hover_ = -1;
        update();
    }

private:
    struct Row {
        std::optional<QString> owner;
        QString title;
        double gb = 0;
        bool on = false;
    };

    // Header block: 6 points above, the header line's height, and 2 below.
    double headerHeight() const { return 6 + QFontMetricsF(uiFont(11, QFont::Medium)).height() + 2; }
    QRectF rowRect(size_t i) const
    {
        // Row i starts at inset + header + 2 + i × 32: with a 21-point header, row 0 is at 29 and
        // row 1 at 61.
        return {kInset, kInset + headerHeight() + 2 + double(i) * (kRow + 2), kMenuWidth, kRow};
    }
    int rowAt(QPointF pos) const
    {
        // Returns -1 over the header, the 2-point gaps and the margins.
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rowRect(i).contains(pos))
                return int(i);
        return -1;
    }
    void refresh()
    {
        observer_.clear();
        observer_.track([&] {
            // The owners' totals are summed for the "All accounts" row.
            const auto owners = m_.owners();
            const std::optional<QString> owner = m_.owner.get();
            rows_.clear();
            double all = 0;
            for (const auto& entry : owners)
                all += entry.second;
            // "All accounts" is always the first row and is chosen when no owner is set.
            rows_.push_back({std::nullopt, QStringLiteral("All accounts"), all, !owner});
            for (const auto& entry : owners)
                rows_.push_back({entry.first, accountName(entry.first), entry.second, owner == entry.first});
        });
        // Width is 260 plus both insets. Height runs to the last row's bottom plus the inset, and
        // `rows_` always holds at least the "All accounts" row.
        resize(int(kMenuWidth + 2 * kInset),
               int(std::ceil(rowRect(rows_.size() - 1).bottom() + kInset)));
        update();
    }

    AppModel& m_;
    AccountMenu* button_;
    std::vector<Row> rows_;
    int hover_ = -1;
    Observer observer_;
};

} // namespace

QString accountName(const QString& account)
{
    // The literal "shared" account gets its own title.
    if (account == u"shared")
        return QStringLiteral("Shared & system");
    // The user's own account is matched ignoring case.
    if (account.toLower() == userName().toLower())
        return account + QStringLiteral(" (you)");
    return account;
}

AccountMenu::AccountMenu(AppModel& model, QWidget* parent)
    : CapsuleMenuLabel(new AccountFace(model, nullptr), parent), m_(model)
{
    // A click opens the menu when none is open, and closes it otherwise.
    connect(this, &QAbstractButton::clicked, this, [this] { setMenuOpen(!popup_); });
}

AccountMenu::~AccountMenu()
{
    // Closing deletes the popup, so it does not outlive the capsule.
    if (popup_)
        popup_->close();
}

QString AccountMenu::faceText() const
{
    return static_cast<AccountFace*>(content())->text();
}

void AccountMenu::setMenuOpen(bool open)
{
    // Asking for the state it is already in does nothing.
    if (open == bool(popup_))
        return;
    if (!open) {
        popup_->close();
        return;
    }
    auto* popup = new AccountPopup(m_, this);
    popup_ = popup;
    // This runs however the popup closes, whether by a press outside or by `setMenuOpen(false)`.
    connect(popup, &QObject::destroyed, this, [this] { setOpen(false); });
    // Below the face, its right edge on the face's, kept on the screen.
    QPoint at = mapToGlobal(QPoint(width() - popup->width(), height() + 6));
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // The x is kept within the screen's available area; the `max` keeps the range valid when
        // the popup is wider than that area.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - popup->width())));
    }
    popup->move(at);
    popup->show();
    setOpen(true);
}

} // namespace nookly
