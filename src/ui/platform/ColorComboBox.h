#pragma once

#include <QColor>
#include <QComboBox>

// A drop-down list of named colours, each with its swatch.
class ColorComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ColorComboBox(QWidget *parent = nullptr);

    void addColor(const QString &name, const QColor &color);
    QColor selectedColor() const;
    // Selects the entry of that colour; a colour not in the list is added as a custom entry.
    void setSelectedColor(const QColor &color);
    // What a custom entry is called: the basic colour's name, or "指定色".
    static QString readableName(const QColor &color);
    static QString customName();

    // Always room for a custom entry's name: it may come after the box was laid out.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

private:
    QSize withRoomForCustomName(QSize size) const;
};
