#pragma once

#include "style/controls/Presence.h"
#include "platform/desktop/Animated.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace nookly {

// The trail of opened levels: the root's crumb, then one per level, with a
// small chevron between them. Every crumb but the last is a link (13 pt `ink2`,
// `ink` and a `track` capsule under the pointer) whose click passes its number,
// the count of levels to keep; the last one, the current level, is plain 13 pt
// medium `ink` and does nothing. Crumbs are told apart by number, not by text.
// The trail comes and goes with a fade, keeping its last crumbs while it leaves.
class Breadcrumbs : public QWidget {
    Q_OBJECT
public:
    explicit Breadcrumbs(std::function<void(int keep)> go, QWidget* parent = nullptr);

    void setTrail(const QStringList& titles);
    // Shows or hides the trail the way `transaction` says.
    void setPresent(bool present, const Transaction& transaction = Transaction::current());
    bool present() const { return presence_.present(); }
    double presence() const { return presence_.shown(); }
    const QStringList& trail() const { return titles_; }

    // A crumb's text rectangle (the link's capsule reaches 6 pt further out).
    QRectF crumbRect(int index) const;
    std::optional<int> hovered() const { return hover_; }
    double hoverAmount(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void layoutCrumbs();
    std::optional<int> linkAt(QPointF pos) const;
    void setHover(std::optional<int> index);

    std::function<void(int)> go_;
    QStringList titles_;
    std::vector<QRectF> rects_;
    std::vector<std::unique_ptr<Animated>> hoverAmount_;
    std::optional<int> hover_;
    std::optional<int> pressed_;
    QSize natural_;
    Presence presence_;
};

} // namespace nookly
