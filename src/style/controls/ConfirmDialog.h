#pragma once

#include <QDialog>

#include <functional>

class QPushButton;

namespace nookly {

// The question asked before a move to the Trash: a title, a message and two
// buttons, the destructive one and Cancel. Only the destructive button confirms:
// Cancel, Escape and closing the window all cancel, and Cancel holds the focus,
// so a stray Return cancels too. Titles and messages are plain text (they hold
// file and account names). The dialog is window-modal and deletes itself once
// answered.
class ConfirmDialog : public QDialog {
    Q_OBJECT
public:
    ConfirmDialog(const QString& title, const QString& message, const QString& confirmTitle,
                  QWidget* parent = nullptr);

    // Opens a dialog over `parent`'s window and returns at once: `onConfirm` runs
    // after the destructive button, `onClose` after either answer (the caller's
    // "shown" flag goes back there). Returns the dialog, for tests to drive.
    static ConfirmDialog* ask(QWidget* parent, const QString& title, const QString& message,
                              const QString& confirmTitle, std::function<void()> onConfirm,
                              std::function<void()> onClose = {});

    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }
    QString title() const;
    QString message() const;

private:
    QPushButton* confirm_;
    QPushButton* cancel_;
};

} // namespace nookly
