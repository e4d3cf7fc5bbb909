// The yardstick for Kazaru's start-up: an empty Qt window, shown maximised, that quits after
// its first paint, the way `kazaru --quit-after-paint` does.
#include "FirstPaintWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstPaintWindow window;
    window.showMaximized();
    return app.exec();
}
