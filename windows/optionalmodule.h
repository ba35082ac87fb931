#pragma once

#include <QLibrary>
#include <QString>

// Parts of the program that bring heavy libraries with them (the sound
// backend, the progress chart) are built as modules of their own and loaded
// the first time they are needed, so that starting the game never pays for
// them. A module exports plain `extern "C"` functions; this finds the module
// and hands them out.
namespace wm {

class OptionalModule {
public:
    // `baseName` is the module's name without prefix and suffix, as its CMake
    // target is named ("wordmill_sound").
    explicit OptionalModule(const QString& baseName);

    // The exported function `symbol` as a pointer of type `Function`, or
    // nullptr when the module or the symbol is missing (errorString() says
    // why). Loads the module on the first call.
    template <class Function>
    Function function(const char* symbol)
    {
        return reinterpret_cast<Function>(resolve(symbol));
    }

    QString errorString() const { return m_error; }
    // The module's file once loaded.
    QString fileName() const { return m_library.isLoaded() ? m_library.fileName() : QString(); }

  private:
    QFunctionPointer resolve(const char* symbol);
    bool load();

    QString m_baseName;
    QLibrary m_library;
    bool m_triedLoading = false;
    QString m_error;
};

// The folders searched for modules, in order: $WORDMILL_MODULE_DIR when set
// (tests and the benchmark), the program folder (a portable game keeps its
// modules beside the program), then the installed modules' folder.
QStringList optionalModuleFolders();

} // namespace wm
