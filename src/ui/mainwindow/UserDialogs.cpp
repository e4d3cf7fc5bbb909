#include "ui/mainwindow/UserDialogs.h"

#include "core/card/PictureFile.h"
#include "ui/card/PictureScaleDialog.h"
#include "ui/print/CalibrationDialog.h"
#include "ui/print/NameListDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

const QString DesignFilter = u"熨斗紙データ (*.kzru)"_s;

} // namespace

QString UserDialogs::designToOpen(QWidget *parent, const QString &proposed)
{
    QFileDialog dialog(parent, u"熨斗紙データ読込"_s);
    dialog.setNameFilter(DesignFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString UserDialogs::designToSave(QWidget *parent)
{
    QFileDialog dialog(parent, u"熨斗紙データ保存"_s);
    dialog.setNameFilter(DesignFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(u"kzru"_s);
    // Saving asks before overwriting, and only about the design file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setSizeGripEnabled(true);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString UserDialogs::pictureToAdd(QWidget *parent)
{
    QFileDialog dialog(parent, u"画像イメージ読込"_s);
    dialog.setNameFilter(u"画像ファイル (*.bmp *.emf *.jpg)"_s);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *preview = new QLabel(&dialog);
    preview->setFixedSize(200, 200);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString &path) {
        const PictureFile::Result read = QFileInfo(path).isFile() ? PictureFile::read(path) : PictureFile::Result{};
        preview->setPixmap(read.image.isNull() ? QPixmap()
                                               : QPixmap::fromImage(read.image.scaled(preview->size(), Qt::KeepAspectRatio,
                                                                                      Qt::SmoothTransformation)));
    });
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void UserDialogs::work(PictureScaleDialog &dialog) { dialog.exec(); }

void UserDialogs::work(NameListDialog &dialog) { dialog.exec(); }

void UserDialogs::work(CalibrationDialog &dialog) { dialog.exec(); }
