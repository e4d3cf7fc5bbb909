#pragma once

#include <QComboBox>

// Font names to choose from: the installed families, and the "@" vertical variant of
// every family that writes Japanese.
class FontNameComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit FontNameComboBox(QWidget *parent = nullptr);

    QString FontName() const { return currentText(); }
    void setFontName(const QString &name);
};
