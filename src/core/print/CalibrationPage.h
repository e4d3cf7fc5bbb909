#pragma once

#include <QSize>
#include <QString>

class PageCanvas;

// The page printed to calibrate a printer: Calibration's crosses at their places, each with
// its label and where it should be, millimetre rulers along the top and the left, and what
// to do with it. Drawn through the page canvas, so the preview, a PDF and the paper agree.
class CalibrationPage
{
public:
    static constexpr int RulerInsetTenths = 100;  // each ruler 10 mm in from its edge
    static constexpr int CrossArmTenths = 100;    // 10 mm each way from the centre
    static constexpr double LineWidthTenths = 1.0;

    CalibrationPage(QSize paperTenths, QString printerName, QString paperName);

    void draw(PageCanvas &canvas) const;

private:
    void drawRulers(PageCanvas &canvas) const;
    void drawCrosses(PageCanvas &canvas) const;
    void drawInstructions(PageCanvas &canvas) const;

    QSize m_paper;
    QString m_printerName;
    QString m_paperName;
};
