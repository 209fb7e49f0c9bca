#pragma once

#include "platform/desktop/Animated.h"
#include "platform/state/Binding.h"
#include "platform/state/Observation.h"
#include "style/kit/Symbol.h"

#include <QAbstractButton>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace nookly {

class SegmentButton;

// A single row of mutually exclusive choices, drawn as a capsule in which a
// filled selection capsule slides to the chosen segment. Everything that does
// not depend on the value type lives here; `Segmented<T>` adds the options and
// the binding.
class SegmentedBase : public QWidget {
    Q_OBJECT
public:
    ~SegmentedBase() override;

    QSize sizeHint() const override { return natural_; }
    QSize minimumSizeHint() const override { return natural_; }

    // Each segment's rectangle in the row's own coordinates (inside the 3 pt
    // inset), and in the control's.
    QRectF segmentFrame(int index) const { return frames_.at(size_t(index)); }
    QRectF segmentRect(int index) const { return frames_.at(size_t(index)).translated(kInset, kInset); }
    int count() const { return int(frames_.size()); }
    // The selection capsule as drawn now, in row coordinates; none when no
    // option matches the bound value.
    std::optional<QRectF> pill() const;
    std::optional<int> hovered() const { return hover_; }

signals:
    // Every click on a segment, the one already chosen included.
    void clicked(int index);

protected:
    SegmentedBase(QStringList titles, bool large, bool glass, std::vector<Symbol> symbols, QWidget* parent);

    // The binding as the subclass reads it: which options equal the bound value.
    virtual std::vector<bool> readSelection() const = 0;
    virtual void choose(int index) = 0;

    // Reads the binding and moves the capsule the way `transaction` says.
    void refresh(const Transaction& transaction);

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class SegmentButton;
    static constexpr double kInset = 3;
    static constexpr double kGap = 2;

    void layoutFaces();
    void entered(int index);
    void left(int index);
    void press(int index);
    void drawFace(QPainter& painter, int index, const QColor& color) const;

    QStringList titles_;
    std::vector<Symbol> symbols_;
    bool large_;
    bool glass_;
    QSize natural_;
    QFont font_;
    std::vector<QRectF> frames_;
    std::vector<QPointF> textAt_; // each title's baseline start, row coordinates
    std::vector<SegmentButton*> buttons_;
    std::vector<bool> selected_;
    std::optional<int> pillIndex_;
    std::optional<int> hover_;
    Animated pillX_, pillW_;
    std::vector<std::unique_ptr<Animated>> hoverAmount_; // 0..1 per segment
    std::vector<std::unique_ptr<Animated>> selectedAmount_; // 0..1 per segment
    Observer observer_;
};

// The segmented control over any value type with equality: `options` are the
// values with their titles, left to right; the control shows the first option
// equal to the bound value and writes the value of the segment the user clicks,
// inside a 0.32 s spring. With `symbols` (one per option) segments show icons
// and carry their titles as tooltips.
template <class T>
class Segmented : public SegmentedBase {
public:
    Segmented(std::vector<std::pair<T, QString>> options, Binding<T> value, bool large = false, bool glass = false,
              std::vector<Symbol> symbols = {}, QWidget* parent = nullptr)
        : SegmentedBase(titlesOf(options), large, glass, std::move(symbols), parent),
          options_(std::move(options)), value_(std::move(value))
    {
        refresh(Transaction{});
    }

protected:
    std::vector<bool> readSelection() const override
    {
        const T current = value_.get();
        std::vector<bool> selected;
        selected.reserve(options_.size());
        for (const auto& option : options_)
            selected.push_back(option.first == current);
        return selected;
    }
    void choose(int index) override { value_.set(options_.at(size_t(index)).first); }

private:
    static QStringList titlesOf(const std::vector<std::pair<T, QString>>& options)
    {
        QStringList titles;
        for (const auto& option : options)
            titles << option.second;
        return titles;
    }

    std::vector<std::pair<T, QString>> options_;
    Binding<T> value_;
};

} // namespace nookly
