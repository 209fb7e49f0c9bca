#pragma once

#include <optional>

#include <sys/types.h>

namespace nookly {

// The user who asked for this process: PKEXEC_UID when pkexec started it, else
// the process's own user. Nothing when PKEXEC_UID is set but is not a user id.
std::optional<uid_t> askingUser();

} // namespace nookly
