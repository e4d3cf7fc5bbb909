#pragma once

#include "ui/platform/WindowBase.h"

#include <QStringList>

class QPushButton;
class QTreeWidget;

// The history dialog: one row per history entry, newest first, with its time, inscription
// and names. OK carries the chosen row's index.
class HistoryDialog : public WindowBase
{
    Q_OBJECT
public:
    // `entries`: the history list's design files, newest first.
    explicit HistoryDialog(const QStringList &entries, QWidget *parent = nullptr);

    int _Index() const { return FintIndex; }
    void bbtnUpdateClick();

    QTreeWidget *lstvRireki = nullptr;
    QPushButton *bbtnUpdate = nullptr;
    QPushButton *bbtnCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillRows(const QStringList &entries);
    void sizeColumns();

    int FintIndex = -1;
};
