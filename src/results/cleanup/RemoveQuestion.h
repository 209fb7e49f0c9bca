#pragma once

#include "core/items/Item.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace nookly {

class AppModel;
class ConfirmDialog;

// The question asked before chosen items go to the Trash, by the clean-up panel
// and by the list alike: one question at a time, and on "Move to Trash" the
// items chosen by then go to the Trash through the model.
class RemoveQuestion {
public:
    RemoveQuestion() = default;
    RemoveQuestion(const RemoveQuestion&) = delete;
    RemoveQuestion& operator=(const RemoveQuestion&) = delete;
    ~RemoveQuestion(); // an open question goes with its asker

    // Asks over `parent` unless a question is open; `chosen` is read when the
    // answer comes, and `after` runs once its items are on their way.
    void ask(QWidget& parent, AppModel& model, const std::vector<const Item*>& chosen, const QString& title,
             const QString& message, std::function<void()> after = {});

    bool open() const { return open_; }
    ConfirmDialog* dialog() const { return dialog_; }

private:
    bool open_ = false;
    QPointer<ConfirmDialog> dialog_;
};

} // namespace nookly
