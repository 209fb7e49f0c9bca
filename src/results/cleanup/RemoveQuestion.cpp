/*
 * Asks for confirmation before moving the chosen items to the Trash, one question at a time: ask
 * opens the dialog, the confirm callback copies the chosen items and hands them to the model's
 * removeAll, and the close callback clears the open flag for the next question.
 */
#include "results/cleanup/RemoveQuestion.h"

#include "model/AppModel.h"
#include "style/controls/ConfirmDialog.h"

namespace nookly {

RemoveQuestion::~RemoveQuestion()
{
    if (dialog_)
        dialog_->deleteLater();
}

void RemoveQuestion::ask(QWidget& parent, AppModel& model, const std::vector<const Item*>& chosen,
                         const QString& title, const QString& message, std::function<void()> after)
{
    // A second ask while a question is open does nothing.
    if (open_)
        return;
    open_ = true;
    dialog_ = ConfirmDialog::ask(
        &parent, title, message, QStringLiteral("Move to Trash"),
        [&model, &chosen, after = std::move(after)] {
            QList<Item> items;
            items.reserve(qsizetype(chosen.size()));
            for (const Item* item : chosen)
                items << *item;
            model.removeAll(items);
            if (after)
                after();
        },
        [this] { open_ = false; });
}

} // namespace nookly
