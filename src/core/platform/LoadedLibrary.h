#pragma once

#include <QLibrary>
#include <QString>

// A shared library the program loads only when it first needs it (cairo, librsvg, libcups),
// and the functions found in it: all of them or none. It is never unloaded: what the
// library made may outlive its user in the library's own caches.
class LoadedLibrary
{
public:
    LoadedLibrary(const QString &name, int version) : m_library(name, version) { m_complete = m_library.load(); }

    template <typename Function>
    void resolve(Function &function, const char *symbol)
    {
        function = m_complete ? reinterpret_cast<Function>(m_library.resolve(symbol)) : nullptr;
        m_complete = m_complete && function;
    }
    bool complete() const { return m_complete; }

private:
    QLibrary m_library;
    bool m_complete = false;
};
