#include "ui/platform/NumberEdit.h"

NumberEdit::NumberEdit(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    setLocale(QLocale::c());
    setDecimals(1);
    setSingleStep(0.1);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setRange(-1e6, 1e6);
}

void NumberEdit::setReadOnlyField(bool readOnly)
{
    setReadOnly(readOnly);
    setButtonSymbols(readOnly ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows);
}
