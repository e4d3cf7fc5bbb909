#include "print/CairoLibrary.h"

#include <QLibrary>

const CairoLibrary *CairoLibrary::instance()
{
    static const CairoLibrary *const library = []() -> const CairoLibrary * {
        QLibrary cairo(QStringLiteral("cairo"), 2);
        if (!cairo.load())  // never unloaded: its fonts and surfaces live in caches of its own
            return nullptr;
        static CairoLibrary loaded;
        bool complete = true;
#define KAZARU_CAIRO_RESOLVE(name)                                                                 \
    loaded.name = reinterpret_cast<decltype(loaded.name)>(cairo.resolve(#name));                  \
    complete = complete && loaded.name;
        KAZARU_CAIRO_FUNCTIONS(KAZARU_CAIRO_RESOLVE)
#undef KAZARU_CAIRO_RESOLVE
        return complete ? &loaded : nullptr;
    }();
    return library;
}
