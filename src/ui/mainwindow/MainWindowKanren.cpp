// The 関連付け command: designs open in Kazaru from the file manager.
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowPrivate.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/platform/linux/FileAssociation.h"

#include <QAction>

using namespace Qt::StringLiterals;

void MainWindow::connectKanren()
{
    connect(d->Kanren, &QAction::triggered, this, &MainWindow::registerFileType);
}

void MainWindow::registerFileType()
{
    const MessageRequest question{u"確認"_s,
                                  u"関連付けを行いますか？\r\n関連付けると保存データから直接起動できるようになります。"_s,
                                  QMessageBox::Information, QMessageBox::Yes | QMessageBox::No};
    if (MessageBoxes::show(this, question) != QMessageBox::Yes)
        return;
    QString error;
    if (!FileAssociation::RegisterAssociation(&error)) {
        // The menu keeps the item, so the user can try again once the cause is fixed.
        MessageBoxes::warning(this, u"関連付けできませんでした。\r\n%1"_s.arg(error));
        return;
    }
    d->Kanren->setVisible(false);
    d->N3->setVisible(false);
}
