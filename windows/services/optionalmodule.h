#pragma once

#include <QLibrary>
#include <QString>

#include <memory>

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
    template <class Function> Function function(const char* symbol)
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

// The one object a module makes through its entry point `createSymbol`, a
// function of no arguments returning a new `Interface*`: made the first time
// it is asked for, or never when the module or its entry point is missing.
template <class Interface> class ModuleObject {
  public:
    ModuleObject(const char* moduleName, const char* createSymbol)
        : m_module(QString::fromLatin1(moduleName)), m_createSymbol(createSymbol)
    {
    }

    // Loads the module the first time; later calls give what that gave.
    Interface* get()
    {
        if (m_triedLoading)
            return m_object.get();
        m_triedLoading = true;
        if (auto create = m_module.function<Interface* (*)()>(m_createSymbol))
            m_object.reset(create());
        return m_object.get();
    }
    bool triedLoading() const { return m_triedLoading; }
    // What get() made, without loading anything.
    Interface* loaded() const { return m_object.get(); }
    // The module's file, or why there is none; empty before the first get().
    QString report() const
    {
        if (!m_triedLoading)
            return {};
        return m_object ? m_module.fileName() : m_module.errorString();
    }

  private:
    OptionalModule m_module;
    const char* m_createSymbol;
    std::unique_ptr<Interface> m_object;
    bool m_triedLoading = false;
};

// The folders searched for modules, in order: $WORDMILL_MODULE_DIR when set
// (tests and the benchmark), the program folder (a portable game keeps its
// modules beside the program), then the installed modules' folder.
QStringList optionalModuleFolders();

} // namespace wm
