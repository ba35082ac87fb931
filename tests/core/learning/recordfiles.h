#pragma once

#include "coding.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// A record file written and read back as its plain (decoded) bytes.
namespace wm::testing {

inline void writePlainFile(const QString& path, const QByteArray& plain)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Coding(plain));
}

inline QByteArray plainFileOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? Coding(file.readAll()) : QByteArray();
}

} // namespace wm::testing
