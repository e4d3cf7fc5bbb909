// Undo and redo: every change the user makes on the card or the panel is one edit of the
// design document, kept as a step; an undone or redone step shows on the card.
#include "mainwindow/TFrmMain.h"
#include "mainwindow/TFrmMainPrivate.h"

#include "card/TFraSetDisp.h"
#include "card/TImageEL.h"
#include "card/TPaintBoxEL.h"
#include "model/DesignDocument.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolButton>
#include <QUndoStack>

using namespace Qt::StringLiterals;

void TFrmMain::connectUndo()
{
    d->document = new DesignDocument(this);
    connect(d->document, &DesignDocument::stepShown, this, &TFrmMain::showStep);
    // The texts on the card are drawn from the design: what a change of it touched shows.
    connect(d->document, &DesignDocument::changed, this, [this] {
        const Design &now = d->document->design();
        for (TPaintBoxEL *text : textItems()) {
            if (!now.showsTextAlike(d->drawnDesign, text->objectName()))
                text->update();
        }
        d->drawnDesign = now;
    });
    QUndoStack *steps = &d->document->steps();

    d->actUndo = new QAction(u"元に戻す"_s, this);
    d->actUndo->setObjectName(u"actUndo"_s);
    d->actUndo->setShortcut(QKeySequence::Undo);
    d->actUndo->setEnabled(false);
    d->actRedo = new QAction(u"やり直し"_s, this);
    d->actRedo->setObjectName(u"actRedo"_s);
    d->actRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    d->actRedo->setEnabled(false);
    QMenu *editMenu = new QMenu(u"編集(&E)"_s, d->mnuMain);
    editMenu->setObjectName(u"Edit1"_s);
    editMenu->addAction(d->actUndo);
    editMenu->addAction(d->actRedo);
    d->mnuMain->insertMenu(d->Setting->menuAction(), editMenu);
    connect(d->actUndo, &QAction::triggered, steps, &QUndoStack::undo);
    connect(d->actRedo, &QAction::triggered, steps, &QUndoStack::redo);
    connect(steps, &QUndoStack::canUndoChanged, d->actUndo, &QAction::setEnabled);
    connect(steps, &QUndoStack::canRedoChanged, d->actRedo, &QAction::setEnabled);

    // After the command's own handler (connected earlier), whatever it changed is a step.
    const auto step = [this] { return [this] { recordStep(); }; };
    for (QAction *command : {d->actAddFld, d->actDelFld, d->mnuDelFld, d->actSetBring, d->popPar, d->actAddAwbS,
                             d->actAddAwbM, d->accAddAwbL, d->actAddPic})
        connect(command, &QAction::triggered, this, step());
    for (QToolButton *button :
         {d->ssbFldCenter, d->ssbAllFont, d->spbOfsetUp, d->spbOfsetDown, d->spbOfsetLeft, d->spbOfsetRight})
        connect(button, &QToolButton::clicked, this, step());
    for (QRadioButton *kind : {d->rbOmoteSyu1, d->rbOmoteSyu2, d->rbOmoteSyu3})
        connect(kind, &QRadioButton::clicked, this, step());
    connect(d->cmbMizuhiki, &QComboBox::activated, this, step());
}

void TFrmMain::recordStep(DesignStep::Kind kind, const QString &key)
{
    if (d->filling() || !d->document)
        return;
    d->document->edit(currentDesign(), kind, key);
}

Design TFrmMain::committedDesign()
{
    recordStep();
    // While the program fills the card nothing is committed: the card as it is.
    return d->filling() ? currentDesign() : d->document->design();
}

void TFrmMain::startStepsAfresh()
{
    d->cmbYouto->setCurrentIndex(0);  // a new or opened design is for no occasion yet
    if (d->document)
        d->document->reset(currentDesign());
}

void TFrmMain::showStep(const Design &before, const Design &after)
{
    const QString selected = d->FActObj ? d->FActObj->objectName() : QString();
    const TFrmMainPrivate::ProgramFill fill(*d);
    // One repaint at the end, not one per item shown or selected.
    UpdateLock freeze(this);
    showDesignChange(&before, after);
    // The item that was selected stays selected when it is still there (the panel is filled
    // by the program: nothing of it is applied back).
    QWidget *item = itemWidget(selected);
    if (auto *picture = qobject_cast<TImageEL *>(item)) {
        DeselectItem();
        d->FActObj = picture;
        d->pnlFld->setEnabled(false);
    } else {
        auto *text = qobject_cast<TPaintBoxEL *>(item);
        selectTextItem(text ? text : d->PaintBoxEL1);
    }
}
