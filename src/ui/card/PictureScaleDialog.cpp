/*
 * Builds a small dialog of fixed size around one whole-number field and hands the answer back
 * through two public members. OK stores the percentage in _Par and raises _SetFlg before
 * accepting; Cancel rejects and leaves both as they were. The field starts at 100 whatever _Par
 * holds.
 */
#include "ui/card/PictureScaleDialog.h"

#include "ui/platform/NumberEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PictureScaleDialog::PictureScaleDialog(QWidget *parent)
    : WindowBase(parent)
{
    setObjectName(u"FrmSetPar"_s);
    setWindowTitle(u"拡大率設定"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setPanelText(TextPanel, u"拡大率指定"_s);

    auto *body = new QWidget(this);
    // A plain child widget lets its parent's background show; it must fill itself for the cream
    // colour to appear.
    body->setAutoFillBackground(true);
    QPalette cream = body->palette();
    cream.setColor(QPalette::Window, QColor(255, 251, 240));
    body->setPalette(cream);
    auto *column = new QVBoxLayout(body);

    auto *title = new QLabel(u"拡大率設定"_s, body);
    title->setAutoFillBackground(true);
    QPalette navy = title->palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    navy.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(navy);
    title->setAlignment(Qt::AlignCenter);
    title->setMinimumHeight(24);
    column->addWidget(title);
    column->addWidget(new QLabel(u"画像の拡大率を指定してください。"_s, body));

    auto *row = new QHBoxLayout;
    nedtPar = new NumberEdit(body);
    nedtPar->setObjectName(u"nedtPar"_s);
    nedtPar->setDecimals(0);
    nedtPar->setSingleStep(1);
    // The lower limit of 1 keeps a scale of zero out of the result.
    nedtPar->setRange(1, 999);
    nedtPar->setValue(100);
    row->addWidget(nedtPar);
    row->addWidget(new QLabel(u"％"_s, body));
    row->addStretch();
    column->addLayout(row);

    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(u"　OK"_s, body);
    ok->setObjectName(u"bbtnUpdate"_s);
    ok->setDefault(true);
    setHint(ok, u"更新します。"_s);
    auto *cancel = new QPushButton(u"キャンセル"_s, body);
    cancel->setObjectName(u"bbtnCancel"_s);
    setHint(cancel, u"キャンセルします。"_s);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &PictureScaleDialog::bbtnUpdateClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    clientLayout()->addWidget(body);
    // Measured last, when the layouts hold all their widgets. Only the width has a minimum: a hint
    // of 240 by 150 becomes 300 by 150.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

void PictureScaleDialog::bbtnUpdateClick()
{
    _Par = int(nedtPar->value());
    _SetFlg = true;
    accept();
}
