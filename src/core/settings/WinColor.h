#pragma once

#include <QColor>

// Colours as the Windows program stores them: 0x00BBGGRR, red in the lowest byte. The
// top byte (Windows' system-colour flags) is ignored.
inline QColor colorFromWin(quint32 win)
{
    return QColor(int(win & 0xFF), int((win >> 8) & 0xFF), int((win >> 16) & 0xFF));
}

inline quint32 winFromColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}
