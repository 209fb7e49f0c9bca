#include "app/App.h"

#include "app/RootView.h"
#include "app/window/WindowFit.h"
#include "app/window/WindowPlace.h"
#include "style/StockPalette.h"
#include "app/settings/SettingsView.h"
#include "model/AppModel.h"
#include "model/LinuxServices.h"
#include "platform/Platform.h"
#include "platform/QuitOnSignals.h"
#include "platform/desktop/Appearance.h"
#include "platform/state/Prefs.h"
#include "platform/desktop/ShowInFolder.h"
#include "style/Color.h"
#include "style/kit/Fonts.h"
#include "style/kit/Repaint.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

// Q_INIT_RESOURCE declares the generated function where it stands, so it must
// stand outside the namespace.
static void loadBrandResources()
{
    // The icon lives in a static library: pulled in by name.
    Q_INIT_RESOURCE(brand);
}

namespace nookly {

namespace {

// A top-level window on the canvas colour; closing it can be intercepted.
class Window : public QWidget {
public:
    std::function<void()> onClose;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Color::canvas.resolve());
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (onClose)
            onClose();
        event->accept();
    }
};

void addCommand(QWidget* window, const QKeySequence& keys, std::function<void()> run)
{
    auto* shortcut = new QShortcut(keys, window);
    // Works from every window of the application, the Settings window too.
    shortcut->setContext(Qt::ApplicationShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, std::move(run));
}

} // namespace

NooklyApp::NooklyApp(Prefs& prefs, Services& services) : prefs_(prefs), services_(services)
{
    applyTheme();
    connect(&prefs_, &Prefs::changed, this, [this](const QString& key) {
        if (key == QStringLiteral("theme"))
            applyTheme();
    });
    connect(&Appearance::shared(), &Appearance::changed, this, [](bool dark) { applyStockPalette(dark); });
    // Coming back to the program (after granting access elsewhere) re-reads it.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && model_)
            model_->access = services_.hasFullDiskAccess();
    });
}

NooklyApp::~NooklyApp()
{
    // Windows first: their views read the model until they go.
    settings_.reset();
    main_.reset();
}

AppModel& NooklyApp::model()
{
    if (!model_)
        model_ = std::make_unique<AppModel>(services_, prefs_);
    return *model_;
}

void NooklyApp::applyTheme()
{
    Appearance::shared().setChoice(prefs_.text(QStringLiteral("theme"), QStringLiteral("auto")));
    applyStockPalette(Appearance::isDark());
}

QWidget& NooklyApp::mainWindow()
{
    if (!main_) {
        auto* window = new Window;
        main_.reset(window);
        window->setWindowTitle(QStringLiteral("Nookly"));
        place_ = new WindowPlace(*window, prefs_, kMainWindowSize, kMainWindowMinimum);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new RootView(model(), [this] { openSettings(); }, window));
        window->onClose = [this] { quit(); };
        addCommand(window, QKeySequence(Qt::CTRL | Qt::Key_R), [this] { model().start(); });
        addCommand(window, QKeySequence(Qt::CTRL | Qt::Key_Comma), [this] { openSettings(); });
        addCommand(window, QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { quit(); });
    }
    return *main_;
}

QWidget& NooklyApp::settingsWindow()
{
    if (!settings_) {
        auto* window = new Window;
        settings_.reset(window);
        window->setWindowTitle(QStringLiteral("Settings"));
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addWidget(new SettingsView(model(), window));
        // Closes it as the desktop's own windows of its kind close; the keys
        // belong to this window alone, so the main window keeps them.
        for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}) {
            auto* close = new QShortcut(keys, window);
            connect(close, &QShortcut::activated, window, &QWidget::close);
        }
    }
    return *settings_;
}

void NooklyApp::openSettings()
{
    QWidget& window = settingsWindow();
    window.show();
    window.raise();
    window.activateWindow();
}

void NooklyApp::quit()
{
    if (place_)
        place_->remember();
    if (model_) {
        model_->cancel();
        model_->stopTrashWork();
    }
    if (settings_)
        settings_->close();
    QCoreApplication::quit();
}

void prepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("Nookly"));
    QApplication::setOrganizationName(QStringLiteral("Nookly"));
    QApplication::setQuitOnLastWindowClosed(false);
    // The menu entry's icon, for desktops that show a window's own.
    loadBrandResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/brand/nookly.svg")));
    Platform::setCurrent(Platform::linuxProfile());
    installUiFont();
    repaintOnAppearanceChange();
}

int runApplication(const char* programPath)
{
    // Qt reads its own options (-platform, -stylesheet, ...) from the command
    // line: it is given the program's path alone.
    static int argc = 1;
    static QByteArray path(programPath ? programPath : "nookly");
    static char* argv[] = {path.data(), nullptr};
    QApplication app(argc, argv);
    prepareApplication();

    LinuxServices services;
    services.revealer = [](const QString& path) { showInFolder(path); };
    auto nookly = std::make_unique<NooklyApp>(Prefs::shared(), services);
    // The session's end, `kill` and Ctrl+C in a terminal quit as Ctrl+Q does:
    // the Trash work stops between two files rather than wherever it was.
    // Those that came while Qt started, caught since `main` began, quit it as
    // soon as the loop runs.
    quitOnSignals(nookly.get(), [app = nookly.get()] { app->quit(); });
    nookly->mainWindow().show();
    const int status = runUntilQuit(std::move(nookly), services);
    Prefs::shared().sync();
    return status;
}

int runUntilQuit(std::unique_ptr<NooklyApp> nookly, LinuxServices& services)
{
    const int status = QApplication::exec();
    // The quit told a running scan and the Trash work to stop: they end within
    // moments, at their next file. They may still reach the model, so it goes
    // only after them.
    services.endWork();
    nookly.reset();
    return status;
}

} // namespace nookly
