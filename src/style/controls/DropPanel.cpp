/*
 * Wraps a menu's content in a vertical layout with a 6 pt inset and the 13 pt interface font,
 * which the children inherit.
 */
#include "style/controls/DropPanel.h"

#include "style/kit/Fonts.h"

#include <QVBoxLayout>

namespace nookly {

DropPanel::DropPanel(QWidget* content, QWidget* parent) : QWidget(parent), content_(content)
{
    setFont(uiFont(13));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    // A null content leaves the panel empty except for its margins.
    if (content_)
        layout->addWidget(content_);
}

} // namespace nookly
