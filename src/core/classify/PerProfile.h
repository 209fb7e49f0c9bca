#pragma once

#include "platform/Platform.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace nookly {

// Something built once from the path facts of a profile (compiled patterns, say)
// and shared read-only by every thread. Tests switch profiles, so one value is kept
// per distinct profile; none is ever freed, as callers may still hold a reference.
template <class T>
class PerProfile {
public:
    explicit PerProfile(std::function<T(const Platform&)> make) : make_(std::move(make)) {}

    const T& get(const Platform& profile = Platform::current())
    {
        const QString key = profile.accounts + u'\n' + profile.trashPattern + u'\n' + profile.sharedFolders.join(u'\n') +
                            (profile.macWords ? u'M' : u'L') + (profile.freedesktopPlaces ? u'X' : u'-');
        std::lock_guard guard(lock_);
        for (const auto& [k, value] : made_)
            if (k == key)
                return *value;
        made_.emplace_back(key, std::make_unique<const T>(make_(profile)));
        return *made_.back().second;
    }

private:
    std::function<T(const Platform&)> make_;
    std::mutex lock_;
    std::vector<std::pair<QString, std::unique_ptr<const T>>> made_;
};

} // namespace nookly
