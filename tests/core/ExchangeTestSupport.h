#pragma once

#include "support/TempTree.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace nookly {

// Small file helpers for the tests of the helper and its exchange folder.

inline QByteArray bytes(const QString& path)
{
    return QFile::encodeName(path);
}

// A folder of the tree that only its owner may enter, as the exchange folder is.
inline QString privateDir(const TempTree& tree, const QString& name)
{
    const QString p = tree.dir(name);
    ::chmod(bytes(p).constData(), 0700);
    return p;
}

inline QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Every entry of a folder, hidden ones included, sorted.
inline QStringList entries(const QString& folder)
{
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace nookly
