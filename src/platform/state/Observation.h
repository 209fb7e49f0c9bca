#pragma once

#include "platform/state/Transaction.h"

#include <QObject>

#include <functional>
#include <utility>
#include <vector>

namespace nookly {

class Observer;

// One observed field. Reading it while an `Observer` tracks makes that observer
// depend on it; `notify()` tells every dependent observer, with the transaction
// of the change.
class Observable {
public:
    Observable() = default;
    ~Observable();
    // A copy is a new field: nobody has read it yet.
    Observable(const Observable&) {}
    Observable& operator=(const Observable&) { return *this; }

    void access() const;
    void notify() const;

private:
    friend class Observer;
    mutable std::vector<Observer*> watchers_;
};

// A model field of type T. Storing a value equal to the stored one is silent
// (the new value is still stored: equality may look at fewer members than the
// value has); fields made with `always` notify on every store. Changing the
// value in place through `modify` always notifies.
template <class T, class Equal = std::equal_to<T>>
class Observed {
public:
    enum Notify { onChange, always };

    explicit Observed(T value = T{}, Notify notify = onChange) : value_(std::move(value)), notify_(notify) {}

    const T& get() const
    {
        field_.access();
        return value_;
    }
    const T& operator()() const { return get(); }
    // Reads without making the reader depend on the field.
    const T& peek() const { return value_; }

    void set(T value)
    {
        ++stores_;
        const bool same = notify_ == onChange && Equal{}(value, value_);
        value_ = std::move(value);
        if (!same)
            field_.notify();
    }
    Observed& operator=(T value)
    {
        set(std::move(value));
        return *this;
    }

    template <class F>
    void modify(F&& change)
    {
        std::forward<F>(change)(value_);
        ++stores_;
        field_.notify();
    }

    // How many times a value was stored or changed in place, silent stores
    // included: derived caches key on it, since equal-looking values can differ.
    quint64 stores() const { return stores_; }

private:
    T value_;
    Notify notify_;
    quint64 stores_ = 0;
    Observable field_;
};

// What one view has read. `track` runs the view's reading (its layout or
// painting) and records the fields read there; when any of them changes, the
// observer calls `onChange` once, on the next turn of the event loop, however
// many fields changed in the meantime. The transaction handed over is the
// animated one among those changes, if any (the last), else a snapping one.
class Observer : public QObject {
    Q_OBJECT
public:
    explicit Observer(std::function<void(const Transaction&)> onChange, QObject* parent = nullptr);
    ~Observer() override;

    template <class F>
    decltype(auto) track(F&& read)
    {
        Scope scope(this);
        return std::forward<F>(read)();
    }

    // Forgets every field read so far.
    void clear();
    bool pending() const { return pending_; }

private:
    friend class Observable;

    class Scope {
    public:
        explicit Scope(Observer* observer);
        ~Scope();

    private:
        Observer* saved_;
    };

    void depend(const Observable* field);
    void changed(const Transaction& transaction);
    void deliver();

    std::function<void(const Transaction&)> onChange_;
    std::vector<const Observable*> fields_;
    Transaction transaction_;
    bool pending_ = false;
};

} // namespace nookly
