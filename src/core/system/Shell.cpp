/*
 * Runs the program with its arguments, waits for it and decodes both outputs. A std::system_error
 * becomes its message, with code -1.
 */
#include "core/system/Shell.h"

#include "platform/ChildProcess.h"

#include <system_error>

namespace nookly {

ShellResult shell(const QString& program, const QStringList& args)
{
    try {
        ChildProcess child = ChildProcess::start(QStringList{program} + args);
        child.wait();
        return {QString::fromUtf8(child.output()), QString::fromUtf8(child.errors()), child.exitCode().value_or(-1)};
    } catch (const std::system_error& e) {
        return {QString(), QString::fromStdString(e.code().message()), -1};
    }
}

} // namespace nookly
