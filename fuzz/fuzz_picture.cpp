// Pictures as the card and the page read them: BMP, JPEG and EMF, chosen by the first byte.
// Whatever a file declares, what is decoded stays within the bounds.
#include "FuzzQt.h"

#include "core/card/EmfPicture.h"
#include "core/card/PictureFile.h"

#include <QFile>

KAZARU_FUZZ_WITH_QT

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const char *const suffixes[] = {"bmp", "jpg", "emf"};
    const QString path = FuzzQt::folder() + QStringLiteral("picture.") + QLatin1String(suffixes[data[0] % 3]);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(FuzzQt::bytesOf(data + 1, size - 1));
    }
    const PictureFile::Result read = PictureFile::read(path);
    const int side = data[0] % 3 == 2 ? PictureFile::MaximumMetafileSide : PictureFile::MaximumSide;
    if (read.error.isEmpty() && (read.image.width() > side || read.image.height() > side))
        FuzzQt::broken();
    return 0;
}
