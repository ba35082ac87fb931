#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of the program. Help and version are answered
// before Qt starts, so they need no display; every other argument must be
// one of Qt's own (-platform, -style, ...), which QApplication takes out.
namespace wm::commandline {

enum class Request { Play, Help, Version, Unknown };

struct Reading {
    Request request = Request::Play;
    // The first argument that is none of ours, for Unknown.
    QString unknown;
};

// `arguments` without the program's name: the first help or version option
// wins wherever it stands; any other argument makes the reading Unknown.
Reading read(const QStringList& arguments);

// For the standard output, each ending with a line end.
QString helpText();
QString versionText();
// For the standard error, about an argument that is not understood.
QString unknownText(const QString& argument);

// The exit status after an argument that is not understood.
inline constexpr int UsageError = 2;

} // namespace wm::commandline
