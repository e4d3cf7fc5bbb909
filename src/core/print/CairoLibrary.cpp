#include "core/print/CairoLibrary.h"

#include "core/platform/LoadedLibrary.h"

const CairoLibrary *CairoLibrary::instance()
{
    static const CairoLibrary *const library = []() -> const CairoLibrary * {
        static CairoLibrary loaded;
        LoadedLibrary cairo(QStringLiteral("cairo"), 2);
#define KAZARU_CAIRO_RESOLVE(name) cairo.resolve(loaded.name, #name);
        KAZARU_CAIRO_FUNCTIONS(KAZARU_CAIRO_RESOLVE)
#undef KAZARU_CAIRO_RESOLVE
        return cairo.complete() ? &loaded : nullptr;
    }();
    return library;
}
