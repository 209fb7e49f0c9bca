#include "app/App.h"
#include "core/Helper.h"
#include "core/TrashAdminMode.h"
#include "platform/OwnExecutable.h"

#include <QFile>
#include <QStringList>

#include <cstring>

int main(int argc, char** argv)
{
    // The measuring helper needs no application object, settings or display: it
    // is chosen before anything of the interface exists.
    if (argc >= 2 && std::strcmp(argv[1], "--helper") == 0) {
        QStringList args;
        for (int i = 0; i < argc; ++i)
            args.append(QFile::decodeName(argv[i]));
        return runHelper(args);
    }
    // The administrator move into other accounts' Trash: no Qt application, no display.
    if (argc == 2 && std::strcmp(argv[1], adminTrashSwitch) == 0)
        return runAdminTrash();
    // Read before Qt starts, for the administrator scan to start this very program.
    rememberOwnExecutable(argv[0]);
    return nookly::runApplication(argv[0]);
}
