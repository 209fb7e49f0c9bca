/*
 * Keeps one current transaction per thread, which starts with no animation. Each scope saves the
 * one it replaces and puts it back when it ends, so nested scopes unwind in order.
 */
#include "platform/state/Transaction.h"

namespace nookly {

namespace {
thread_local Transaction currentTransaction;
}

const Transaction& Transaction::current()
{
    return currentTransaction;
}

TransactionScope::TransactionScope(Transaction transaction) : saved_(currentTransaction)
{
    currentTransaction = transaction;
}

TransactionScope::~TransactionScope()
{
    currentTransaction = saved_;
}

} // namespace nookly
