#pragma once

#include "platform/TFrmOBase.h"

class TNumberEdit;

// Asks for the scale of a picture item, in per cent of the picture's natural size.
class TFrmSetPar : public TFrmOBase
{
    Q_OBJECT
public:
    explicit TFrmSetPar(QWidget *parent = nullptr);

    int _Par = 100;
    bool _SetFlg = false;

    TNumberEdit *nedtPar = nullptr;
    void bbtnUpdateClick();
};
