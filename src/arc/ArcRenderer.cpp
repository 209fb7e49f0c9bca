#include "arc/ArcRenderer.h"

#include "arc/BlockPaint.h"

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
        // The background and the large translucent fills of shadows and blocks,
        // band by band at once; the texts after, on one thread, as their caches
        // are not shared.
        const QColor background = Color::canvas.resolve(dark);
        const QList<QPainterPath> outlines = selectionOutlines(laid, info.selected);
        const QRectF whole(QPointF(0, 0), canvas);
        paintInBands(painter, [&](QPainter& p, const QRectF& reach) {
            p.fillRect(whole & reach, background);
            p.setRenderHint(QPainter::Antialiasing);
            shadows_.draw(p, reach);
            paintBlocks(p, laid, outlines, dark, reach);
        });
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paintAnnotations(painter, state, laid, info, canvas, dark, texts_);
        painter.restore();
    });
    return stepMoved || state.fitMoving;
}

} // namespace nookly
