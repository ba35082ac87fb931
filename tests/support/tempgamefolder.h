#pragma once

// A temporary game folder for tests without windows: the current directory
// while it lives, with a settings file and scripted random draws of its own.

#include "support/scriptedrandom.h"

#include "players/settingsstore.h"
#include "text/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace wm::test {

// The moment the tests' clocks show unless a test sets another.
inline const QDateTime TestMoment{QDate(2024, 12, 14), QTime(13, 27, 5)};

class TempGameFolder {
  public:
    TempGameFolder()
        : previous(QDir::currentPath()),
          settings(dir.filePath(QStringLiteral("config/Wordmill.reg")))
    {
        QVERIFY(dir.isValid());
        QDir::setCurrent(dir.path());
    }
    ~TempGameFolder() { QDir::setCurrent(previous); }
    TempGameFolder(const TempGameFolder&) = delete;
    TempGameFolder& operator=(const TempGameFolder&) = delete;

    QString programFolder() const { return dir.path() + QLatin1Char('/'); }
    QString path(const QString& name) const { return dir.filePath(name); }

    // Writes a coded dictionary holding `entries`, each followed by CR LF.
    void writeDictionary(const QString& name, const QStringList& entries) const
    {
        QDir(dir.path()).mkpath(QStringLiteral("словарь"));
        QString text;
        for (const QString& entry : entries)
            text += entry + QStringLiteral("\r\n");
        QVERIFY(!writeCodedFile(path(name), text));
    }

    QTemporaryDir dir;
    QString previous;
    ScriptedRandom random;
    SettingsStore settings;
};

} // namespace wm::test
