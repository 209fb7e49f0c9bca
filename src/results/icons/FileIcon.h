#pragma once

#include "core/classify/Kind.h"
#include "platform/desktop/IconSource.h"
#include "results/icons/IconChain.h"

#include <QIcon>
#include <QWidget>

namespace nookly {

// The icon of a result node, scaled to fit the widget: the folder or document
// symbol at once, then the icon `iconFor` finds when its background look-up
// returns (nothing found: the symbol stays). The look-up runs when the widget is
// first shown; a widget gone before it ends simply drops the answer.
class FileIcon : public QWidget {
    Q_OBJECT
public:
    FileIcon(QString path, QString name, Kind kind, bool folder, QWidget* parent = nullptr,
             IconPlaces places = IconPlaces::current());

    QSize sizeHint() const override { return {34, 34}; }

    // What the look-up found; empty while it runs and when it found nothing.
    const IconSource& source() const { return source_; }
    bool hasIcon() const { return !icon_.isNull(); }

signals:
    // The look-up has answered (whatever it found).
    void looked();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void answer(const IconSource& source);

    QString path_;
    QString name_;
    Kind kind_;
    bool folder_;
    IconPlaces places_;
    bool started_ = false;
    IconSource source_;
    QIcon icon_;
};

} // namespace nookly
