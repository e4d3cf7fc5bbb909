#pragma once

#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/UserDialogs.h"

#include <functional>
#include <memory>

// The person at the keyboard, as a test plays them: each answer a test sets is given
// instead of showing the dialog; the others show as they would.
struct ScriptedDialogs : UserDialogs {
    std::function<QString(QWidget *parent, const QString &proposed)> designToOpenAnswer;
    std::function<QString(QWidget *parent)> designToSaveAnswer;
    std::function<QString(QWidget *parent)> pictureToAddAnswer;
    std::function<void(PictureScaleDialog &)> scaleDialog;
    std::function<void(NameListDialog &)> nameListDialog;
    std::function<void(CalibrationDialog &)> calibrationDialog;

    QString designToOpen(QWidget *parent, const QString &proposed) override
    {
        return designToOpenAnswer ? designToOpenAnswer(parent, proposed) : UserDialogs::designToOpen(parent, proposed);
    }
    QString designToSave(QWidget *parent) override
    {
        return designToSaveAnswer ? designToSaveAnswer(parent) : UserDialogs::designToSave(parent);
    }
    QString pictureToAdd(QWidget *parent) override
    {
        return pictureToAddAnswer ? pictureToAddAnswer(parent) : UserDialogs::pictureToAdd(parent);
    }
    void work(PictureScaleDialog &dialog) override { scaleDialog ? scaleDialog(dialog) : UserDialogs::work(dialog); }
    void work(NameListDialog &dialog) override { nameListDialog ? nameListDialog(dialog) : UserDialogs::work(dialog); }
    void work(CalibrationDialog &dialog) override
    {
        calibrationDialog ? calibrationDialog(dialog) : UserDialogs::work(dialog);
    }
};

// The window's scripted person, put in on first use.
inline ScriptedDialogs &scriptedDialogs(MainWindow &window)
{
    if (auto *scripted = dynamic_cast<ScriptedDialogs *>(&window.userDialogs()))
        return *scripted;
    auto made = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs &scripted = *made;
    window.setUserDialogs(std::move(made));
    return scripted;
}
