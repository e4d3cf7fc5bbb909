#pragma once

#include "ui/platform/WindowBase.h"

class NumberEdit;

// Asks for the scale of a picture item, in per cent of the picture's natural size.
class PictureScaleDialog : public WindowBase
{
    Q_OBJECT
public:
    explicit PictureScaleDialog(QWidget *parent = nullptr);

    int _Par = 100;
    bool _SetFlg = false;

    NumberEdit *nedtPar = nullptr;
    void bbtnUpdateClick();
};
