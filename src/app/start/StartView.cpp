/*
 * Builds the start screen as one column: a header with the gear, the wordmark, the headline, the
 * disk bar, a scope row, the Scan button and a last-scan link. refresh reads the model inside
 * observer_.track, and the observer, created with a callback to refresh, hands later changes back
 * with their transaction. A timer re-reads disk access every kAccessPollMs while the model is in
 * its start phase. first_ makes the first refresh apply its state without animation.
 */
#include "app/start/StartView.h"

#include "core/classify/Words.h"
#include "app/ScreenTexts.h"
#include "core/classify/Words.h"
#include "app/start/AccountChips.h"
#include "app/start/Headline.h"
#include "app/start/StartButtons.h"
#include "core/system/Paths.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/state/Prefs.h"
#include "style/Wordmark.h"
#include "style/controls/Segmented.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

namespace nookly {

namespace {
// kRowSpring animates the chips in and out when the scope changes; kChipSpring animates toggling
// one account.
constexpr Spring kRowSpring{0.3, 1.0};
constexpr Spring kChipSpring{0.25, 1.0};
constexpr int kAccessPollMs = 2000;
} // namespace

StartView::StartView(AppModel& model, std::function<void()> openSettings, QWidget* parent)
    : QWidget(parent), model_(model), observer_([this](const Transaction& t) { refresh(t); })
{
    auto* screen = new QVBoxLayout(this);
    screen->setContentsMargins(0, 0, 0, 0);
    screen->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 16, 0);
    header->addStretch();
    gear_ = new GearButton(this);
    header->addWidget(gear_, 0, Qt::AlignVCenter);
    auto* headerBox = new QWidget(this);
    headerBox->setFixedHeight(56);
    headerBox->setLayout(header);
    screen->addWidget(headerBox);
    // openSettings may be empty, so it is checked before being called.
    connect(gear_, &QAbstractButton::clicked, this, [openSettings] {
        if (openSettings)
            openSettings();
    });

    auto* column = new QVBoxLayout;
    column->setContentsMargins(72, 16, 72, 52);
    column->setSpacing(0);
    screen->addLayout(column, 1);

    column->addWidget(new Wordmark(52, this), 0, Qt::AlignLeft);
    column->addSpacing(24);
    // This stretch takes the column's spare height, so everything from the headline down stays at
    // the bottom, above the 52 margin.
    column->addStretch(1);
    headline_ = new FreeSpaceHeadline(this);
    column->addWidget(headline_);
    column->addSpacing(36);
    disk_ = new DiskUsage(diskName(), this);
    column->addWidget(disk_);
    column->addSpacing(44);

    auto* scopeRow = new QHBoxLayout;
    scopeRow->setSpacing(12);
    // The choice is bound to the "scope" preference, default "mac"; refresh compares
    // model_.scope() with that same key.
    scope_ = new Segmented<QString>(
        {{QStringLiteral("mac"), words().wholeComputer}, {QStringLiteral("me"), QStringLiteral("Just me")}},
        model.prefs().bindText(QStringLiteral("scope"), QStringLiteral("mac")), true, false, {}, this);
    scopeRow->addWidget(scope_, 0, Qt::AlignVCenter);
    // Chips exist only with two or more users; otherwise chips_ stays null, and refresh skips the
    // chips entirely.
    if (model.users.size() >= 2) {
        chips_ = new AccountChips(model.users, userName(), [this](const QString& user) {
            withAnimation(kChipSpring, [&] {
                model_.extraUsers.modify([&](QSet<QString>& users) {
                    // Toggles membership: remove returns false when the user was absent, and the
                    // user is then inserted.
                    if (!users.remove(user))
                        users.insert(user);
                });
            });
        }, this);
        chipsShown_.setOnFrame([this] {
            chips_->setPresence(chipsShown_.value());
            // Once a fade-out toward 0 has dropped below 0.001, the chips are hidden so they no
            // longer occupy the row.
            if (chipsShown_.target() == 0 && chipsShown_.value() < 0.001)
                chips_->hide();
        });
        scopeRow->addWidget(chips_, 0, Qt::AlignVCenter);
    }
    accessButton_ = new AccessButton(this);
    connect(accessButton_, &QAbstractButton::clicked, this, [this] { model_.openAccessSettings(); });
    scopeRow->addWidget(accessButton_, 0, Qt::AlignVCenter);
    scopeRow->addStretch();
    auto* scopeBox = new QWidget(this);
    scopeBox->setFixedHeight(44);
    scopeBox->setLayout(scopeRow);
    scopeRow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scopeBox);

    column->addSpacing(16);
    scan_ = new ScanButton(this);
    column->addWidget(scan_, 0, Qt::AlignLeft);
    connect(scan_, &QAbstractButton::clicked, this, [this] { model_.start(); });
    // Return and the keypad's Enter both start the scan, like the button.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, [this] { model_.start(); });
    }

    lastScanRow_ = new QWidget(this);
    auto* linkRow = new QHBoxLayout(lastScanRow_);
    // The 26 left inset matches the Scan button's inset.
    linkRow->setContentsMargins(26, 14, 0, 0);
    lastScan_ = new LinkButton(lastScanRow_);
    linkRow->addWidget(lastScan_);
    linkRow->addStretch();
    column->addWidget(lastScanRow_);
    connect(lastScan_, &QAbstractButton::clicked, this, [this] { model_.openLast(); });

    accessPoll_.setInterval(kAccessPollMs);
    connect(&accessPoll_, &QTimer::timeout, this, &StartView::pollAccess);
    accessPoll_.start();

    // The first refresh runs with an empty transaction while first_ is still true, so nothing
    // animates.
    refresh(Transaction{});
}

StartView::~StartView() = default;

void StartView::pollAccess()
{
    // The timer stops itself on its first tick outside the start phase; only the constructor
    // starts it.
    if (model_.phase.peek() != AppModel::Phase::start) {
        accessPoll_.stop();
        return;
    }
    model_.access = model_.services().hasFullDiskAccess();
}

void StartView::refresh(const Transaction& transaction)
{
    // Dropping the previous run's reads before tracking again.
    observer_.clear();
    observer_.track([&] {
        headline_->setFree(model_.disk().free);
        disk_->setDisk(model_.disk());
        const bool mac = model_.scope() == QStringLiteral("mac");
        if (chips_) {
            chips_->setIncluded(model_.extraUsers(), transaction);
            // After the first refresh, scope changes slide the chips with kRowSpring.
            showChips(mac, first_ ? Transaction{} : Transaction{kRowSpring});
        }
        accessButton_->setVisible(!model_.access());
        scan_->setEstimate(model_.estimate());
        const std::optional<QString> ago = model_.lastScanAgo();
        lastScanRow_->setVisible(ago.has_value());
        if (ago) {
            lastScan_->setText(lastScanText(*ago));
            // The link's fixed size comes from its text, so the layout must be asked to recompute
            // it.
            lastScan_->updateGeometry();
        }
    });
    first_ = false;
}

void StartView::showChips(bool show, const Transaction& transaction)
{
    const double target = show ? 1 : 0;
    // An unchanged target is skipped, except on the first call, which must always set the chips'
    // presence and visibility.
    if (!first_ && chipsShown_.target() == target)
        return;
    // Shown before animating so a fade-out stays visible; it is hidden at the end by the frame
    // callback, or below when the change is not animated.
    chips_->setVisible(true);
    chipsShown_.set(target, transaction);
    chips_->setPresence(chipsShown_.value());
    if (!show && !chipsShown_.moving())
        chips_->hide();
}

} // namespace nookly
