// A window module of another build: its stamp is not the executable's, and its entries must
// never be called.
#include <QtGlobal>

#include <cstdlib>

extern "C" Q_DECL_EXPORT const char *kazaruBuildStamp() { return "0.0.0+another-build"; }
extern "C" Q_DECL_EXPORT int kazaruRunWindow(int, char **, const void *) { std::abort(); }
extern "C" Q_DECL_EXPORT int kazaruRunPrinterJob(const void *) { std::abort(); }
