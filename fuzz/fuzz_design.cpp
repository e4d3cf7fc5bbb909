// The design file: decoding, the item records, and the page composed from it. Records read
// back as they were written, the file's lines survive a write and a read, and so does the
// design read from them.
#include "FuzzQt.h"

#include "core/docs/DesignFile.h"
#include "core/docs/DesignLayout.h"
#include "core/model/Design.h"
#include "core/base/PrinterPage.h"
#include "core/settings/Cp932.h"
#include "core/settings/TextFile.h"

KAZARU_FUZZ_WITH_QT

namespace {

// A4 landscape on a 1200-dpi printer with 5-mm margins.
PrinterPage a4Landscape()
{
    PrinterPage page;
    page.dpiX = page.dpiY = 1200;
    page.paperWidth = 14031;
    page.paperHeight = 9921;
    page.leftOffset = page.topOffset = 236;
    page.pageWidth = 14031 - 2 * 236;
    page.pageHeight = 9921 - 2 * 236;
    return page;
}

template <typename Parse, typename Write>
void roundTrip(const QString &value, Parse parse, Write write)
{
    const auto record = parse(value, nullptr);
    // The writer writes names bare: only names the reader takes for items come back alike
    // (the window refuses any other before the record is used).
    if (!record || !DesignFile::isValidItemName(record->name))
        return;
    const QString once = write(*record);
    const auto again = parse(once, nullptr);
    if (!again || write(*again) != once)
        FuzzQt::broken();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (qint64(size) > DesignFile::MaxFileBytes)
        return 0;
    const QStringList lines = TextFile::splitLines(Cp932::decodeText(FuzzQt::bytesOf(data, size)));
    for (const QString &line : lines) {
        if (line.size() > DesignFile::MaxLineChars)
            return 0;  // the reader refuses the whole file
    }
    for (const QString &line : lines) {
        const QString tag = line.left(DesignFile::TagLength);
        const QString value = line.mid(DesignFile::TagLength);
        if (tag == QStringLiteral("FLDDAT"))
            roundTrip(value, DesignFile::parseTextRecord, DesignFile::textRecordValue);
        else if (tag == QStringLiteral("IMGDAT"))
            roundTrip(value, DesignFile::parsePictureRecord, DesignFile::pictureRecordValue);
    }
    // Written as the writer writes it and read back, then again: the same lines the second
    // time (the first may settle characters such as £ or 〜 into their code-page-932 forms,
    // as Windows does).
    const auto writtenAndRead = [](const QStringList &text) {
        return TextFile::splitLines(Cp932::decodeText(Cp932::encodeForFile(TextFile::joinLines(text))));
    };
    const QStringList settled = writtenAndRead(lines);
    if (writtenAndRead(settled) != settled)
        FuzzQt::broken();
    // The design read from the lines, written and read again: the same design.
    QString error;
    const Design design = DesignFile::readDesign(lines, Design(), &error);
    if (error.isEmpty()) {
        QString again;
        if (DesignFile::readDesign(DesignFile::designLines(design), Design(), &again) != design || !again.isEmpty())
            FuzzQt::broken();
        DesignLayout::compose(design, a4Landscape(), 96);
    }
    return 0;
}
