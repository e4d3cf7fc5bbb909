// A second yardstick for the start-up: the bare window with a hundred plain Qt controls
// (labels, buttons, one-line lists) in Japanese, in the windows' own font, and nothing
// else. Any window showing that much Japanese text pays at least this: Qt's font
// database, a font engine for each script and size, the glyphs of every label, the
// controls' size hints. bench/startup.sh sets Kazaru's start against it as well.
#include "FirstPaintWindow.h"
#include "core/platform/FontAliases.h"
#include "core/platform/UiFont.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

constexpr int Controls = 100;
constexpr int Columns = 5;

} // namespace

int main(int argc, char *argv[])
{
    installFontAliases();
    QApplication app(argc, argv);
    FirstPaintWindow window;
    window.setFont(UiFont::font(12));
    auto *grid = new QGridLayout(&window);
    const QStringList words{u"表書き"_s, u"名入れ"_s, u"水引"_s, u"のし紙"_s,
                            u"印刷プレビュー"_s, u"フォント"_s, u"文字サイズ"_s, u"縦書き"_s};
    for (int i = 0; i < Controls; ++i) {
        const QString text = words.at(i % words.size()) + QString::number(i);
        QWidget *control = nullptr;
        switch (i % 3) {
        case 0:
            control = new QLabel(text);
            break;
        case 1:
            control = new QPushButton(text);
            break;
        default:
            auto *list = new QComboBox;
            list->addItem(text);
            control = list;
        }
        grid->addWidget(control, i / Columns, i % Columns);
    }
    window.showMaximized();
    return app.exec();
}
