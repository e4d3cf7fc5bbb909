#pragma once

#include <QDoubleSpinBox>

#include <cmath>

// A number field with one decimal and limits; "." is the decimal separator whatever the
// locale, as the settings file writes it.
class NumberEdit : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit NumberEdit(QWidget *parent = nullptr);

    double Value() const { return value(); }
    // The value in whole tenths. One decimal is not exact in binary (2.3 × 10 is 22.999…),
    // so it is rounded, not cut.
    int tenths() const { return int(std::lround(value() * 10)); }
    void setTenths(int tenths) { setValue(tenths / 10.0); }
    void setReadOnlyField(bool readOnly);
};
