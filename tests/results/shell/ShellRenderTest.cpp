#include "ShellFixture.h"

#include "platform/desktop/Appearance.h"
#include "results/shell/Confirmations.h"
#include "style/Color.h"
#include "style/StockPalette.h"
#include "style/TestImages.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace nookly;

namespace {

// The window as drawn in one look, with an open question centred over it the
// way the desktop places a dialog over its window.
QImage render(ShellScreen& s, bool dark, QWidget* dialog = nullptr)
{
    Appearance::shared().setChoice(dark ? Appearance::Choice::dark : Appearance::Choice::light);
    applyStockPalette(dark);
    s.settle(2);
    Appearance::Scope look(dark);
    QImage image(s.shell->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Color::canvas.resolve(dark));
    s.shell->render(&image, {}, {}, QWidget::DrawChildren);
    if (dialog) {
        dialog->adjustSize();
        QPainter p(&image);
        p.fillRect(QRect(QPoint(0, 0), s.shell->size()), QColor(0, 0, 0, dark ? 90 : 40));
        const QPoint at((s.shell->width() - dialog->width()) / 2, (s.shell->height() - dialog->height()) / 3);
        p.end();
        dialog->render(&image, at);
    }
    return image;
}

void saveBoth(ShellScreen& s, const QString& name, const std::function<QWidget*()>& dialog = {})
{
    for (bool dark : {false, true}) {
        const QImage image = render(s, dark, dialog ? dialog() : nullptr);
        EXPECT_EQ(image.size(), QSize(2560, 1760));
        saveTestImage(image, name + (dark ? QStringLiteral("-dark") : QStringLiteral("-light")));
    }
    Appearance::shared().setChoice(Appearance::Choice::automatic);
    applyStockPalette(false);
}

} // namespace

// The results screen's states in both looks, saved for review.
TEST(ShellRenders, MapSelectionQuestionsAndTheOtherViews)
{
    ShellScreen s;
    saveBoth(s, QStringLiteral("results-map"));

    s.m->cleanup = true;
    s.settle();
    saveBoth(s, QStringLiteral("results-cleanup"));
    s.m->cleanup = false;
    s.settle();

    s.m->toggleSelect(s.node("/home/me/.cache/pip"));
    s.m->toggleSelect(s.node("/home/me/Videos/holiday"));
    s.settle();
    saveBoth(s, QStringLiteral("results-selection"));

    s.m->confirmSelection = true;
    s.settle();
    saveBoth(s, QStringLiteral("results-confirm-selection"),
             [&] { return (QWidget*)s.shell->confirmations().selectionDialog(); });
    s.m->confirmSelection = false;
    s.settle();

    s.m->pendingDelete = s.node("/home/bob/Music/library");
    s.settle();
    saveBoth(s, QStringLiteral("results-confirm-node"),
             [&] { return (QWidget*)s.shell->confirmations().nodeDialog(); });
    s.m->pendingDelete = std::nullopt;
    s.settle();

    s.m->confirmEmpty = true;
    s.settle();
    saveBoth(s, QStringLiteral("results-confirm-empty"),
             [&] { return (QWidget*)s.shell->confirmations().emptyDialog(); });
    s.m->confirmEmpty = false;
    s.settle();

    s.m->view = AppModel::View3::arc;
    s.settle(3);
    saveBoth(s, QStringLiteral("results-3d"));

    s.m->view = AppModel::View3::list;
    s.settle(3);
    saveBoth(s, QStringLiteral("results-list"));
}
