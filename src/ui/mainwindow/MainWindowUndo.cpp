// Undo and redo: every change the user makes on the card or the panel is one edit of the
// design document, kept as a step; an undone or redone step shows on the card.
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowPrivate.h"

#include "ui/card/CardPageLayer.h"
#include "ui/card/CardFrame.h"
#include "ui/card/PictureItemFrame.h"
#include "ui/card/TextItemFrame.h"
#include "core/docs/DesignLayout.h"
#include "core/model/DesignDocument.h"
#include "ui/print/CurrentPrinter.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolButton>
#include <QUndoStack>

using namespace Qt::StringLiterals;

void MainWindow::connectUndo()
{
    connect(d->document, &DesignDocument::stepShown, this, &MainWindow::showStep);
    // Whoever edited the design, the card and the panel show it.
    connect(d->document, &DesignDocument::edited, this, [this](const Design &before, const Design &after) {
        d->editor->composePage();  // the frames take their measures from it
        const MainWindowPrivate::ProgramFill fill(*d);
        showDesignChange(&before, after);
    });
    // The card shows the design's page: every change of the design shows there.
    connect(d->document, &DesignDocument::changed, this, &MainWindow::showCardPage);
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
    editMenu->addSeparator();
    d->actTidy = new QAction(u"整える"_s, this);
    d->actTidy->setObjectName(u"actTidy"_s);
    editMenu->addAction(d->actTidy);
    connect(d->actTidy, &QAction::triggered, this, &MainWindow::tidyCard);
    connect(d->ssbTidy, &QToolButton::clicked, this, &MainWindow::tidyCard);
    d->mnuMain->insertMenu(d->Setting->menuAction(), editMenu);
    connect(d->actUndo, &QAction::triggered, steps, &QUndoStack::undo);
    connect(d->actRedo, &QAction::triggered, steps, &QUndoStack::redo);
    connect(steps, &QUndoStack::canUndoChanged, d->actUndo, &QAction::setEnabled);
    connect(steps, &QUndoStack::canRedoChanged, d->actRedo, &QAction::setEnabled);
    connect(d->cmbMizuhiki, &QComboBox::currentIndexChanged, this,
            [this](int kind) { editDesign([kind](Design &next) { next.mizuhikiKind = kind; }); });
}

void MainWindow::editDesign(const std::function<void(Design &)> &change, DesignStep::Kind kind, const QString &key)
{
    // A control the program is filling reports no edit of the user's.
    if (!d->filling())
        d->editor->edit(change, kind, key);
}

void MainWindow::tidyCard()
{
    d->editor->tidy();
    // The panel shows the sizes it chose.
    if (auto *text = qobject_cast<TextItemFrame *>(d->m_actObj))
        selectTextItem(text);
}

QString MainWindow::gestureKey(const QString &name) const { return name + u'#' + QString::number(d->gesture); }

Design MainWindow::committedDesign() { return d->document->design(); }

void MainWindow::startStepsAfresh(const Design &design)
{
    d->cmbYouto->setCurrentIndex(0);  // a new or opened design is for no occasion yet
    d->document->reset(design);
}

void MainWindow::showStep(const Design &before, const Design &after)
{
    const QString selected = d->m_actObj ? d->m_actObj->objectName() : QString();
    const MainWindowPrivate::ProgramFill fill(*d);
    // One repaint at the end, not one per item shown or selected.
    UpdateLock freeze(this);
    showDesignChange(&before, after);
    // The item that was selected stays selected when it is still there (the panel is filled
    // by the program: nothing of it is applied back).
    QWidget *item = itemWidget(selected);
    if (auto *picture = qobject_cast<PictureItemFrame *>(item)) {
        selectPictureItem(picture);
    } else {
        auto *text = qobject_cast<TextItemFrame *>(item);
        selectTextItem(text ? text : d->PaintBoxEL1);
    }
}
