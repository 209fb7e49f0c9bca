#pragma once

#include "platform/state/Binding.h"
#include "platform/state/Observation.h"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>

namespace nookly {

// The stored settings ("theme", "scope", "others", the last scan's figures and
// the main window's place), kept by QSettings. Every write that changes a value
// signals its key, and every read is observed, so two views bound to one key
// follow each other at once.
//
// Numbers and flags come back as text once a run has ended (QSettings keeps no
// types in its file): the typed readers convert, and a stored text that is no
// number gives the default.
class Prefs : public QObject {
    Q_OBJECT
public:
    // The program's settings ($XDG_CONFIG_HOME/Nookly/Nookly.ini).
    static Prefs& shared();
    // Settings in the given file; tests use a temporary one.
    explicit Prefs(const QString& file, QObject* parent = nullptr);
    ~Prefs() override;

    QString text(const QString& key, const QString& fallback = {}) const;
    double number(const QString& key, double fallback = 0) const;
    qint64 integer(const QString& key, qint64 fallback = 0) const;
    bool flag(const QString& key, bool fallback = false) const;
    bool contains(const QString& key) const;
    // The stored value as QSettings gives it (maps and lists keep their form).
    QVariant value(const QString& key) const { return read(key); }

    // Stores `value` under `key`; storing what is already there is silent.
    void set(const QString& key, const QVariant& value);
    void remove(const QString& key);
    // Writes pending changes to disk (also done on destruction and by QSettings
    // on its own from time to time).
    void sync();

    Binding<QString> bindText(const QString& key, const QString& fallback);
    Binding<bool> bindFlag(const QString& key, bool fallback);

signals:
    void changed(const QString& key);

private:
    explicit Prefs(std::unique_ptr<QSettings> settings);
    QVariant read(const QString& key) const;
    Observable& field(const QString& key) const;

    std::unique_ptr<QSettings> settings_;
    mutable std::map<QString, Observable> fields_;
};

} // namespace nookly
