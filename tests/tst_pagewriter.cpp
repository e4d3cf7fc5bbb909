// The PDF page writer against what a reader of the file gets: the text layer spells what was
// typed, a JPEG goes in byte for byte and once however often it is drawn, and the page looks
// as Qt's painter draws the same calls (the preview's renderer), pixel for pixel but for
// anti-aliasing.
#include "TestFiles.h"
#include "TinyMetafile.h"

#include "core/base/PrinterPage.h"
#include "core/card/PictureCache.h"
#include "core/docs/DesignLayout.h"
#include "core/print/PageCanvas.h"
#include "core/print/PdfPageWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A4 across, as noshi are mostly printed; tenths of a millimetre.
const QSizeF Sheet(2970, 2100);

QString output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString withoutSpaces(QString text)
{
    text.remove(QRegularExpression(u"\\s"_s));
    return text;
}

// A metafile that fills a rectangle in red: header, a solid brush, its selection, the
// rectangle, the end record.
QByteArray redRectangleMetafile()
{
    QByteArray emf = tinyMetafile(100);
    const QByteArray end = emf.right(20);
    emf.chop(20);
    const auto record = [&emf](std::initializer_list<quint32> words) {
        for (quint32 word : words) {
            char bytes[4];
            qToLittleEndian(word, bytes);
            emf.append(bytes, 4);
        }
    };
    record({39, 24, 1, 0, 0x000000FF, 0});  // EMR_CREATEBRUSHINDIRECT: solid red, handle 1
    record({37, 12, 1});                     // EMR_SELECTOBJECT
    record({43, 24, 10, 10, 90, 60});        // EMR_RECTANGLE
    emf.append(end);
    qToLittleEndian<quint32>(quint32(emf.size()), emf.data() + 48);  // bytes in all
    qToLittleEndian<quint32>(5, emf.data() + 52);                    // records
    return emf;
}

using Drawing = std::function<void(PageCanvas &)>;

} // namespace

class TstPageWriter : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    QString writePdf(const QString &name, const Drawing &draw)
    {
        QString error;
        const QString pdf = path(name);
        if (!PdfPageWriter::writePage(pdf, Sheet, QRectF(), QPoint(), draw, &error)) {
            qWarning("%s", qPrintable(error));
            return {};
        }
        return pdf;
    }

    // The same calls through Qt's painter, as the preview draws them, at `dpi`.
    static QImage paintedByQt(const Drawing &draw, int dpi)
    {
        QImage image((Sheet * dpi / 254).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PageCanvas::mapToSheet(painter, dpi, QRectF(), QPoint());
        PageCanvas canvas(painter);
        draw(canvas);
        return image;
    }

    QImage renderedPdf(const QString &pdf, int dpi)
    {
        const QString png = pdf + u"-page"_s;
        if (QProcess::execute(u"pdftoppm"_s, {u"-r"_s, QString::number(dpi), u"-png"_s, u"-singlefile"_s, pdf, png}) != 0)
            return {};
        return QImage(png + u".png"_s).convertToFormat(QImage::Format_RGB32);
    }

private Q_SLOTS:
    void initTestCase()
    {
        for (const QString &tool : {u"pdftotext"_s, u"pdfimages"_s, u"pdftoppm"_s})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP("poppler-utils is needed to read the written pages");
    }

    void textLayerSpellsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("bold");
        // Characters a font shares with the Kangxi radicals, one outside the basic plane,
        // the wave dash, Latin and digits.
        const QStringList texts{u"山田太郎"_s, u"日子一木"_s, u"御祝"_s, u"𠮷野家"_s, u"〜寿〜"_s, u"Kazaru 2026"_s};
        for (const QString &text : texts) {
            for (bool vertical : {false, true})
                QTest::addRow("%s %s", qPrintable(text), vertical ? "vertical" : "across") << text << vertical << false;
        }
        QTest::newRow("faked bold, across") << u"御祝"_s << false << true;
        QTest::newRow("faked bold, vertical") << u"内祝"_s << true << true;
    }
    void textLayerSpellsWhatWasTyped()
    {
        QFETCH(QString, text);
        QFETCH(bool, vertical);
        QFETCH(bool, bold);
        const QString pdf = writePdf(u"text.pdf"_s, [&](PageCanvas &canvas) {
            canvas.setFontName(vertical ? u"@IPAexMincho"_s : u"IPAexMincho"_s);
            canvas.setFontSize(48);
            canvas.setFontStyle(bold, false);
            if (vertical)
                canvas.TextRectTateL(1000, 200, 1900, text);
            else
                canvas.TextOutLT(200, 200, text);
        });
        QVERIFY(!pdf.isEmpty());
        // Once: the extra strokes of a faked bold spell nothing.
        QCOMPARE(withoutSpaces(output(u"pdftotext"_s, {u"-raw"_s, pdf, u"-"_s})), withoutSpaces(text));
    }

    // Several items read in the order they were drawn, each once.
    void textLayerKeepsItemsInOrder()
    {
        const QString pdf = writePdf(u"items.pdf"_s, [](PageCanvas &canvas) {
            canvas.setFontName(u"@IPAexMincho"_s);
            canvas.setFontSize(72);
            canvas.TextRectTateL(1400, 100, 1000, u"御祝"_s);
            canvas.setFontSize(36);
            canvas.TextRectTateR(1450, 1100, 2000, u"山田太郎"_s);
            canvas.setFontName(u"IPAexGothic"_s);
            canvas.setFontSize(12);
            canvas.TextOutRT(2800, 1950, u"株式会社 日本木工"_s);
        });
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(withoutSpaces(output(u"pdftotext"_s, {u"-raw"_s, pdf, u"-"_s})), u"御祝山田太郎株式会社日本木工"_s);
    }

    // A design's page: the 連名 right to left as they are read, each
    // name once, whatever the alignment; the inscription after them, as it is in front.
    void designReadsInOrder_data()
    {
        QTest::addColumn<QString>("alignment");
        QTest::newRow("top") << u"1"_s;
        QTest::newRow("spread") << u"2"_s;
        QTest::newRow("bottom") << u"3"_s;
    }
    void designReadsInOrder()
    {
        QFETCH(QString, alignment);
        const QStringList lines{u"KZRUDT"_s, u"OPTSOL"_s + alignment, u"GYOKAN5"_s, u"MIZCMB1"_s, u"TXTOMT御祝"_s,
                                u"NAMEMJ山田太郎"_s, u"NAMEMJ佐藤花子"_s, u"NAMEMJ鈴木一郎"_s,
                                u"FLDDATPaintBoxEL2,\"@ＭＳ 明朝\",20,0,420,480,1,0,0,\"\""_s,
                                u"FLDDATPaintBoxEL1,\"@ＭＳ 明朝\",72,0,60,510,1,0,0,\"御祝\""_s};
        PrinterPage a4;  // landscape at 600 dpi, 4 mm the printer cannot reach all round
        a4.dpiX = a4.dpiY = 600;
        a4.paperWidth = 7016;
        a4.paperHeight = 4961;
        a4.leftOffset = a4.topOffset = 94;
        a4.pageWidth = a4.paperWidth - 2 * 94;
        a4.pageHeight = a4.paperHeight - 2 * 94;
        QString error;
        const std::optional<PageContent> page = DesignLayout::compose(lines, a4, 96, &error);
        QVERIFY2(page, qPrintable(error));
        const QString pdf = writePdf(u"design.pdf"_s, [&page](PageCanvas &canvas) { page->draw(canvas); });
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(withoutSpaces(output(u"pdftotext"_s, {u"-raw"_s, pdf, u"-"_s})), u"山田太郎佐藤花子鈴木一郎御祝"_s);
    }

    // The mizuhiki picture drawn ten times: one image object, the source JPEG's own bytes.
    void jpegEmbeddedOnceAsItIs()
    {
        const QString source = PageCanvas::resourcePath(u"M_CR"_s);
        QVERIFY(!source.isEmpty());
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray sourceBytes = file.readAll();
        const QImage natural = QImage::fromData(sourceBytes);
        const int width = int(natural.width() * 254 / 300.0);  // about 300 dpi on paper
        const int height = int(natural.height() * 254 / 300.0);
        const QString pdf = writePdf(u"mizuhiki.pdf"_s, [&](PageCanvas &canvas) {
            for (int i = 0; i < 10; ++i)
                canvas.StretchRDrawPict(10 * i, 10 * i + width, 10 * i, 10 * i + height, true, u"M_CR"_s);
        });
        QVERIFY(!pdf.isEmpty());

        QStringList objects;
        for (const QString &line : output(u"pdfimages"_s, {u"-list"_s, pdf}).split(u'\n')) {
            const QStringList fields = line.simplified().split(u' ');
            if (fields.size() > 10 && fields.at(2) == u"image"_s) {
                QCOMPARE(fields.at(8), u"jpeg"_s);
                objects.append(fields.at(10));
            }
        }
        QCOMPARE(objects.size(), 10);
        objects.removeDuplicates();
        QCOMPARE(objects.size(), 1);

        QCOMPARE(QProcess::execute(u"pdfimages"_s, {u"-j"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, pdf, path(u"out"_s)}), 0);
        QFile extracted(path(u"out-000.jpg"_s));
        QVERIFY(extracted.open(QIODevice::ReadOnly));
        QCOMPARE(QCryptographicHash::hash(extracted.readAll(), QCryptographicHash::Md5).toHex(),
                 QCryptographicHash::hash(sourceBytes, QCryptographicHash::Md5).toHex());
    }

    // A page with every kind of thing the print path draws looks the same from the PDF as
    // from Qt's painter at 300 dpi: a pixel differs only where an edge is shaded differently
    // (it matches some pixel beside it in the other image), or where the fine cords of the
    // mizuhiki photo are resampled by another filter (about 0.1 % of the ink). The names
    // moved by 0.3 mm differ in five times as many pixels.
    void looksAsQtPaintsIt()
    {
        PictureCache::instance().clear();
        const QString metafile = path(u"rectangle.emf"_s);
        writeBytes(metafile, redRectangleMetafile());
        // A photo far finer than its 50 mm need at 600 dpi: scaled down and written again.
        QImage photo(2400, 1800, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(x * 255 / 2400, y * 255 / 1800, 128));
        const QString photoPath = path(u"photo.jpg"_s);
        QVERIFY(photo.save(photoPath, "JPEG", 90));
        const QString awabiPath = QStringLiteral(KAZARU_RESOURCES) + u"/awabi/awaL.bmp"_s;

        const Drawing draw = [&](PageCanvas &canvas) {
            canvas.StretchRDrawPict(0, 2970, 0, 800, true, u"M_CR"_s);
            canvas.setFontName(u"@IPAexMincho"_s);
            canvas.setFontSize(72);
            canvas.TextRectTateL(1400, 150, 1000, u"御祝"_s);
            canvas.setFontStyle(false, true);
            canvas.setFontSize(40);
            canvas.TextRectTateR(1420, 1100, 2050, u"山田太郎"_s);
            canvas.setFontStyle(true, false);
            canvas.setFontName(u"IPAexGothic"_s);
            canvas.setFontSize(20);
            canvas.setFontColor(QColor(0, 0, 160));
            canvas.TextOutLT(100, 1900, u"Kazaru 第3回 〜"_s);
            canvas.StretchDrawPict(2200, 2700, 1200, 1575, true, photoPath);
            canvas.StretchDrawPict(2400, 2559, 850, 1175, true, awabiPath);
            canvas.StretchDrawPict(200, 700, 1200, 1500, true, metafile);
        };
        const int dpi = 300;
        const QImage qt = paintedByQt(draw, dpi);
        const QString pdf = writePdf(u"page.pdf"_s, draw);
        QVERIFY(!pdf.isEmpty());
        const QImage written = renderedPdf(pdf, dpi);
        QVERIFY(!written.isNull());
        QVERIFY2(qAbs(written.width() - qt.width()) <= 1 && qAbs(written.height() - qt.height()) <= 1,
                 qPrintable(u"%1x%2 against %3x%4"_s.arg(written.width()).arg(written.height()).arg(qt.width())
                                .arg(qt.height())));

        const auto distance = [](QRgb a, QRgb b) {
            return qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
        };
        const int width = qMin(written.width(), qt.width());
        const int height = qMin(written.height(), qt.height());
        qint64 inked = 0;
        QList<QPoint> differing;
        for (int y = 1; y + 1 < height; ++y) {
            for (int x = 1; x + 1 < width; ++x) {
                const QRgb mine = written.pixel(x, y);
                if (mine != qRgb(255, 255, 255))
                    ++inked;
                int nearest = 255;
                for (int dy = -1; dy <= 1 && nearest > 64; ++dy)
                    for (int dx = -1; dx <= 1 && nearest > 64; ++dx)
                        nearest = qMin(nearest, distance(mine, qt.pixel(x + dx, y + dy)));
                if (nearest > 64)
                    differing.append(QPoint(x, y));
            }
        }
        QVERIFY(inked > 100000);  // the page is not blank
        if (differing.size() > inked / 500) {
            written.save(QDir::currentPath() + u"/pagewriter-pdf.png"_s);
            qt.save(QDir::currentPath() + u"/pagewriter-qt.png"_s);
        }
        QVERIFY2(differing.size() <= inked / 500,
                 qPrintable(u"%1 of %2 inked pixels differ, the first at %3,%4"_s.arg(differing.size()).arg(inked)
                                .arg(differing.value(0).x()).arg(differing.value(0).y())));
    }

    // Text set narrower to fit its room (平体 down a column, 長体 along a line) is narrower
    // along its run only, and the PDF sets it where Qt's painter does, to a tenth of a
    // millimetre.
    void condensedTextAsQtPaintsIt()
    {
        const auto drawAt = [](qreal condensed) {
            return [condensed](PageCanvas &canvas) {
                canvas.setFontName(u"@IPAexMincho"_s);
                canvas.setFontSize(48);
                canvas.setCondensed(condensed);
                canvas.TextRectTateL(1400, 100, 2000, u"長谷川美穂子様方"_s);
                canvas.setFontName(u"IPAexMincho"_s);
                canvas.TextOutLT(100, 1800, u"長体御礼"_s);
            };
        };
        const int dpi = 300;
        const auto inkOf = [](const QImage &image, const QRect &area) {
            QRect ink;
            for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
                for (int x = area.left(); x <= area.right() && x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 128)
                        ink |= QRect(x, y, 1, 1);
            return ink;
        };
        const QRect column(1400 * dpi / 254 - 10, 0, 400, 2000 * dpi / 254);
        const QRect line(0, 1700 * dpi / 254, 1400 * dpi / 254 - 20, 400);
        const QImage whole = paintedByQt(drawAt(1), dpi);
        const QImage qt = paintedByQt(drawAt(0.5), dpi);
        const QString pdf = writePdf(u"condensed.pdf"_s, drawAt(0.5));
        QVERIFY(!pdf.isEmpty());
        const QImage written = renderedPdf(pdf, dpi);
        for (const QRect &area : {column, line}) {
            const QRect full = inkOf(whole, area);
            const QRect narrow = inkOf(qt, area);
            const QRect fromPdf = inkOf(written, area);
            QVERIFY(!full.isEmpty() && !narrow.isEmpty());
            const bool down = area == column;
            const double ratio = down ? double(narrow.height()) / full.height() : double(narrow.width()) / full.width();
            QVERIFY2(qAbs(ratio - 0.5) < 0.03, qPrintable(u"set at %1 of its length"_s.arg(ratio)));
            QVERIFY2(qAbs((down ? narrow.width() : narrow.height()) - (down ? full.width() : full.height())) <= 1,
                     "as thick as before");
            const QMargins apart(qAbs(fromPdf.left() - narrow.left()), qAbs(fromPdf.top() - narrow.top()),
                                 qAbs(fromPdf.right() - narrow.right()), qAbs(fromPdf.bottom() - narrow.bottom()));
            QVERIFY2(apart.left() <= 1 && apart.top() <= 1 && apart.right() <= 1 && apart.bottom() <= 1,
                     qPrintable(u"the PDF's ink %1,%2 %3x%4, the painter's %5,%6 %7x%8"_s.arg(fromPdf.x())
                                    .arg(fromPdf.y()).arg(fromPdf.width()).arg(fromPdf.height()).arg(narrow.x())
                                    .arg(narrow.y()).arg(narrow.width()).arg(narrow.height())));
        }
    }

    // A file that cannot be made is said so, not reported as written.
    void unwritableFileIsAnError()
    {
        QString error;
        QVERIFY(!PdfPageWriter::writePage(path(u"no/such/folder/x.pdf"_s), Sheet, QRectF(), QPoint(), {}, &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(TstPageWriter)
#include "tst_pagewriter.moc"
