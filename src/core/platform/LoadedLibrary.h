#pragma once

#include <QLibrary>
#include <QString>

// A shared library the program loads only when it first needs it (cairo, librsvg, libcups),
// and the functions found in it: all of them or none. It is never unloaded: what the
// library made may outlive its user in the library's own caches.
class LoadedLibrary
{
public:
    LoadedLibrary(const QString &name, int version) : FLibrary(name, version) { FComplete = FLibrary.load(); }

    template <typename Function>
    void resolve(Function &function, const char *symbol)
    {
        function = FComplete ? reinterpret_cast<Function>(FLibrary.resolve(symbol)) : nullptr;
        FComplete = FComplete && function;
    }
    bool complete() const { return FComplete; }

private:
    QLibrary FLibrary;
    bool FComplete = false;
};
