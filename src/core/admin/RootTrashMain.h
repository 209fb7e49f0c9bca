#pragma once

#include "core/admin/Switches.h"

namespace nookly {

// The privileged half of the administrator move into other accounts' Trash.
// `nookly --trash-as-admin` reads pairs of NUL-ended texts from standard input:
// an account's home folder, then a path strictly inside it. For each pair it
// becomes the owner of that home folder (never root), and as that account
// moves the path into the account's own Trash, unless the path is gone or
// holds an entry named Vault. Each moved path is written to standard output,
// NUL-ended. Exit status 0, or 2 for malformed input; never 126 or 127, which
// belong to pkexec.
int runAdminTrash();

} // namespace nookly
