#include "results/arc/ArcRenderer.h"

#include "results/arc/BlockPaint.h"

#include "style/Color.h"
#include "style/kit/BandPaint.h"
#include "style/kit/OneThreadPaint.h"

#include <QPainter>

namespace nookly {

bool ArcRenderer::frame(QPainter& painter, ArcState& state, const ArcInfo& info, QSizeF canvas, qreal dpr, bool dark)
{
    state.dirty = false;
    const bool stepMoved = state.step(state.nodes);
    const ArcFrame laid = layoutFrame(state, canvas);
    paintOnOneThread([&] {
        shadows_.prepare(laid, dark, dpr);
        const QList<SelectionOutline> outlines = selectionOutlines(laid, info.selected);
        // Texts are laid out and pictured here, as their caches are not shared.
        const ArcAnnotations notes = layoutAnnotations(painter, state, laid, info, canvas, dark, texts_);
        labels_ = notes.labels;
        // Then the background, shadows, blocks and those pictures, band by
        // band at once; the action bars after, on one thread.
        const QColor background = Color::canvas.resolve(dark);
        const QRectF whole(QPointF(0, 0), canvas);
        paintInBands(painter, [&](QPainter& p, const QRectF& reach) {
            p.fillRect(whole & reach, background);
            p.setRenderHint(QPainter::Antialiasing);
            shadows_.draw(p, reach);
            paintBlocks(p, laid, outlines, dark, reach);
            if (notes.marks.drawsAnywhere()) {
                p.setRenderHint(QPainter::TextAntialiasing);
                notes.marks.draw(p, reach);
            }
        });
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        if (!notes.marks.drawsAnywhere())
            notes.marks.draw(painter, whole);
        paintBars(painter, notes.bars, state.pointer, canvas, dark);
        painter.restore();
    });
    return stepMoved || state.fitMoving;
}

} // namespace nookly
