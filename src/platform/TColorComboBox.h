#pragma once

#include <QColor>
#include <QComboBox>

// A drop-down list of named colours, each with its swatch.
class TColorComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TColorComboBox(QWidget *parent = nullptr);

    void addColor(const QString &name, const QColor &color);
    QColor selectedColor() const;
    // Selects the entry of that colour; a colour not in the list is added as a custom entry.
    void setSelectedColor(const QColor &color);
    // What a custom entry is called: the basic colour's name, or "その他の色".
    static QString readableName(const QColor &color);
};
