#include "results/shell/Confirmations.h"

#include "model/AppModel.h"
#include "style/controls/ConfirmDialog.h"

namespace nookly {

Confirmations::Confirmations(AppModel& model, QWidget* host)
    : m_(model), host_(host), observer_([this](const Transaction&) { refresh(); })
{
    refresh();
}

Confirmations::~Confirmations()
{
    // A dialog left open when the results go must not act on them later.
    for (const QPointer<ConfirmDialog>& dialog : {selection_, node_, empty_})
        if (dialog) {
            dialog->disconnect();
            delete dialog.data();
        }
}

ConfirmDialog* Confirmations::ask(const ConfirmTexts& texts, std::function<void()> confirm,
                                  std::function<void()> closed)
{
    return ConfirmDialog::ask(host_, texts.title, texts.message, texts.confirm, std::move(confirm), std::move(closed));
}

void Confirmations::refresh()
{
    observer_.clear();
    const auto [wantSelection, pending, wantEmpty] = observer_.track([&] {
        return std::tuple{m_.confirmSelection.get(), m_.pendingDelete.get(), m_.confirmEmpty.get()};
    });

    // A member put back elsewhere takes its question away.
    if (!wantSelection && selection_)
        selection_->reject();
    if (!pending && node_)
        node_->reject();
    if (!wantEmpty && empty_)
        empty_->reject();

    if (wantSelection && !selection_) {
        // The nodes are taken as they stand now; the dialog moves exactly those.
        const QList<Node> nodes = m_.selection.peek().values();
        selection_ = ask(
            selectionTexts(nodes, m_.selectionGB()), [this, nodes] { m_.moveToTrash(nodes); },
            [this] { m_.confirmSelection = false; });
    }
    if (pending && !node_) {
        const Node node = *pending;
        node_ = ask(
            nodeTexts(node), [this, node] { m_.deleteNode(node); }, [this] { m_.pendingDelete = std::nullopt; });
    }
    if (wantEmpty && !empty_) {
        empty_ = ask(
            emptyTexts(m_.trash.peek()), [this] { m_.emptyTheTrash(); }, [this] { m_.confirmEmpty = false; });
    }
}

} // namespace nookly
