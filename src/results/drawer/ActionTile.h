#pragma once

#include "style/controls/SoftButtonStyle.h"
#include "style/kit/Symbol.h"

#include <QAbstractButton>

#include <functional>
#include <optional>

namespace nookly {

// One of the drawer's action tiles: a 96 pt high rounded tile with a 22 pt
// symbol at the top and the title (and a note) at the bottom, in the soft
// button style. `danger` tiles are red; `off` tiles are disabled, grey and
// dashed, and show their note (the reason) also as an instant tip.
class ActionTile : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { normal, danger, off };

    ActionTile(Symbol symbol, const QString& title, Look look, std::optional<QString> note,
               std::function<void()> action, QWidget* parent = nullptr);

    Look look() const { return look_; }
    const std::optional<QString>& note() const { return note_; }
    const SoftButtonStyle& softStyle() const { return style_; }

    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override { return {96, 96}; }
    QSize minimumSizeHint() const override { return {40, 96}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintFace(QPainter& p) const;

    Symbol symbol_;
    Look look_;
    std::optional<QString> note_;
    SoftButtonStyle style_;
};

} // namespace nookly
