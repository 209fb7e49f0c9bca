/*
 * Makes the app's fonts and lays out text whose digits all take one width. uiFont sets the family
 * fallbacks, size, weight and tracking, and the condensed and serif variants start from it and
 * then swap families. tabularWidth and drawTabular both use eachRun to split text into runs of
 * digits and runs of other characters. They give every digit the widest digit's advance, so a
 * measured width always equals the drawn one. centredBaseline places a line of text in the
 * vertical middle of a box.
 */
#include "style/kit/Fonts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace nookly {

QFont uiFont(double size, QFont::Weight weight, double tracking)
{
    QFont font;
    font.setFamilies({QStringLiteral("Inter"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    // Whole sizes of 1 or more go straight in as pixels.
    if (size == std::floor(size) && size >= 1) {
        font.setPixelSize(int(size));
    } else {
        // QFont takes whole pixels only; a fractional design size goes through
        // points at the screen's logical resolution, which lands on the same pixels.
        double dpi = 96;
        if (qGuiApp && QGuiApplication::primaryScreen())
            dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        // At 96 dpi a size of 12.5 becomes 9.375 pt. The 0.5 floor keeps zero or negative sizes
        // valid.
        font.setPointSizeF(std::max(size, 0.5) * 72.0 / dpi);
    }
    font.setWeight(weight);
    // Zero tracking leaves the font's own spacing.
    if (tracking != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont condensedFont(double size, QFont::Weight weight)
{
    QFont font = uiFont(size, weight);
    font.setFamilies({QStringLiteral("Roboto Condensed"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("DejaVu Sans")});
    return font;
}

QFont serifFont(double size, QFont::Weight weight, double tracking)
{
    QFont font = uiFont(size, weight, tracking);
    font.setFamilies({QStringLiteral("Caladea"), QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    return font;
}

void installUiFont()
{
    // The lambda runs once per process, so later calls change nothing.
    static const bool done = [] {
        QApplication::setFont(uiFont(13));
        return true;
    }();
    (void)done;
}

namespace {

double digitCell(const QFontMetricsF& metrics)
{
    double cell = 0;
    // The cell is the widest of the ten digits.
    for (char16_t d = u'0'; d <= u'9'; ++d)
        cell = std::max(cell, metrics.horizontalAdvance(QChar(d)));
    return cell;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Calls `run(text, isDigits)` for each maximal run of digits or of other characters.
template <class F>
void eachRun(const QString& text, F&& run)
{
    qsizetype start = 0;
    // Empty text yields no runs, so its width is 0 and drawing leaves x where it began.
    while (start < text.size()) {
        const bool digits = isDigit(text[start]);
        qsizetype end = start + 1;
        while (end < text.size() && isDigit(text[end]) == digits)
            ++end;
        run(QStringView(text).mid(start, end - start), digits);
        start = end;
    }
}

} // namespace

double tabularWidth(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    const double cell = digitCell(metrics);
    double width = 0;
    eachRun(text, [&](QStringView run, bool digits) {
        // "12:05" splits into "12", ":" and "05", which is four cells plus the colon's own
        // advance.
        width += digits ? cell * double(run.size()) : metrics.horizontalAdvance(run.toString());
    });
    return width;
}

double drawTabular(QPainter& painter, QPointF baseline, const QString& text)
{
    const QFontMetricsF metrics(painter.font());
    const double cell = digitCell(metrics);
    double x = baseline.x();
    eachRun(text, [&](QStringView run, bool digits) {
        if (!digits) {
            const QString s = run.toString();
            painter.drawText(QPointF(x, baseline.y()), s);
            x += metrics.horizontalAdvance(s);
            return;
        }
        for (QChar d : run) {
            const double advance = metrics.horizontalAdvance(d);
            // Each digit is centred in its cell, half the spare width on each side.
            painter.drawText(QPointF(x + (cell - advance) / 2, baseline.y()), QString(d));
            x += cell;
        }
    });
    // Returns the x just past the text, so a caller can draw on from there.
    return x;
}

double centredBaseline(const QFontMetricsF& metrics, double top, double height)
{
    // With top 0, height 30, ascent 12 and descent 3, the baseline is 15 + 4.5 = 19.5.
    return top + height / 2 + (metrics.ascent() - metrics.descent()) / 2;
}

} // namespace nookly
