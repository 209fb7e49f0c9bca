#pragma once

#include "platform/state/Observation.h"

#include <functional>
#include <utility>

namespace nookly {

// A two-way link to a value owned by someone else: a control reads the value
// through `get` (inside its observer, so it follows changes made elsewhere) and
// writes the user's choice through `set`.
template <class T>
struct Binding {
    std::function<T()> get;
    std::function<void(const T&)> set;
};

// A binding to an observed model field.
template <class T, class Equal>
Binding<T> bind(Observed<T, Equal>& field)
{
    return {[&field] { return field.get(); }, [&field](const T& value) { field.set(value); }};
}

} // namespace nookly
