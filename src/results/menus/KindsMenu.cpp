/*
 * Builds the kinds menu and its face, both kept current by observing the model. The menu's fixed
 * parts (row holder, divider, "Show all", "Hide all") are made once in the constructor. refresh
 * runs its reads inside the observer's tracking, and the observer calls refresh again with the
 * change's transaction. Rows are rebuilt only when the list of kinds changes; otherwise they are
 * updated in place with that transaction, so a toggle animates. KindsFace follows the same pattern
 * to recompute its look from the kind filter and the totals.
 */
#include "results/menus/KindsMenu.h"

#include "results/menus/InkText.h"
#include "results/menus/MenuRow.h"
#include "results/menus/MenuSections.h"
#include "model/AppModel.h"
#include "style/KindStyle.h"
#include "style/kit/Fonts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace nookly {

namespace {

// The spring every choice in this menu eases with.
constexpr Spring kChoice{0.35, 1.0};
constexpr int kWidth = 260;

// Kinds in the order kindTotals lists them.
std::vector<Kind> totalsOrder(AppModel& m)
{
    std::vector<Kind> kinds;
    for (const auto& [kind, gb] : m.kindTotals())
        kinds.push_back(kind);
    return kinds;
}

// No filter returns nullopt, meaning every kind shows; the set's order does not matter, since
// kindsFace reorders by allKinds.
std::optional<std::vector<Kind>> chosenKinds(AppModel& m)
{
    const auto& kinds = m.kinds.get();
    if (!kinds)
        return std::nullopt;
    return std::vector<Kind>(kinds->begin(), kinds->end());
}

// Expanding, so the two buttons added with stretch 1 split the row evenly.
MenuRow* wideButton(const QString& title, std::function<void()> action)
{
    auto* text = new InkText(title, uiFont(13), Color::ink);
    text->setAlignment(Qt::AlignCenter);
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return new MenuRow(std::move(action), text);
}

} // namespace

KindsMenu::KindsMenu(AppModel& model, QWidget* parent)
    : DropPanel(new QWidget, parent), m_(model), observer_([this](const Transaction& t) { refresh(t); })
{
    auto* stack = new QVBoxLayout(content());
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);
    content()->setFixedWidth(kWidth);
    rowsHolder_ = new QWidget;
    auto* rows = new QVBoxLayout(rowsHolder_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    stack->addWidget(rowsHolder_);
    stack->addWidget(new MenuDivider);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    // "Show all" clears the filter (nullopt) while "Hide all" sets an empty set; the two differ,
    // since an empty set shows nothing.
    showAll_ = wideButton(QStringLiteral("Show all"), [this] { withAnimation(kChoice, [this] { m_.setKinds(std::nullopt); }); });
    hideAll_ = wideButton(QStringLiteral("Hide all"), [this] { withAnimation(kChoice, [this] { m_.setKinds(QSet<Kind>{}); }); });
    buttons->addWidget(showAll_, 1);
    buttons->addWidget(hideAll_, 1);
    stack->addLayout(buttons);
    // The first refresh builds the rows with no transaction and starts the tracking.
    refresh(Transaction{});
}

void KindsMenu::refresh(const Transaction& transaction)
{
    // Each refresh clears the observer and tracks anew, so the model reads below are taken again
    // on every change.
    observer_.clear();
    observer_.track([&] {
        const auto totals = m_.kindTotals();
        const auto& filter = m_.kinds.get();
        std::vector<Kind> kinds;
        for (const auto& [kind, gb] : totals)
            kinds.push_back(kind);
        // Any change in the kinds or their order counts as a new set.
        const bool rebuild = kinds != rowKinds_;
        if (rebuild) {
            // Another set of kinds: new rows. The same set: rows change in place,
            // so a toggled dot eases with the change's spring.
            for (PickRow* row : rows_)
                delete row;
            rows_.clear();
            for (const auto& [kind, gb] : totals) {
                // The kind is copied into the capture, since the row's action outlives this loop.
                auto* row = new PickRow(false, kindHex(kind), label(kind), gb, true, [this, kind = kind] {
                    withAnimation(kChoice, [this, kind] { m_.toggleKind(kind); });
                });
                rows_.push_back(row);
                rowsHolder_->layout()->addWidget(row);
            }
            rowKinds_ = kinds;
            // With no kinds the holder hides, leaving no blank space above the divider.
            rowsHolder_->setVisible(!rows_.empty());
        }
        for (size_t i = 0; i < rows_.size(); ++i) {
            // Index i matches totals because rows_ was built from totals in this order and
            // rowKinds_ equals its kinds.
            const Kind kind = totals[qsizetype(i)].first;
            rows_[i]->setGB(totals[qsizetype(i)].second);
            // A row is on when there is no filter or the filter holds its kind; fresh rows get an
            // empty transaction, so they appear without easing.
            rows_[i]->setOn(!filter || filter->contains(kind), rebuild ? Transaction{} : transaction);
        }
    });
}

KindsFace::KindsFace(AppModel& model, QWidget* parent)
    : KindsFaceView(parent), m_(model), observer_([this](const Transaction&) { refresh(); })
{
    // Sets the first look and starts the tracking.
    refresh();
}

void KindsFace::refresh()
{
    observer_.clear();
    // Reading the filter and the totals inside track makes a change to either refresh the face.
    observer_.track([&] { setLook(kindsFace(chosenKinds(m_), totalsOrder(m_))); });
}

} // namespace nookly
