#pragma once

#include "core/admin/Switches.h"

namespace nookly {

// The privileged half of the administrator move into other accounts' Trash.
// `nookly --trash-as-admin` reads pairs of NUL-ended texts from standard input:
// an account's home folder, then a path strictly inside it, both in standard
// form; input with any other pair moves nothing (a NUL inside a path would have
// shifted the pairs after it). A home is taken only when the account database
// names it as the home of the account that owns it (see accountOfHome). For
// each pair that passes the checks that need no account rights, a child with
// that account's file rights (never root's) moves the path into the account's
// own Trash. Those checks trust nothing the application checked: the path is
// no part of the account's Trash, the application's own rules allow it
// (safeToRemoveOther, judged against that account's home: no protected folder,
// no Vault on its path), it is still there, on the home's device, and holds no
// Vault. Each moved path is written to standard output, NUL-ended; each item
// not moved gets one line with its reason on standard error. Exit status 0, or
// 2 for malformed input (with one line saying so); never 126 or 127, which
// belong to pkexec.
int runAdminTrash();

} // namespace nookly
