// kazaru_artwork OUTPUT_DIR: draws the mizuhiki pictures and the awabi symbols and writes
// them to OUTPUT_DIR/mizuhiki/*.jpg and OUTPUT_DIR/awabi/*.bmp. Run with the resources
// folder as OUTPUT_DIR to refresh the checked-in files.
#include "Artwork.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: kazaru_artwork OUTPUT_DIR\n";
        return 2;
    }
    QString error;
    if (!Artwork::writeAll(args.at(1), &error)) {
        err << error << '\n';
        return 1;
    }
    return 0;
}
