// The yardstick for Kazaru's start-up: an empty Qt window, shown maximised, that quits after
// its first paint, the way `kazaru --quit-after-paint` does.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstPaintWindow window;
    window.showMaximized();
    return app.exec();
}
