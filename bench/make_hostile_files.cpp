// Writes the hostile designs that bench/hostile_files.sh hands to `kazaru --export-pdf`, and
// an ordinary one to compare them with. Each design sits beside its .kzrp, as saving leaves
// it. FIFOs are made by the script (mkfifo), not here.
//
//   bench_make_hostile_files FOLDER RESOURCES
#include "SheetSettings.h"
#include "TinyMetafile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QString folder;

bool writeBytes(const QString &name, const QByteArray &bytes)
{
    QFile file(folder + u'/' + name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A design in the file format: UTF-8 with a byte-order mark, CR LF lines.
bool writeDesign(const QString &name, const QStringList &lines)
{
    return writeBytes(name, "\xEF\xBB\xBF" + lines.join(u"\r\n"_s).toUtf8() + "\r\n");
}

// The printer settings beside a design: a sheet of any size on the built-in PDF printer, or
// on a printer of the print server.
bool writeSheet(const QString &designName, int widthMicrons, int heightMicrons,
                const QString &printer = CurrentPrinter::builtInPdfPrinterName())
{
    QString path = folder + u'/' + designName;
    path.chop(QStringLiteral("kzru").size());
    return PrinterSettingsFile::write(path + u"kzrp"_s, sheetSettings(widthMicrons, heightMicrons, printer));
}

QString picture(int index, const QString &path)
{
    return u"IMGDATImageEL%1,%2,900,60,60,\"%3\""_s.arg(index).arg(100 * index).arg(path);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER RESOURCES\n", argv[0]);
        return 2;
    }
    folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString resources = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    const int a4Width = 210'000, a4Height = 297'000;
    const QStringList head{u"KZRUDT"_s, u"OPTOMT1"_s, u"OPTSOL1"_s, u"GYOKAN5"_s, u"MIZCMB1"_s,
                           u"OFFSLR0"_s, u"OFFSUD0"_s, u"TXTOMT御祝"_s, u"NAMEMJ山田太郎"_s};
    bool ok = true;

    // The yardstick: the mizuhiki, the inscription, a name and a picture.
    ok &= writeDesign(u"ordinary.kzru"_s, head + QStringList{picture(1, resources + u"/awabi/awaM.bmp"_s)});
    ok &= writeSheet(u"ordinary.kzru"_s, a4Width, a4Height);

    // For a stopped print server: the PDF queue of scripts/cups-test-server.sh.
    ok &= writeDesign(u"stuck-server.kzru"_s, head);
    ok &= writeSheet(u"stuck-server.kzru"_s, a4Width, a4Height, u"KazaruPDF"_s);

    // Sheets no printer takes.
    ok &= writeDesign(u"huge-sheet.kzru"_s, head);
    ok &= writeSheet(u"huge-sheet.kzru"_s, 10'000'000, 10'000'000);
    ok &= writeDesign(u"tiny-sheet.kzru"_s, head);
    ok &= writeSheet(u"tiny-sheet.kzru"_s, 1, 1);

    // Its .kzrp is a FIFO with no writer (the script makes it).
    ok &= writeDesign(u"fifo-sheet.kzru"_s, head);

    // A picture that is a FIFO named .jpg (the script makes it).
    ok &= writeDesign(u"fifo-picture.kzru"_s, head + QStringList{picture(1, folder + u"/fifo.jpg"_s)});
    ok &= writeSheet(u"fifo-picture.kzru"_s, a4Width, a4Height);

    // Ten 108-byte metafiles, each declaring 12000 pixels square.
    QStringList metafiles = head;
    for (int i = 1; i <= 10; ++i) {
        const QString name = u"huge%1.emf"_s.arg(i);
        ok &= writeBytes(name, tinyMetafile(12000 + i));
        metafiles << picture(i, folder + u'/' + name);
    }
    ok &= writeDesign(u"metafiles.kzru"_s, metafiles);
    ok &= writeSheet(u"metafiles.kzru"_s, a4Width, a4Height);

    // A phone photo of 8000 × 6000 pixels.
    QImage photo(8000, 6000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            row[x] = qRgb(x * 255 / photo.width(), y * 255 / photo.height(), (x ^ y) & 0xFF);
    }
    ok &= photo.save(folder + u"/IMG_0001.JPG"_s, "JPG", 85);
    photo = QImage();
    ok &= writeDesign(u"phone-photo.kzru"_s, head + QStringList{picture(1, folder + u"/IMG_0001.JPG"_s)});
    ok &= writeSheet(u"phone-photo.kzru"_s, a4Width, a4Height);

    // 100,000 name lines.
    QStringList names = head;
    names.reserve(names.size() + 100'000);
    for (int i = 0; i < 100'000; ++i)
        names << u"NAMEMJ山田太郎%1"_s.arg(i);
    ok &= writeDesign(u"many-names.kzru"_s, names);
    ok &= writeSheet(u"many-names.kzru"_s, a4Width, a4Height);

    if (!ok)
        std::fprintf(stderr, "could not write the files into %s\n", argv[1]);
    return ok ? 0 : 1;
}
