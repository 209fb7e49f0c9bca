#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace nookly {

class Prefs;

class AppModel;
class LinuxServices;
class NooklyApp;
class Services;
class RootView;
class WindowPlace;

// Starts the desktop application and runs its event loop. Command-line
// arguments are not looked at (Qt's own neither), so a stray argument never
// changes what runs. SIGTERM, SIGHUP and SIGINT (unless ignored at start) quit
// it as Ctrl+Q does, with status 0.
int runApplication(const char* programPath);
// What the program sets up once its QApplication exists: names (and so where
// settings live), the Linux profile, the interface font and the repaint on
// appearance changes. Tests that run the whole program in-process call it too.
void prepareApplication();

// Runs the event loop until `nookly` is quit, then ends it: the work still
// running in `services` comes to its end before the application and its model
// go. The loop's exit status.
int runUntilQuit(std::unique_ptr<NooklyApp> nookly, LinuxServices& services);

// The application: the one model (made on first use), the appearance chosen in
// "theme", the main window and the Settings window, and the commands that work
// from either ("Scan", Ctrl+R; Settings, Ctrl+,; quitting, Ctrl+Q).
class NooklyApp : public QObject {
    Q_OBJECT
public:
    NooklyApp(Prefs& prefs, Services& services);
    ~NooklyApp() override;

    AppModel& model();
    QWidget& mainWindow();
    QWidget& settingsWindow();
    void openSettings();
    // Closing the main window or Ctrl+Q ends the program: the window's place is
    // kept for the next run, a running scan is asked to stop first and so is
    // the Trash work (between two files), and the caller waits for their
    // workers before exiting.
    void quit();

private:
    void applyTheme();

    Prefs& prefs_;
    Services& services_;
    std::unique_ptr<AppModel> model_;
    std::unique_ptr<QWidget> main_;
    std::unique_ptr<QWidget> settings_;
    QPointer<WindowPlace> place_; // owned by the main window
};

} // namespace nookly
