#pragma once

#include "platform/desktop/Animated.h"
#include "platform/state/Transaction.h"
#include "style/controls/HoverFollow.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

namespace nookly {

// One row of the clean-up panel: a summary line (chevron, name, size, tick box)
// and, while open, a detail with the explanation, the risk meter, the owner's
// chip and "Show in Folder". Whether it is on and open belongs to the panel,
// which hands both in and is told through `toggleOpen` and `flip`; the row keeps
// only its hover. Its height follows the opening, so a layout can hold it.
class CleanRow : public QWidget {
    Q_OBJECT
public:
    struct Content {
        QString name;
        double gb = 0;
        std::optional<QString> owner; // the chip; none shows none
        QString why;
        int risk = 1; // 0 to 3
    };

    CleanRow(Content content, bool on, bool open, std::function<void()> toggleOpen, std::function<void()> flip,
             std::function<void()> reveal, QWidget* parent = nullptr);

    // The change animates the way `transaction` says.
    void setOn(bool on, const Transaction& transaction = Transaction::current());
    void setOpen(bool open, const Transaction& transaction = Transaction::current());

    bool isOn() const { return on_; }
    bool isOpen() const { return open_; }
    bool hovering() const { return hover_->hovering(); }
    const Content& content() const { return content_; }
    // 0 closed .. 1 open, as drawn now.
    double openAmount() const { return openAmount_.value(); }

    QAbstractButton* tickBox() const { return tick_; }
    QAbstractButton* folderButton() const { return folder_; } // none without a reveal action
    // The summary line's height, and the detail's at the current width.
    static constexpr double kLine = 44;
    double detailHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const QStringList& whyLines() const;
    double detailLineHeight() const;
    void placeButtons();
    void paintSummary(QPainter& p) const;
    void paintDetail(QPainter& p) const;

    Content content_;
    bool on_;
    bool open_;
    std::function<void()> toggleOpen_;
    std::function<void()> flip_;
    std::function<void()> reveal_;
    QAbstractButton* tick_;
    QAbstractButton* folder_ = nullptr;
    Animated openAmount_;
    Animated onAmount_;
    HoverFollow* hover_ = nullptr;
    mutable double linesWidth_ = -1;
    mutable QStringList lines_;
};

} // namespace nookly
