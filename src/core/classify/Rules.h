#pragma once

#include "core/classify/Kind.h"

#include <QRegularExpression>
#include <QString>

#include <vector>

namespace nookly {

// How a rule names the path it matched.
enum class NameForm {
    Fixed,        // `text`, whatever the path
    Last,         // the last component
    PrefixLast,   // `text` + the last component
    PrefixParent, // `text` + the last component of the parent folder
    DebugFiles,   // `text` + the last component up to its first " ("
    ClaudeChats,  // `text` + the last component after its last "-"
    Unreal,       // `text` + the last component without "UE_"
    App,          // the application form, app()
    System,       // `text` for "/" itself, else the last component
    Project,      // the project form: proj(), then " / " and the last component
};

struct Rule {
    QRegularExpression re;
    Kind kind;
    NameForm form;
    QString text;
    Advice advice;
    QString what;
    QString ifRemoved;

    QString name(const QString& path) const;
};

// The classification rules of the current profile, in order: the first whose
// pattern is found in a path wins. Compiled once per profile, shared read-only.
const std::vector<Rule>& rules();

} // namespace nookly
