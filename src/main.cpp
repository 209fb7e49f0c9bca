#include "app/App.h"
#include "core/admin/RootHelperMain.h"
#include "core/admin/RootTrashMain.h"
#include "core/admin/Switches.h"
#include "platform/OwnExecutable.h"
#include "platform/QuitOnSignals.h"

#include <QFile>
#include <QStringList>

#include <cstring>

int main(int argc, char** argv)
{
    // The measuring helper needs no application object, settings or display: it
    // is chosen before anything of the interface exists.
    if (argc >= 2 && std::strcmp(argv[1], nookly::helperSwitch) == 0) {
        QStringList args;
        for (int i = 0; i < argc; ++i)
            args.append(QFile::decodeName(argv[i]));
        return nookly::runHelper(args);
    }
    // The administrator move into other accounts' Trash: no Qt application, no display.
    if (argc == 2 && std::strcmp(argv[1], nookly::adminTrashSwitch) == 0)
        return nookly::runAdminTrash();
    // The desktop program: an ending signal from here on quits it as Ctrl+Q
    // does, once its event loop runs. Qt takes a while to start (its X plugin,
    // fonts, the window), and a signal in that while would otherwise end it
    // unasked. The modes above keep the signals' default actions: they end
    // where they are, as whoever started them asks.
    nookly::catchEndingSignals();
    // Read before Qt starts, for the administrator scan to start this very program.
    nookly::rememberOwnExecutable(argv[0]);
    return nookly::runApplication(argv[0]);
}
