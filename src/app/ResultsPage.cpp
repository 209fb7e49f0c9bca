#include "app/ResultsPage.h"

namespace nookly {

QWidget* makeResultsPage(AppModel&, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("resultsPlaceholder"));
    return page;
}

} // namespace nookly
