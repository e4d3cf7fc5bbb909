#include "ui/print/PrintPreviewWindow.h"

#include "ui/platform/PrinterIcon.h"
#include "ui/print/PrintPreview.h"
#include "ui/print/CurrentPrinter.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PrintPreviewWindow::PrintPreviewWindow(PrintPreview &engine, QWidget *parent)
    : QDialog(parent)
    , m_engine(engine)
{
    setObjectName(u"TplPrevForm"_s);
    setWindowTitle(engine.Title);
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(bar);

    showPreview();

    auto add = [&](const QString &name, const QString &caption, const QIcon &icon, auto slot) {
        QAction *action = bar->addAction(icon, caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        m_buttons.append(action);
    };
    add(u"btnPrint"_s, u"印刷"_s, printerIcon(), [this] {
        if (m_engine.printFromPreview(this))
            accept();
    });
    add(u"btnZoomDown"_s, u"縮小"_s, style()->standardIcon(QStyle::SP_ArrowDown), [this] { m_preview->zoomOut(); });
    add(u"btnZoomUp"_s, u"拡大"_s, style()->standardIcon(QStyle::SP_ArrowUp), [this] { m_preview->zoomIn(); });
    add(u"btnPageWhole"_s, u"ページ全体"_s, style()->standardIcon(QStyle::SP_TitleBarNormalButton),
        [this] { m_preview->fitInView(); });
    add(u"btnPageWidth"_s, u"ページ幅"_s, style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton),
        [this] { m_preview->fitToWidth(); });
    add(u"btnClose"_s, u"閉じる"_s, style()->standardIcon(QStyle::SP_DialogCloseButton), [this] { reject(); });
    if (engine.OnChooseSheet) {
        bar->addSeparator();
        m_sheetButton = bar->addAction(u"複数面付け"_s);
        m_sheetButton->setObjectName(u"btnSheet"_s);
        m_sheetButton->setCheckable(true);
        m_sheetButton->setChecked(engine.OnSheet);
        m_sheetButton->setToolTip(u"小さな熨斗を1枚の用紙に並べて印刷し、切り離して使います。"_s);
        connect(m_sheetButton, &QAction::toggled, this, [this](bool on) {
            m_engine.OnChooseSheet(on);
            showPreview();
        });
    }

    // The work area of the desktop, the whole page first.
    if (QScreen *screen = parent ? parent->screen() : nullptr)
        setGeometry(screen->availableGeometry());
    m_preview->fitInView();
}

void PrintPreviewWindow::showPreview()
{
    // A preview draws on one printer for good: another sheet needs another preview.
    auto *preview = new QPrintPreviewWidget(m_engine.previewPrinter(), this);
    preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    connect(preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) {
        m_engine.previewPage(*printer);
    });
    if (m_preview) {
        layout()->replaceWidget(m_preview, preview);
        delete m_preview;
        preview->fitInView();
    } else {
        static_cast<QVBoxLayout *>(layout())->addWidget(preview, 1);
    }
    m_preview = preview;
}
