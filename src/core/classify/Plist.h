#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace nookly {

using PlistTexts = QHash<QString, QString>;

// The text values of a property list's top-level dictionary, read from either of
// its encodings (XML or binary "bplist00"); values of other types are left out.
// None when the data is no property list or its top object is not a dictionary.
std::optional<PlistTexts> plistTexts(const QByteArray& data);

// The same, read from a file; none when the file cannot be read.
std::optional<PlistTexts> plistTextsOfFile(const QString& path);

} // namespace nookly
