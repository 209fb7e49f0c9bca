/*
 * Finds the uid to act for, from pkexec's variable or the real uid.
 */
#include "platform/AskingUser.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace nookly {

std::optional<uid_t> askingUser()
{
    const char* text = ::getenv("PKEXEC_UID");
    if (!text)
        return ::getuid();
    unsigned long value = 0;
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, value);
    // The whole text must be decimal digits that fit uid_t, and the all-ones value is refused.
    if (ec != std::errc() || ptr != end || ptr == text || value != static_cast<unsigned long>(uid_t(value))
        || uid_t(value) == uid_t(-1))
        return std::nullopt;
    return uid_t(value);
}

} // namespace nookly
