#include "arc/ArcRenderer.h"

#include "arc/BlockPaint.h"

#include "style/kit/OneThreadPaint.h"

#include <QPainter>

namespace nookly {

bool ArcRenderer::frame(QPainter& painter, ArcState& state, const ArcInfo& info, QSizeF canvas, qreal dpr, bool dark)
{
    state.dirty = false;
    const bool stepMoved = state.step(state.nodes);
    const ArcFrame laid = layoutFrame(state, canvas);
    paintOnOneThread([&] {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        shadows_.paint(painter, laid, dark, dpr);
        paintBlocks(painter, laid, info.selected, dark);
        paintAnnotations(painter, state, laid, info, canvas, dark, texts_);
        painter.restore();
    });
    return stepMoved || state.fitMoving;
}

} // namespace nookly
