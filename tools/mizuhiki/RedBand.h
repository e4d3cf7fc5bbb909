#pragma once

#include <QPointF>

class QPainter;

// 赤棒: the plain red band printed instead of tied cords: a band of fine vertical red
// hatching between two solid rules, running across the whole sheet.
class RedBand
{
public:
    static void paint(QPainter &painter, QPointF centre, qreal left, qreal right, qreal height);
};
