#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <optional>

class QDBusConnection;
class QDBusVariant;

namespace nookly {

// The light or dark look the interface draws in.
//
// The user's choice ("theme": "auto", "light" or "dark") picks it; "auto" follows
// the desktop: the freedesktop portal's colour-scheme setting when the portal
// answers, else the lightness of the platform palette's window colour, else light.
// Colours ask `isDark()` each time they are drawn, so a change only needs every
// window repainted (`changed()`), never rebuilt.
class Appearance : public QObject {
    Q_OBJECT
public:
    enum class Choice { automatic, light, dark };

    // The one instance, made on first use; use it from the GUI thread.
    static Appearance& shared();

    // "light" and "dark" name themselves; any other text means automatic.
    static Choice choiceFromText(const QString& text);
    static QString text(Choice choice);

    Choice choice() const { return choice_; }
    void setChoice(Choice choice);
    void setChoice(const QString& text) { setChoice(choiceFromText(text)); }

    // Whether a drawing made now on this thread uses the dark values. Lock-free:
    // canvases that render off the GUI thread may ask too.
    static bool isDark();

    // What "auto" resolves to at the moment.
    bool desktopPrefersDark() const;

    // The portal's colour-scheme value as it arrived: 0 no preference, 1 dark,
    // 2 light. Public so that tests can play the portal's part.
    void portalSchemeChanged(unsigned value);

    // Reads the portal's colour scheme on `bus` and follows its changes there.
    // The program follows the session bus from the start; tests hand over a
    // private bus of their own.
    void followPortal(const QDBusConnection& bus);

    // Draws as the given appearance on the current thread while it lives, whatever
    // the application's appearance (renderings of both looks, previews).
    class Scope {
    public:
        explicit Scope(bool dark);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        int saved_;
    };

signals:
    // The resolved appearance changed: everything drawn must be drawn again.
    void changed(bool dark);

private slots:
    void onSettingChanged(const QString& ns, const QString& key, const QDBusVariant& value);

private:
    Appearance();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resolve();

    Choice choice_ = Choice::automatic;
    std::optional<bool> portalDark_; // none: no portal, or no preference there
    static std::atomic<bool> dark_;
};

} // namespace nookly
