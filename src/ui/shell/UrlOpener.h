#pragma once

#include <QUrl>
#include <functional>

// Hands a URL to the desktop: a local file to the user's browser, a "mailto:" link to the
// user's mail program. Tests install a handler that records the URL instead.
namespace UrlOpener {

// False when the desktop could not open it.
bool open(const QUrl &url);

using Handler = std::function<bool(const QUrl &)>;
void setHandler(Handler handler);  // an empty handler brings the desktop back

} // namespace UrlOpener
