#pragma once

#include <QDoubleSpinBox>

// A number field with one decimal and limits; "." is the decimal separator whatever the
// locale, as the settings file writes it.
class TNumberEdit : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit TNumberEdit(QWidget *parent = nullptr);

    double Value() const { return value(); }
    void setReadOnlyField(bool readOnly);
};
