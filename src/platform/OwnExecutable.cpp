/*
 * Resolves the running executable's absolute path, from /proc/self/exe or else from argv0 through
 * realpath, and remembers it once at start-up.
 */
#include "platform/OwnExecutable.h"

#include <QFile>

#include <climits>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace nookly {

namespace {

std::string gRemembered;

std::string fromSystem()
{
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
    // A result that fills the whole buffer may be cut short, since readlink adds no terminating
    // zero, so it counts as no answer.
    if (n <= 0 || size_t(n) >= sizeof buf)
        return {};
    return std::string(buf, size_t(n));
}

} // namespace

void rememberOwnExecutable(const char* argv0)
{
    gRemembered = fromSystem();
    if (gRemembered.empty() && argv0) {
        if (char* real = ::realpath(argv0, nullptr)) {
            gRemembered = real;
            std::free(real);
        }
    }
}

QString ownExecutable()
{
    return QFile::decodeName(QByteArray::fromStdString(gRemembered.empty() ? fromSystem() : gRemembered));
}

} // namespace nookly
