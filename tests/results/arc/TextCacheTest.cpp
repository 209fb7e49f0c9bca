#include "results/arc/ArcMarks.h"
#include "results/arc/TextCache.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

using namespace nookly;

namespace {

QImage blank(qreal dpr)
{
    QImage image(int(260 * dpr), int(120 * dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    return image;
}

// The largest difference of any channel between two pictures, and how many
// pixels differ by more than `tolerance`.
std::pair<int, int> difference(const QImage& a, const QImage& b, int tolerance)
{
    int most = 0, count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            most = std::max(most, d);
            count += d > tolerance ? 1 : 0;
        }
    return {most, count};
}

} // namespace

// Large numbers are drawn from pictures kept per colour and ratio; they must
// look like the text drawn straight, faded by the colour's alpha, and be made
// once however often they are drawn.
TEST(TextCache, PicturesDrawWhatTheTextWouldOncePerColour)
{
    for (qreal dpr : {1.0, 2.0})
        for (double size : {14.0, 72.0}) {
            SCOPED_TRACE(testing::Message() << "ratio " << dpr << ", size " << size);
            TextCache cache;
            const TextCache::Laid laid = cache.get(QStringLiteral("12.5"), size, QFont::Normal, -2);
            const QColor colour = QColor::fromRgbF(0.1f, 0.2f, 0.5f, 0.45f);
            // Whole device pixels, where direct drawing lands too.
            const QPointF baseline(10, std::round(20 + laid.ascent));

            QImage direct = blank(dpr);
            {
                QPainter p(&direct);
                p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
                p.setFont(laid.font);
                p.setPen(colour);
                p.drawStaticText(QPointF(baseline.x(), baseline.y() - laid.ascent), laid.text);
            }
            QImage cached = blank(dpr);
            const auto draw = [&](QPainter& p, const QColor& c) {
                ArcMarks marks(p);
                marks.text(cache, laid, baseline, c);
                marks.draw(p, QRectF(0, 0, 260, 120));
            };
            for (int frame = 0; frame < 3; ++frame) {
                cached = blank(dpr);
                QPainter p(&cached);
                p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
                draw(p, colour);
            }
            EXPECT_EQ(cache.pictures(), 1);
            const auto [most, count] = difference(direct, cached, 12);
            EXPECT_LE(count, direct.width() * direct.height() / 500) << "largest difference " << most;

            // Another alpha of the same colour reuses the picture; another colour does not.
            QPainter p(&cached);
            draw(p, QColor::fromRgbF(0.1f, 0.2f, 0.5f, 1));
            EXPECT_EQ(cache.pictures(), 1);
            draw(p, Qt::red);
            EXPECT_EQ(cache.pictures(), 2);
        }
}

// Names longer than a line wrap, between words where they can and inside a
// word that is longer than a line, onto as many lines as the box's height
// holds; only what is left beyond that is cut, with an ellipsis.
TEST(TextCache, LongNamesWrapWithinTheBoxAndAreCutOnlyBeyondIt)
{
    const QString ellipsis(QChar(0x2026));
    struct Case {
        const char* name;
        QString text;
        int lines;   // 0: more than one
        bool cut;
    };
    const QString words = QStringLiteral("Photos from the long summer trip along the coast and the islands 2024");
    const QString dotted = QStringLiteral("org.gnome.Settings.SearchProvider.Extensions.Backgrounds.Cache");
    QString endless;
    for (int i = 0; i < 60; ++i)
        endless += QStringLiteral("build-intermediates-%1 ").arg(i);
    const Case cases[] = {
        {"fits one line", QStringLiteral("Projects"), 1, false},
        {"words", words, 0, false},
        {"one long word", dotted, 0, false},
        {"more than the box holds", endless.trimmed(), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextCache cache;
        const TextCache::Laid laid = cache.wrapped(c.text, 17, QFont::Medium, {200, 100}, Qt::AlignLeft);
        const QStringList lines = laid.text.text().split(QChar::LineSeparator);
        EXPECT_EQ(laid.lines, lines.size());
        if (c.lines == 1) {
            EXPECT_EQ(laid.key, cache.get(c.text, 17, QFont::Medium).key); // the one-line text, shared
            continue;
        }
        EXPECT_GE(laid.lines, 2);
        const QFontMetricsF m(laid.font);
        EXPECT_LE(laid.height, 100);
        EXPECT_NEAR(laid.height, (m.height() + std::max(0.0, m.leading())) * (laid.lines - 1) + m.height(), 1e-9);
        double widest = 0;
        for (const QString& line : lines) {
            EXPECT_LE(m.horizontalAdvance(line), 200) << line.toStdString();
            widest = std::max(widest, m.horizontalAdvance(line));
        }
        EXPECT_DOUBLE_EQ(laid.width, widest);
        EXPECT_EQ(lines.last().endsWith(ellipsis), c.cut);
        if (c.cut) {
            // Cut only once the box is full: one line more would not fit.
            EXPECT_GT(laid.height + m.height() + std::max(0.0, m.leading()), 100);
        } else {
            // Nothing of the name is lost: wrapping only breaks it.
            QString joined = lines.join(QString());
            QString plain = c.text;
            EXPECT_EQ(joined.remove(u' '), plain.remove(u' '));
        }
    }
}

// A name that reads like a wrapped text's key is laid as itself, on one line.
TEST(TextCache, ANameNeverMeetsAWrappedTextsKey)
{
    TextCache cache;
    const QString dotted = QStringLiteral("org.gnome.Settings.SearchProvider.Extensions.Backgrounds.Cache");
    const TextCache::Laid wrapped = cache.wrapped(dotted, 17, QFont::Medium, {200, 100}, Qt::AlignLeft);
    ASSERT_GE(wrapped.lines, 2);
    for (const QString& suffix : {QStringLiteral("|200x100/1"), QStringLiteral("|200x100/0")}) {
        const TextCache::Laid line = cache.get(dotted + suffix, 17, QFont::Medium);
        EXPECT_EQ(line.lines, 1);
        EXPECT_EQ(line.text.text(), dotted + suffix);
    }
}

// The lines of a wrapped name align with the side its label hangs from, and
// its picture draws what the text would, line for line.
TEST(TextCache, WrappedLinesAlignAndTheirPictureMatchesTheText)
{
    const QString name = QStringLiteral("Videos of the holiday on the coast in late summer");
    for (Qt::Alignment align : {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter}) {
        SCOPED_TRACE(int(align));
        TextCache cache;
        const TextCache::Laid laid = cache.wrapped(name, 16, QFont::Medium, {180, 100}, align);
        ASSERT_GE(laid.lines, 2);
        const QPointF baseline(20, std::round(10 + laid.ascent));
        QImage direct = blank(2), cached = blank(2);
        {
            QPainter p(&direct);
            p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            p.setFont(laid.font);
            p.setPen(Qt::black);
            p.drawStaticText(QPointF(baseline.x(), baseline.y() - laid.ascent), laid.text);
        }
        {
            QPainter p(&cached);
            ArcMarks marks(p);
            marks.text(cache, laid, baseline, Qt::black);
            marks.draw(p, QRectF(0, 0, 260, 120));
        }
        const auto [most, count] = difference(direct, cached, 12);
        EXPECT_LE(count, direct.width() * direct.height() / 500) << "largest difference " << most;

        // Each line's ink starts and ends where its alignment puts it.
        const QFontMetricsF m(laid.font);
        const double pitch = m.height() + std::max(0.0, m.leading());
        const QStringList lines = laid.text.text().split(QChar::LineSeparator);
        for (int i = 0; i < laid.lines; ++i) {
            int left = cached.width(), right = -1;
            const int top = int((baseline.y() - laid.ascent + i * pitch) * 2) + 2;
            const int bottom = int((baseline.y() - laid.ascent + i * pitch + m.height()) * 2) - 2;
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < cached.width(); ++x)
                    if (qGray(cached.pixel(x, y)) < 128) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            const double w = m.horizontalAdvance(lines[i]);
            const double start = baseline.x() + (align == Qt::AlignLeft    ? 0
                                                 : align == Qt::AlignRight ? laid.width - w
                                                                           : (laid.width - w) / 2);
            EXPECT_NEAR(left / 2.0, start, 2.5) << "line " << i;
            EXPECT_NEAR(right / 2.0, start + w, 2.5) << "line " << i;
        }
    }
}
