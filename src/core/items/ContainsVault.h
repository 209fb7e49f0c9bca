#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

namespace nookly {

// Whether `path` is named Vault, in any letter case, or is a folder that holds
// an entry so named anywhere below it on the same volume. Walks the tree in
// this process, every folder opened relative to its parent's descriptor, and
// never follows a link. Application bundles (".app" folders) are entered like
// any other folder: on Linux such a name marks nothing, and a Vault inside one
// is still the user's, so passing bundles over could only let a Vault be
// moved. When the walk cannot finish (the folder itself cannot be listed, or a
// listing breaks off), the answer is yes: a folder that may hold a Vault is
// never moved. A path holding a NUL names nothing that could be searched: the
// answer is yes too. A Vault behind a subfolder the caller may not read is not
// seen, so the administrator move asks with full rights. Blocks until the walk
// ends, or until `stop` is set (the program quits): a search stopped before its
// end answers yes too.
bool containsVault(const QByteArray& path, const std::atomic<bool>* stop = nullptr);
bool containsVault(const QString& path, const std::atomic<bool>* stop = nullptr);

} // namespace nookly
