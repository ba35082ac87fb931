#pragma once

#include <QString>

class QFileDevice;

namespace wm {

// An error that ends the running handler. Its message is what the standard
// error report shows (before the closing full stop is added).
struct Error {
    QString message;
    bool operator==(const Error&) const = default;
};

// Error numbers of the file layer, as the messages below know them.
namespace IoCode {
inline constexpr int FileNotFound = 2;
inline constexpr int InvalidFilename = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int AccessDenied = 5;
inline constexpr int WriteFault = 29;
inline constexpr int ReadFault = 30;
inline constexpr int ReadBeyondEnd = 100;
inline constexpr int DiskFull = 101;
inline constexpr int InvalidNumericInput = 106;
} // namespace IoCode

// "File not found", "Disk full", ... or "I/O error N" for any other number.
Error ioError(int code);

// Maps a failed operation on `file` (with the errno seen right after it) onto
// the file layer's error numbers.
int ioCodeOf(const QFileDevice& file, int systemErrno);

// The text of the standard error report: the message, with "." added when its
// last character sorts after ".".
QString standardReportText(const QString& message);

} // namespace wm
