#pragma once


#include <QWidget>

namespace nookly {

// One line of monospaced text, shortened in the middle when it does not fit.
class PathText : public QWidget {
public:
    explicit PathText(QWidget* parent = nullptr);
    void setText(const QString& text);
    const QString& text() const { return text_; }
    QString shownText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

} // namespace nookly
