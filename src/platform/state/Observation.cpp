/*
 * Records which observed fields a view reads and tells the view, once per event-loop turn, when
 * any of them changes. Observer::Scope points a per-thread tracking pointer at the observer, and
 * Observable::access then links field and observer both ways. Each side's destructor removes
 * itself from the other's list.
 */
#include "platform/state/Observation.h"

#include <QMetaObject>

#include <algorithm>

namespace nookly {

namespace {
thread_local Observer* tracking = nullptr;
}

Observable::~Observable()
{
    for (Observer* watcher : watchers_)
        std::erase(watcher->fields_, this);
}

void Observable::access() const
{
    if (tracking)
        tracking->depend(this);
}

void Observable::notify() const
{
    // An observer's callback may stop watching: walk a copy.
    const std::vector<Observer*> watchers = watchers_;
    for (Observer* watcher : watchers)
        watcher->changed(Transaction::current());
}

Observer::Observer(std::function<void(const Transaction&)> onChange, QObject* parent)
    : QObject(parent), onChange_(std::move(onChange))
{
}

Observer::~Observer()
{
    clear();
}

void Observer::clear()
{
    for (const Observable* field : fields_)
        std::erase(field->watchers_, this);
    fields_.clear();
}

Observer::Scope::Scope(Observer* observer) : saved_(tracking)
{
    observer->clear();
    tracking = observer;
}

Observer::Scope::~Scope()
{
    tracking = saved_;
}

void Observer::depend(const Observable* field)
{
    if (std::find(fields_.begin(), fields_.end(), field) != fields_.end())
        return;
    fields_.push_back(field);
    field->watchers_.push_back(this);
}

void Observer::changed(const Transaction& transaction)
{
    // The first change's transaction is kept unless a later one is animated: snapping then
    // animated delivers the animated one, and animated then snapping keeps the animated one.
    if (!pending_ || transaction.animated())
        transaction_ = transaction;
    if (pending_)
        return;
    pending_ = true;
    QMetaObject::invokeMethod(this, &Observer::deliver, Qt::QueuedConnection);
}

void Observer::deliver()
{
    // pending_ is cleared before the callback runs, so a change made inside the callback schedules
    // a fresh delivery.
    pending_ = false;
    const Transaction transaction = std::exchange(transaction_, Transaction{});
    if (onChange_)
        onChange_(transaction);
}

} // namespace nookly
