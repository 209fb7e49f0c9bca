#pragma once

#include "platform/state/Observation.h"
#include "results/shell/ConfirmTexts.h"
#include "style/controls/ConfirmDialog.h"

#include <QObject>
#include <QPointer>

namespace nookly {

class AppModel;
class ConfirmDialog;

// The three questions asked before anything on the results screen goes to the
// Trash: the selection (`confirmSelection`), one node (`pendingDelete`) and
// emptying the Trash (`confirmEmpty`). Each opens when its model member asks,
// over `host`'s window, and however it closes (its button, Cancel, Escape, the
// window's close button) it puts that member back. Only the destructive button
// acts.
class Confirmations : public QObject {
    Q_OBJECT
public:
    Confirmations(AppModel& model, QWidget* host);
    ~Confirmations() override;

    // The open dialogs (null when closed).
    ConfirmDialog* selectionDialog() const { return selection_; }
    ConfirmDialog* nodeDialog() const { return node_; }
    ConfirmDialog* emptyDialog() const { return empty_; }

private:
    void refresh();
    ConfirmDialog* ask(const ConfirmTexts& texts, std::function<void()> confirm, std::function<void()> closed);

    AppModel& m_;
    QWidget* host_;
    QPointer<ConfirmDialog> selection_;
    QPointer<ConfirmDialog> node_;
    QPointer<ConfirmDialog> empty_;
    Observer observer_;
};

} // namespace nookly
