/*
 * Lists the given history entries, one to a row, and hands back the index of the chosen one. The
 * constructor builds the widgets, fills the rows and then sizes the columns. The button and a
 * double-click both end in bbtnUpdateClick(), which stores the index in FintIndex and accepts;
 * Cancel only rejects. The index is of use only together with the same list of entries the dialog
 * was given.
 */
#include "ui/docs/HistoryDialog.h"
#include "core/platform/UiFont.h"

#include "core/docs/History.h"
#include "ui/platform/MessageBoxes.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QFont listFont() { return UiFont::font(15); }

// A coloured strip whose height is fixed, so that the list between the two strips takes all the
// extra height when the dialog grows.
QWidget *band(QWidget *parent, int height, const QColor &colour)
{
    auto *widget = new QWidget(parent);
    widget->setFixedHeight(height);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    return widget;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QString &hint)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFixedSize(104, 36);
    b->setFont(listFont());
    WindowBase::setHint(b, hint);
    return b;
}

} // namespace

HistoryDialog::HistoryDialog(const QStringList &entries, QWidget *parent)
    : WindowBase(parent)
{
    setObjectName(u"FrmRireki"_s);
    setWindowTitle(u"履歴"_s);
    setPanelText(TextPanel, u"履歴"_s);

    QWidget *top = band(this, 46, QColor(255, 251, 240));
    auto *topRows = new QVBoxLayout(top);
    topRows->setContentsMargins(8, 4, 8, 4);
    topRows->addWidget(new QLabel(u"今まで起動した履歴データです。"_s, top));
    topRows->addWidget(new QLabel(u"ダブルクリックか選択ボタンクリックで呼び出すことが出来ます。"_s, top));

    lstvRireki = new QTreeWidget(this);
    lstvRireki->setObjectName(u"lstvRireki"_s);
    // The tree serves as a flat table: its rows have no children, so the expanding arrows and
    // their indent are switched off.
    lstvRireki->setRootIsDecorated(false);
    lstvRireki->setItemsExpandable(false);
    lstvRireki->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstvRireki->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstvRireki->setSelectionMode(QAbstractItemView::SingleSelection);
    lstvRireki->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstvRireki->header()->setSectionsClickable(false);
    // sizeColumns() sets every width; a stretching last section would override its share.
    lstvRireki->header()->setStretchLastSection(false);
    lstvRireki->setHeaderLabels({QString(), u"編集日時"_s, u"表書き"_s, u"名前"_s});
    lstvRireki->setFont(listFont());
    lstvRireki->setMinimumHeight(30);
    setHint(lstvRireki, u"履歴|履歴一覧です。"_s);
    // The list's width follows the dialog's layout, so its resize events are watched to keep the
    // columns in proportion.
    lstvRireki->installEventFilter(this);

    QWidget *bottom = band(this, 50, QColor(192, 220, 192));
    auto *buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(8, 7, 8, 7);
    buttons->addStretch();
    bbtnUpdate = button(bottom, u"bbtnUpdate"_s, u"選　択"_s, u"選択します。"_s);
    bbtnUpdate->setDefault(true);
    bbtnCancel = button(bottom, u"bbtnCancel"_s, u"キャンセル"_s, u"キャンセルします。"_s);
    buttons->addWidget(bbtnUpdate);
    buttons->addWidget(bbtnCancel);

    clientLayout()->addWidget(top);
    clientLayout()->addWidget(lstvRireki, 1);
    clientLayout()->addWidget(bottom);
    resize(504, 346);

    connect(bbtnUpdate, &QPushButton::clicked, this, &HistoryDialog::bbtnUpdateClick);
    // The press of a double-click has already selected the row, so the slot can read the selection
    // and needs none of the signal's arguments.
    connect(lstvRireki, &QTreeWidget::itemDoubleClicked, this, &HistoryDialog::bbtnUpdateClick);
    connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    fillRows(entries);
    sizeColumns();
}

// Rows are added in the order of the entries, so a row's index is also its path's position in the
// list. If the third of five entries cannot be read, rows 0 and 1 keep their indexes and filling
// stops there. This runs in the constructor, so the message appears before the dialog does.
void HistoryDialog::fillRows(const QStringList &entries)
{
    for (const QString &path : entries) {
        auto *row = new QTreeWidgetItem(lstvRireki, {u" "_s});
        QString error;
        const std::optional<History::Summary> summary = History::readSummary(path, &error);
        if (!summary) {
            // The rows so far stay, and each still opens its own entry.
            MessageBoxes::show(this, {u"Kazaru"_s, error, QMessageBox::Critical, QMessageBox::Ok});
            return;
        }
        row->setText(1, History::dateColumn(path));
        row->setText(2, summary->inscription);
        row->setText(3, summary->names);
    }
}

// Shares of the list's width in whole pixels: 500 gives 150, 150 and 190, together 490. The sum
// stays below the full width because the horizontal scroll bar is off and could not bring a cut
// column into view.
void HistoryDialog::sizeColumns()
{
    const int width = lstvRireki->width();
    lstvRireki->setColumnWidth(0, 0);
    lstvRireki->setColumnWidth(1, width * 30 / 100);
    lstvRireki->setColumnWidth(2, width * 30 / 100);
    lstvRireki->setColumnWidth(3, width * 38 / 100);
}

bool HistoryDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The widget already has its new width when this event arrives. The event is only observed and
    // goes on to the list.
    if (watched == lstvRireki && event->type() == QEvent::Resize)
        sizeColumns();
    return WindowBase::eventFilter(watched, event);
}

void HistoryDialog::bbtnUpdateClick()
{
    const QList<QTreeWidgetItem *> selected = lstvRireki->selectedItems();
    // With no row selected, as in an empty list, the dialog stays open.
    if (selected.isEmpty())
        return;
    FintIndex = lstvRireki->indexOfTopLevelItem(selected.first());
    accept();
}
