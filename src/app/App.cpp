#include "app/App.h"

#include "platform/Platform.h"
#include "style/kit/Fonts.h"
#include "style/kit/Repaint.h"

#include <QApplication>
#include <QWidget>

namespace nookly {

int runApplication(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nookly"));
    QApplication::setOrganizationName(QStringLiteral("Nookly"));
    Platform::setCurrent(Platform::linuxProfile());
    installUiFont();
    repaintOnAppearanceChange();

    // The screens arrive with the application shell; until then the window is empty.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Nookly"));
    window.setMinimumSize(1120, 760);
    window.resize(1280, 880);
    window.show();
    return app.exec();
}

} // namespace nookly
