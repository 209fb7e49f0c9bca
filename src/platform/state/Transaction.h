#pragma once

#include "platform/state/Spring.h"

#include <optional>
#include <utility>

namespace nookly {

// How the change being made right now is shown: with a spring, or at once.
// Model fields hand the current transaction to the views that read them, and a
// view animates what depends on the change with that spring, or snaps.
struct Transaction {
    std::optional<Spring> animation;

    bool animated() const { return animation.has_value(); }
    // The transaction of the change being made on this thread (none: snap).
    static const Transaction& current();
};

// Makes `transaction` the current one on this thread while it lives.
class TransactionScope {
public:
    explicit TransactionScope(Transaction transaction);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

private:
    Transaction saved_;
};

// Runs `change` inside an animated transaction with `spring`.
template <class F>
void withAnimation(const Spring& spring, F&& change)
{
    TransactionScope scope(Transaction{spring});
    std::forward<F>(change)();
}

// Runs `change` so that it snaps, even inside an animated transaction.
template <class F>
void withoutAnimation(F&& change)
{
    TransactionScope scope(Transaction{});
    std::forward<F>(change)();
}

} // namespace nookly
