#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace nookly {

// The names in `folder`, hidden ones included.
inline QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Every item of the freedesktop.org Trash at `trash` has its info file, and
// every info file its item.
inline void expectWholeTrash(const QString& trash)
{
    const QString suffix = QStringLiteral(".trashinfo");
    const QStringList items = namesIn(trash + QStringLiteral("/files"));
    for (const QString& name : items)
        EXPECT_TRUE(QFile::exists(trash + QStringLiteral("/info/") + name + suffix))
            << "no info file for " << name.toStdString();
    for (const QString& record : namesIn(trash + QStringLiteral("/info"))) {
        ASSERT_TRUE(record.endsWith(suffix)) << record.toStdString();
        EXPECT_TRUE(items.contains(record.chopped(suffix.size())))
            << "an info file without its item: " << record.toStdString();
    }
}

} // namespace nookly
