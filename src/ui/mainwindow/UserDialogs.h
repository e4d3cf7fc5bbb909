#pragma once

#include <QString>

class CalibrationDialog;
class NameListDialog;
class PictureScaleDialog;
class QWidget;

// Where the main window hands over to the person at the keyboard: the file choices and the
// dialogs it works modally. The window asks only through this; tests put in a subclass
// that answers for the person. An empty file name is Cancel.
class UserDialogs
{
public:
    virtual ~UserDialogs() = default;

    virtual QString designToOpen(QWidget *parent, const QString &proposed);
    virtual QString designToSave(QWidget *parent);
    // The picture open dialog, with a preview of the picture under the cursor.
    virtual QString pictureToAdd(QWidget *parent);
    // Each dialog is set up by the window and read back after it closes.
    virtual void work(PictureScaleDialog &dialog);
    virtual void work(NameListDialog &dialog);
    virtual void work(CalibrationDialog &dialog);
};
