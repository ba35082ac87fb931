#pragma once

// Coded files written and read back as their plain bytes, for the tests of
// the record files.

#include "text/coding.h"

#include <QByteArray>
#include <QFile>
#include <QTest>

namespace wm::test {

// Writes `plain` coded, as the program codes every data file.
inline void writeFile(const QString& path, const QByteArray& plain)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Coding(plain));
}

// The plain bytes of a coded file; empty when it cannot be read.
inline QByteArray plainFileOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? Coding(file.readAll()) : QByteArray();
}

} // namespace wm::test
