#include "ShellFixture.h"

#include "platform/desktop/Appearance.h"
#include "results/cleanup/CleanupPanel.h"
#include "results/shell/Confirmations.h"
#include "style/ChosenLook.h"
#include "style/Color.h"
#include "style/StockPalette.h"
#include "style/TestImages.h"

#include <QPainter>

#include <array>
#include <functional>

#include <gtest/gtest.h>

using namespace nookly;

namespace {

// Where a question stands over the window: centred across, a third down.
QRect dialogRect(const ShellScreen& s, const QWidget& dialog)
{
    return QRect(QPoint((s.shell->width() - dialog.width()) / 2, (s.shell->height() - dialog.height()) / 3),
                 dialog.size());
}

// The window as drawn in one look, dimmed (as behind a question) when asked or
// when a question is given, with that question centred over it the way the
// desktop places a dialog over its window.
QImage render(ShellScreen& s, bool dark, QWidget* dialog = nullptr, bool dimmed = false)
{
    chooseLook(dark);
    s.settle(2);
    Appearance::Scope look(dark);
    QImage image(s.shell->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Color::canvas.resolve(dark));
    s.shell->render(&image, {}, {}, QWidget::DrawChildren);
    if (dialog || dimmed) {
        QPainter p(&image);
        p.fillRect(QRect(QPoint(0, 0), s.shell->size()), QColor(0, 0, 0, dark ? 90 : 40));
    }
    if (dialog) {
        dialog->adjustSize();
        dialog->render(&image, dialogRect(s, *dialog).topLeft());
    }
    return image;
}

// Renders the screen's state in both looks (light first), saves them for review
// and restores the automatic look.
std::array<QImage, 2> saveBoth(ShellScreen& s, const QString& name, const std::function<QWidget*()>& dialog = {})
{
    std::array<QImage, 2> images;
    for (bool dark : {false, true}) {
        images[dark] = render(s, dark, dialog ? dialog() : nullptr);
        EXPECT_EQ(images[dark].size(), QSize(2560, 1760));
        saveTestImage(images[dark], name + (dark ? QStringLiteral("-dark") : QStringLiteral("-light")));
    }
    Appearance::shared().setChoice(Appearance::Choice::automatic);
    applyStockPalette(false);
    return images;
}

// The part of the pixels inside `area` (in points) where two renderings differ.
double changedShare(const QImage& a, const QImage& b, const QRect& area)
{
    const QRect pixels(area.topLeft() * 2, area.size() * 2);
    const QRect inside = pixels.intersected(a.rect());
    qint64 changed = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y);
    return inside.isEmpty() ? 0 : double(changed) / (qint64(inside.width()) * inside.height());
}

} // namespace

// The results screen's states in both looks, saved for review; each is probed
// where it shows what it is for: the map over the canvas, the clean-up panel,
// the selection bar and the other views where they stand, and each question
// over the dimmed window, which it leaves untouched around it.
TEST(ShellRenders, MapSelectionQuestionsAndTheOtherViews)
{
    ShellScreen s;
    const auto map = saveBoth(s, QStringLiteral("results-map"));
    const QRect content = s.shell->content()->geometry();
    for (bool dark : {false, true}) {
        EXPECT_EQ(map[dark].pixelColor(8, 8), Color::canvas.resolve(dark));
        EXPECT_NE(map[dark].pixelColor(content.center() * 2), Color::canvas.resolve(dark)) << "a box";
    }

    s.m->cleanup = true;
    s.settle();
    const auto* panel = s.shell->findChild<CleanupPanel*>();
    ASSERT_NE(panel, nullptr);
    const QRect panelRect = rectIn(*s.shell, *panel);
    const auto cleanup = saveBoth(s, QStringLiteral("results-cleanup"));
    for (bool dark : {false, true})
        EXPECT_GT(changedShare(cleanup[dark], map[dark], panelRect), 0.5) << dark;
    s.m->cleanup = false;
    s.settle();

    s.m->toggleSelect(s.node("/home/me/.cache/pip"));
    s.m->toggleSelect(s.node("/home/me/Videos/holiday"));
    s.settle();
    const auto selection = saveBoth(s, QStringLiteral("results-selection"));
    ASSERT_NE(s.shell->selectionBar(), nullptr);
    const QRect bar = s.shell->selectionBar()->geometry();
    for (bool dark : {false, true})
        EXPECT_GT(changedShare(selection[dark], map[dark], bar), 0.3) << dark;

    // A question: the window dimmed everywhere but where the dialog stands.
    const auto asks = [&](const QString& name, const std::function<QWidget*()>& dialog) {
        const auto asked = saveBoth(s, name, dialog);
        const QRect at = dialogRect(s, *dialog());
        for (bool dark : {false, true}) {
            const QImage dimmed = render(s, dark, nullptr, true);
            EXPECT_EQ(asked[dark].pixel(8, 8), dimmed.pixel(8, 8)) << name.toStdString();
            EXPECT_LT(dimmed.pixelColor(8, 8).lightness(), Color::canvas.resolve(dark).lightness());
            EXPECT_GT(changedShare(asked[dark], dimmed, at), 0.5) << name.toStdString();
        }
        Appearance::shared().setChoice(Appearance::Choice::automatic);
        applyStockPalette(false);
    };

    s.m->confirmSelection = true;
    s.settle();
    asks(QStringLiteral("results-confirm-selection"),
         [&] { return (QWidget*)s.shell->confirmations().selectionDialog(); });
    s.m->confirmSelection = false;
    s.settle();

    s.m->pendingDelete = s.node("/home/bob/Music/library");
    s.settle();
    asks(QStringLiteral("results-confirm-node"), [&] { return (QWidget*)s.shell->confirmations().nodeDialog(); });
    s.m->pendingDelete = std::nullopt;
    s.settle();

    s.m->confirmEmpty = true;
    s.settle();
    asks(QStringLiteral("results-confirm-empty"), [&] { return (QWidget*)s.shell->confirmations().emptyDialog(); });
    s.m->confirmEmpty = false;
    s.settle();

    s.m->view = AppModel::View3::arc;
    s.settle(3);
    const auto arc = saveBoth(s, QStringLiteral("results-3d"));
    for (bool dark : {false, true})
        EXPECT_GT(changedShare(arc[dark], selection[dark], s.shell->content()->geometry()), 0.3) << dark;

    s.m->view = AppModel::View3::list;
    s.settle(3);
    const auto list = saveBoth(s, QStringLiteral("results-list"));
    for (bool dark : {false, true}) {
        EXPECT_GT(changedShare(list[dark], selection[dark], s.shell->content()->geometry()), 0.3) << dark;
        EXPECT_GT(changedShare(list[dark], arc[dark], s.shell->content()->geometry()), 0.1) << dark;
    }
}
