/*
 * Finds a module's library in the search folders, loads it on the first request for a function and
 * looks up symbols in it. resolve() goes through load() each time, and the reason for a failure
 * stays in `m_error`.
 */
#include "services/optionalmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace wm {

OptionalModule::OptionalModule(const QString& baseName) : m_baseName(baseName) {}

QStringList optionalModuleFolders()
{
    QStringList folders;
    const QString fromEnvironment = qEnvironmentVariable("WORDMILL_MODULE_DIR");
    if (!fromEnvironment.isEmpty())
        folders << fromEnvironment;
    const QString programFolder = QCoreApplication::applicationDirPath();
    folders << programFolder
            << QDir::cleanPath(programFolder + QStringLiteral(WORDMILL_MODULES_FROM_PROGRAM));
    return folders;
}

bool OptionalModule::load()
{
    // A failed attempt is remembered too, so a module installed later is not noticed by this
    // object.
    if (m_triedLoading)
        return m_library.isLoaded();
    m_triedLoading = true;
    const QString fileName = QStringLiteral("lib%1.so").arg(m_baseName);
    for (const QString& folder : optionalModuleFolders()) {
        const QString candidate = QDir(folder).filePath(fileName);
        if (!QFileInfo::exists(candidate))
            continue;
        m_library.setFileName(candidate);
        if (m_library.load())
            return true;
        // The first file found decides: if it does not load, the later folders are not tried, and
        // its error is the one reported.
        m_error = m_library.errorString();
        return false;
    }
    m_error = QStringLiteral("Module %1 not found in %2")
                  .arg(fileName, optionalModuleFolders().join(QStringLiteral(", ")));
    return false;
}

QFunctionPointer OptionalModule::resolve(const char* symbol)
{
    if (!load())
        return nullptr;
    QFunctionPointer entry = m_library.resolve(symbol);
    if (!entry)
        m_error = m_library.errorString();
    return entry;
}

} // namespace wm
