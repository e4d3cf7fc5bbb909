#include "ui/shell/UrlOpener.h"

#include <QDesktopServices>

namespace UrlOpener {

static Handler &handler()
{
    static Handler instance;
    return instance;
}

void setHandler(Handler h) { handler() = std::move(h); }

bool open(const QUrl &url)
{
    if (handler())
        return handler()(url);
    return QDesktopServices::openUrl(url);
}

} // namespace UrlOpener
