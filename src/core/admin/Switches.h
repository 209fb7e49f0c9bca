#pragma once

namespace nookly {

// The two command-line switches that start this program on the root side of
// pkexec. The user side builds the command lines with them and main dispatches
// on them, so the two ends can never drift apart.

// `nookly --helper FOLDER EXCHANGE`: measures FOLDER into the exchange folder.
inline constexpr char helperSwitch[] = "--helper";
// `nookly --trash-as-admin`: moves other accounts' items into their own Trash,
// reading NUL-ended (home, path) pairs from standard input.
inline constexpr char adminTrashSwitch[] = "--trash-as-admin";

} // namespace nookly
