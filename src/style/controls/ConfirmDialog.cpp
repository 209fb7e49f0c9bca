#include "style/controls/ConfirmDialog.h"

#include "style/Color.h"
#include "style/kit/Fonts.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nookly {

namespace {

QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

} // namespace

ConfirmDialog::ConfirmDialog(const QString& title, const QString& message, const QString& confirmTitle,
                             QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(360);
    setMaximumWidth(520);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(8);
    auto* heading = plainLabel(title, uiFont(15, QFont::DemiBold), this);
    heading->setObjectName(QStringLiteral("title"));
    layout->addWidget(heading);
    auto* body = plainLabel(message, uiFont(13), this);
    body->setObjectName(QStringLiteral("message"));
    body->setVisible(!message.isEmpty());
    layout->addWidget(body);
    layout->addSpacing(10);

    auto* buttons = new QDialogButtonBox(this);
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    // The style gives a standard Cancel the icon theme's red cross, which reads
    // as the destructive choice: both buttons are plain words.
    cancel_->setIcon(QIcon());
    confirm_ = buttons->addButton(confirmTitle, QDialogButtonBox::DestructiveRole);
    // Neither button answers Return on its own: only the focused one does, and
    // that is Cancel until the user moves the focus.
    for (QPushButton* b : {cancel_, confirm_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFont(uiFont(13));
    }
    QPalette red = confirm_->palette();
    red.setColor(QPalette::ButtonText, Color::dangerInk.resolve());
    confirm_->setPalette(red);
    layout->addWidget(buttons);

    connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    cancel_->setFocus();
}

ConfirmDialog* ConfirmDialog::ask(QWidget* parent, const QString& title, const QString& message,
                                  const QString& confirmTitle, std::function<void()> onConfirm,
                                  std::function<void()> onClose)
{
    auto* dialog = new ConfirmDialog(title, message, confirmTitle, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // `finished` comes once for every way the dialog goes: the buttons, Escape
    // (reject) and the window's close button (reject).
    connect(dialog, &QDialog::finished, dialog,
            [onConfirm = std::move(onConfirm), onClose = std::move(onClose)](int result) {
                if (onClose)
                    onClose();
                if (result == QDialog::Accepted && onConfirm)
                    onConfirm();
            });
    dialog->open();
    dialog->cancelButton()->setFocus();
    return dialog;
}

QString ConfirmDialog::title() const
{
    return findChild<QLabel*>(QStringLiteral("title"))->text();
}

QString ConfirmDialog::message() const
{
    return findChild<QLabel*>(QStringLiteral("message"))->text();
}

} // namespace nookly
