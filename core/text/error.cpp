/*
 * Brings file failures down to one set of codes and words them for the user. ioCodeOf picks the
 * code, from errno first and then from Qt's own error, ioError turns a code into its text, and
 * standardReportText finishes a message's punctuation.
 */
#include "text/error.h"

#include <QFileDevice>

#include <cerrno>

namespace wm {

Error ioError(int code)
{
    switch (code) {
    case IoCode::FileNotFound:
        return {QStringLiteral("File not found")};
    case IoCode::InvalidFilename:
        return {QStringLiteral("Invalid filename")};
    case IoCode::TooManyOpenFiles:
        return {QStringLiteral("Too many open files")};
    case IoCode::AccessDenied:
        return {QStringLiteral("File access denied")};
    case IoCode::ReadBeyondEnd:
        return {QStringLiteral("Read beyond end of file")};
    case IoCode::DiskFull:
        return {QStringLiteral("Disk full")};
    case IoCode::InvalidNumericInput:
        return {QStringLiteral("Invalid numeric input")};
    default:
        // ReadFault and WriteFault have no case above, so they are reported by number.
        return {QStringLiteral("I/O error %1").arg(code)};
    }
}

static int ioCodeOfErrno(int systemErrno)
{
    switch (systemErrno) {
    case ENOENT:
        return IoCode::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
        return IoCode::InvalidFilename;
    case EMFILE:
    case ENFILE:
        return IoCode::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return IoCode::AccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return IoCode::DiskFull;
    default:
        // Zero means not recognised and sends ioCodeOf on to Qt's error.
        return 0;
    }
}

int ioCodeOf(const QFileDevice& file, int systemErrno)
{
    // errno wins because it tells more: ENOSPC gives DiskFull even where Qt says only WriteError.
    // A leftover errno would win too, so pass the failed call's own value.
    if (const int code = ioCodeOfErrno(systemErrno))
        return code;
    switch (file.error()) {
    case QFileDevice::ResourceError:
        return IoCode::DiskFull;
    case QFileDevice::PermissionsError:
        return IoCode::AccessDenied;
    case QFileDevice::ReadError:
        return IoCode::ReadFault;
    case QFileDevice::WriteError:
        return IoCode::WriteFault;
    case QFileDevice::OpenError:
        return IoCode::AccessDenied;
    default:
        // Even NoError ends here, so a caller gets a failure code whatever the file says.
        return IoCode::WriteFault;
    }
}

QString standardReportText(const QString& message)
{
    // Compares character codes: "Disk full" gains a dot, while an ending of '.', '!' or ')' is not
    // above '.' and stays. back() must not be called on empty text.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

} // namespace wm
