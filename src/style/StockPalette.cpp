/*
 * Gives Qt's stock widgets the Fusion style and a palette built from the named colours. The style
 * is set once per process. The palette is rebuilt and replaced on every call, so calling again
 * after the appearance changes recolours the stock widgets.
 */
#include "style/StockPalette.h"

#include "style/Color.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace nookly {

void applyStockPalette(bool dark)
{
    // The static local runs the lambda only on the first call. If the Fusion style cannot be
    // created, the platform's default style stays in use.
    static const bool fusion = [] {
        if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
            QApplication::setStyle(style);
        return true;
    }();
    (void)fusion;
    QPalette p;
    const QColor window = Color::canvas.resolve(dark);
    const QColor text = Color::ink.resolve(dark);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    // Input fields, buttons and tooltip backgrounds take fixed opaque shades instead of the
    // translucent washes, so they look the same over any background.
    p.setColor(QPalette::Base, dark ? QColor(0x2A2A2E) : QColor(0xFFFFFF));
    p.setColor(QPalette::AlternateBase, Color::track.resolve(dark));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, dark ? QColor(0x3A3A40) : QColor(0xF4F4F5));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, Color::accent.resolve(dark));
    p.setColor(QPalette::HighlightedText, Color::onAccent.resolve(dark));
    p.setColor(QPalette::ToolTipBase, dark ? QColor(0x2A2A2E) : QColor(0xFFFFFF));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, Color::ink3.resolve(dark));
    // Disabled text of every kind takes ink3, so it reads dimmer than active text in both
    // appearances.
    p.setColor(QPalette::Disabled, QPalette::WindowText, Color::ink3.resolve(dark));
    p.setColor(QPalette::Disabled, QPalette::Text, Color::ink3.resolve(dark));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, Color::ink3.resolve(dark));
    QApplication::setPalette(p);
}

} // namespace nookly
