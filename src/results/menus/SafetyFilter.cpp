/*
 * Builds the safety and account menu from PickRows inside a DropPanel and keeps them in step with
 * the AppModel through an Observer. Each refresh clears the observer and re-reads the safety,
 * owner, totals and owners inside track(). The observer then calls refresh again with the changing
 * transaction, so the row states move with it. Clicking a row writes its choice back to the model
 * inside a 0.35 s spring animation, and FilterLabel follows the same pattern for the menu's face.
 */
#include "results/menus/SafetyFilter.h"

#include "results/menus/MenuRow.h"
#include "results/menus/MenuSections.h"
#include "core/system/Paths.h"
#include "model/AppModel.h"

#include <QVBoxLayout>

namespace nookly {

namespace {

constexpr Spring kChoice{0.35, 1.0};
constexpr int kWidth = 260;

} // namespace

QString SafetyFilter::account(const QString& name)
{
    return accountText(name, userName());
}

SafetyFilter::SafetyFilter(AppModel& model, bool accountsOnly, QWidget* parent)
    : DropPanel(new QWidget, parent), m_(model), accountsOnly_(accountsOnly),
      observer_([this](const Transaction& t) { refresh(t); })
{
    auto* stack = new QVBoxLayout(content());
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);
    content()->setFixedWidth(kWidth);
    if (!accountsOnly_) {
        stack->addWidget(new MenuHeader(QStringLiteral("Show")));
        for (const SafetyOption& option : safetyOptions()) {
            auto* row = new PickRow(false, option.color, option.title, 0, false, [this, key = option.key] {
                withAnimation(kChoice, [this, key] { m_.setSafety(key); });
            });
            safetyRows_.push_back(row);
            stack->addWidget(row);
        }
    }
    accounts_ = new QWidget;
    auto* accounts = new QVBoxLayout(accounts_);
    accounts->setContentsMargins(0, 0, 0, 0);
    accounts->setSpacing(2);
    if (!accountsOnly_)
        accounts->addWidget(new MenuDivider);
    accounts->addWidget(new MenuHeader(QStringLiteral("Account")));
    stack->addWidget(accounts_);
    // An empty Transaction sets the first states without animating them.
    refresh(Transaction{});
}

void SafetyFilter::refresh(const Transaction& transaction)
{
    observer_.clear();
    observer_.track([&] {
        const QString safety = m_.safety.get();
        const std::optional<QString> owner = m_.owner.get();
        for (size_t i = 0; i < safetyRows_.size(); ++i) {
            // safetyRows_ holds one row per safetyOptions() entry in the same order, or none in
            // the accounts-only form, so index i matches option i.
            const SafetyOption& option = safetyOptions()[i];
            safetyRows_[i]->setGB(m_.safetyTotal(option.key));
            safetyRows_[i]->setOn(safety == option.key, transaction);
        }

        const auto owners = m_.owners();
        QStringList names;
        double all = 0;
        for (const auto& [name, gb] : owners) {
            names << name;
            all += gb;
        }
        const bool shown = owners.size() >= 2;
        accounts_->setVisible(shown);
        // The empty check makes the first refresh build at least the "All accounts" row, which
        // index 0 below relies on; after that, rows are rebuilt only when the owner names change.
        const bool rebuild = accountRows_.empty() || names != accountNames_;
        if (rebuild) {
            for (PickRow* row : accountRows_)
                delete row;
            accountRows_.clear();
            accountNames_ = names;
            auto add = [&](const QString& title, std::optional<QString> who) {
                auto* row = new PickRow(false, std::nullopt, title, 0, false, [this, who] {
                    withAnimation(kChoice, [this, who] { m_.setOwner(who); });
                });
                accountRows_.push_back(row);
                accounts_->layout()->addWidget(row);
            };
            add(QStringLiteral("All accounts"), std::nullopt);
            for (const QString& name : names)
                add(account(name), name);
        }
        // Freshly built rows take their states without animation.
        const Transaction& how = rebuild ? Transaction{} : transaction;
        accountRows_[0]->setGB(all);
        accountRows_[0]->setOn(!owner, how);
        for (qsizetype i = 0; i < owners.size(); ++i) {
            // Row i + 1 matches owners[i] because the names came from owners in the same order;
            // e.g. owners a 3 GB and b 5 GB give the rows All accounts 8, a 3 and b 5.
            PickRow* row = accountRows_[size_t(i) + 1];
            row->setGB(owners[i].second);
            row->setOn(owner == owners[i].first, how);
        }
    });
}

FilterLabel::FilterLabel(AppModel& model, bool accountsOnly, QWidget* parent)
    : FilterFaceView(parent), m_(model), accountsOnly_(accountsOnly), observer_([this](const Transaction&) { refresh(); })
{
    refresh();
}

void FilterLabel::refresh()
{
    observer_.clear();
    observer_.track([&] { setLook(filterFace(m_.safety.get(), m_.owner.get(), accountsOnly_, userName())); });
}

} // namespace nookly
