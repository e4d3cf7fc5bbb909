// Undo and redo: every change the user makes to the design is one step, kept as the
// design before and after it.
#include "mainwindow/TFrmMain.h"

#include "card/TFraSetDisp.h"
#include "card/TImageEL.h"
#include "card/TPaintBoxEL.h"
#include "model/DesignStep.h"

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
    FSteps = new QUndoStack(this);
    FStepBaseline = std::make_unique<Design>();

    actUndo = new QAction(u"元に戻す"_s, this);
    actUndo->setObjectName(u"actUndo"_s);
    actUndo->setShortcut(QKeySequence::Undo);
    actUndo->setEnabled(false);
    actRedo = new QAction(u"やり直し"_s, this);
    actRedo->setObjectName(u"actRedo"_s);
    actRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    actRedo->setEnabled(false);
    QMenu *editMenu = new QMenu(u"編集(&E)"_s, mnuMain);
    editMenu->setObjectName(u"Edit1"_s);
    editMenu->addAction(actUndo);
    editMenu->addAction(actRedo);
    mnuMain->insertMenu(Setting->menuAction(), editMenu);
    connect(actUndo, &QAction::triggered, FSteps, &QUndoStack::undo);
    connect(actRedo, &QAction::triggered, FSteps, &QUndoStack::redo);
    connect(FSteps, &QUndoStack::canUndoChanged, actUndo, &QAction::setEnabled);
    connect(FSteps, &QUndoStack::canRedoChanged, actRedo, &QAction::setEnabled);

    // After the command's own handler (connected earlier), whatever it changed is a step.
    const auto step = [this] { return [this] { recordStep(); }; };
    for (QAction *command : {actAddFld, actDelFld, mnuDelFld, actSetBring, popPar, actAddAwbS, actAddAwbM, accAddAwbL,
                             actAddPic})
        connect(command, &QAction::triggered, this, step());
    for (QToolButton *button : {ssbFldCenter, ssbAllFont, spbOfsetUp, spbOfsetDown, spbOfsetLeft, spbOfsetRight})
        connect(button, &QToolButton::clicked, this, step());
    for (QRadioButton *kind : {rbOmoteSyu1, rbOmoteSyu2, rbOmoteSyu3})
        connect(kind, &QRadioButton::clicked, this, step());
    connect(cmbMizuhiki, &QComboBox::activated, this, step());
}

void TFrmMain::recordStep(DesignStep::Kind kind, const QString &key)
{
    if (FblnCancel || FShowingStep || !FSteps)
        return;
    const Design now = currentDesign();
    if (now == *FStepBaseline)
        return;
    FSteps->push(new DesignStep(*FStepBaseline, now, kind, key,
                                [this](const Design &design) { showStep(design); }));
    *FStepBaseline = now;
}

void TFrmMain::startStepsAfresh()
{
    if (!FSteps)
        return;
    FSteps->clear();
    *FStepBaseline = currentDesign();
}

void TFrmMain::showStep(const Design &design)
{
    const QString selected = FActObj ? FActObj->objectName() : QString();
    FShowingStep = true;
    FblnCancel = true;
    // One repaint at the end, not one per item shown or selected.
    UpdateLock freeze(this);
    showDesignChange(FStepBaseline.get(), design);
    *FStepBaseline = design;
    // The item that was selected stays selected when it is still there (the panel is filled
    // by the program: nothing of it is applied back).
    QWidget *item = itemWidget(selected);
    if (auto *picture = qobject_cast<TImageEL *>(item)) {
        DeselectItem();
        FActObj = picture;
        pnlFld->setEnabled(false);
    } else {
        auto *text = qobject_cast<TPaintBoxEL *>(item);
        selectTextItem(text ? text : PaintBoxEL1);
    }
    FblnCancel = false;
    FShowingStep = false;
}
