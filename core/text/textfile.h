#pragma once

#include "text/expected.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The file edge: coded one-line files in, decoded text out, and back.
namespace wm {

// The first line of `content`: everything before the first LF, CR LF or byte 26.
// A CR not followed by LF is dropped and the line goes on.
QByteArray firstLineOf(QByteArrayView content);

// Reads only as far as the first line end of the file at `path`.
Expected<QByteArray> readFirstLine(const QString& path);

// The decoded text of a one-line coded file.
Expected<QString> readCodedFile(const QString& path);

// Rewrites `path` with `bytes` through a temporary file and an atomic rename.
// Where the folder refuses a temporary file, a writable file is rewritten in
// place instead (without that guarantee).
Failure writeWholeFile(const QString& path, const QByteArray& bytes);

// One file's whole new content.
struct WholeFile {
    QString path;
    QByteArray bytes;
};

// The one-line coded file at `path` holding `plainText`.
WholeFile codedFile(const QString& path, const QString& plainText);

// Rewrites several files as one change: files that must agree (a player's
// name in the players file and in the records beside it) are all rewritten
// or none is. Every new content is written into its temporary file first -
// the step a full disk fails - and the files are put in place only when all
// were written. Should putting one in place fail after others were, those are
// written back as they were. Each file is rewritten as writeWholeFile does.
Failure writeWholeFiles(QList<WholeFile> files);

// Rewrites `path` with the coded `plainText` through a temporary file and an
// atomic rename: a crash or a full disk leaves the old file whole.
Failure writeCodedFile(const QString& path, const QString& plainText);

// Appends the coded `plainText` behind the last byte of `path` (created when
// missing). Coding byte by byte keeps the joined file one coded text.
Failure appendCodedPiece(const QString& path, const QString& plainText);

// Makes the file at `name` writable by its owner so that it can be rewritten.
// A missing file or a refused change is ignored.
void FileAccess(const QString& name);

} // namespace wm
