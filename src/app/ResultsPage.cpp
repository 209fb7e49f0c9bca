/*
 * Builds the results phase's page as a ResultsShell parented to the given widget.
 */
#include "app/ResultsPage.h"

#include "results/shell/ResultsShell.h"

namespace nookly {

QWidget* makeResultsPage(AppModel& model, std::function<void()> openSettings, QWidget* parent)
{
    return new ResultsShell(model, std::move(openSettings), parent);
}

} // namespace nookly
