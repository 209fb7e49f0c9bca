#pragma once

#include <QString>
#include <QWidget>

namespace nookly {

// An account's circular picture, `size` points across: the login picture when
// the account has one, else its first letter on a light grey disc (the same in
// both appearances). A faint ring edges both.
class Avatar : public QWidget {
public:
    explicit Avatar(const QString& user, double size = 26, QWidget* parent = nullptr);

    // The fallback letter: the name's first character (grapheme), upper-cased.
    static QString initial(const QString& user);
    // Draws the avatar of `user` into the circle inscribed in `square`.
    static void paint(QPainter& painter, const QRectF& square, const QString& user);

    const QString& user() const { return user_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString user_;
    double size_;
};

} // namespace nookly
