// Selecting items with the mouse, dragging and resizing them, the arrow keys, centring,
// bringing to the front, deleting, the card background and the wheel.
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowPrivate.h"

#include "core/model/DesignDocument.h"
#include "core/model/DesignStep.h"

#include "core/card/CardBackground.h"
#include "ui/card/CardBackgroundView.h"
#include "ui/card/CardPageLayer.h"
#include "core/card/ItemMoves.h"
#include "core/card/ItemNames.h"
#include "ui/card/CardFrame.h"
#include "ui/card/PictureItemFrame.h"
#include "ui/card/TextItemFrame.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/print/CurrentPrinter.h"
#include "core/settings/AppSettings.h"
#include "core/settings/WinColor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

using namespace Qt::StringLiterals;
using ItemMoves::Edge;

namespace {

// Turns mouse, key and wheel events over the card into changes of selection and of the design. A
// press handler selects the item, stores the grab point in CurrentPos and sets the flags isDrag,
// isHRsz and isVRsz; the move handler reads them, and the release handler clears them. The
// geometry is worked out by ItemMoves and goes through placeItem to the editor, so the frames here
// are not moved directly. Every press on an item raises the gesture counter, which makes the moves
// of one drag share a key and count as one undo step.
Edge edgeOf(int resize) { return resize == 1 ? Edge::First : resize == 2 ? Edge::Second : Edge::None; }
// The inverse of edgeOf: First gives 1, Second gives 2 and None gives 0. With isHRsz at 1 and
// isVRsz at 0, a picture is resized by its first horizontal edge and keeps its height.
int resizeOf(Edge edge) { return edge == Edge::First ? 1 : edge == Edge::Second ? 2 : 0; }

} // namespace

QSize MainWindow::cardBounds() const { return d->FraSetDisp1->cardSize(); }

void MainWindow::setScreenCursor(Qt::CursorShape shape)
{
    // Qt keeps override cursors on a stack. Changing the top one instead of pushing another keeps
    // the stack from growing with each mouse move.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

void MainWindow::restoreScreenCursor()
{
    // Back to the cursor the window started with.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// The frame calls these back for its whole life, so the window must outlive it: each lambda holds
// a bare this.
void MainWindow::attachTextItemHandlers(TextItemFrame *item)
{
    item->OnMouseDown = [this](QWidget *s, QMouseEvent *e) { textFramePressed(s, e); };
    item->OnMouseMove = [this](QWidget *s, QMouseEvent *e) { textFrameMoved(s, e); };
    item->OnMouseUp = [this](QWidget *s, QMouseEvent *e) { textFrameReleased(s, e); };
    item->OnMouseLeave = [this](QWidget *s) { textFrameLeft(s); };
    item->OnPaint = [this](TextItemFrame *self, QPainter &painter) { paintTextFrame(self, painter); };
}

void MainWindow::attachPictureItemHandlers(PictureItemFrame *item)
{
    item->OnMouseDown = [this](QWidget *s, QMouseEvent *e) { pictureFramePressed(s, e); };
    item->OnMouseMove = [this](QWidget *s, QMouseEvent *e) { pictureFrameMoved(s, e); };
    item->OnMouseUp = [this](QWidget *s, QMouseEvent *e) { pictureFrameReleased(s, e); };
    item->OnMouseLeave = [this](QWidget *s) { pictureFrameLeft(s); };
}

// The item must not be null. The old selection is dropped while m_actObj still points to it, and
// LineColor is set before the repaint because paintTextFrame draws with it.
void MainWindow::selectTextItem(TextItemFrame *item)
{
    deselectItem();
    d->m_actObj = item;
    d->pnlFld->setEnabled(true);
    item->LineColor = colorFromWin(settings().selectedFrameColor);
    paintTextItem(item);
    showItemProperties(item);
    showFit();
}

void MainWindow::textFramePressed(QWidget *sender, QMouseEvent *event)
{
    auto *item = qobject_cast<TextItemFrame *>(sender);
    if (!item)
        return;
    {
        // Selecting fills the panel; under this guard editDesign ignores what the controls report,
        // so a mere click makes no undo step. It ends with the block, before the focus moves.
        const MainWindowPrivate::ProgramFill fill(*d);
        d->CurrentPos = event->position().toPoint();
        if (event->button() == Qt::LeftButton) {
            d->isDrag = true;
            setScreenCursor(Qt::DragMoveCursor);
        }
        selectTextItem(item);
    }
    d->BefPos = event->globalPosition().toPoint();
    // A new number gives this press its own gestureKey. Without it, two drags of the same item
    // would carry the same key.
    ++d->gesture;
    // Takes the focus out of a combo box or memNagaki, where arrowKeysMoveItem would refuse to
    // move the item.
    d->edtDummy->setFocus();
    if (event->button() == Qt::RightButton) {
        d->isDrag = false;
        // Only an item with Tag 0 can be deleted from this menu.
        d->mnuDelFld->setEnabled(item->Tag == 0);
        const DesignItem *shown = d->document->design().item(item->objectName());
        showUprightRuns(shown ? shown->uprightRuns : UprightRuns());
        d->pmnuFld->popup(d->BefPos);
    }
}

// Positions are relative to the frame, so the distance from the grab point is the step still to
// make. Grabbed at (10, 5) with the mouse now at (14, 5), the item is asked to move by (4, 0);
// once it has moved, the grab point is under the mouse again.
void MainWindow::textFrameMoved(QWidget *sender, QMouseEvent *event)
{
    if (!d->isDrag) {
        setScreenCursor(Qt::PointingHandCursor);
        return;
    }
    setScreenCursor(Qt::DragMoveCursor);
    bool clamped = false;
    const QRect moved = ItemMoves::dragTextItem(sender->geometry(), event->position().toPoint() - d->CurrentPos,
                                                cardBounds(), &clamped);
    // The design follows the mouse; the frame and the page show it (one step per drag).
    placeItem(sender->objectName(), moved, DesignStep::Kind::Drag, gestureKey(sender->objectName()));
    if (clamped) {
        // The mouse stays with the item at the card's edge: back on the grab point. Put
        // back where it was before the step, the move that this causes would pull the item
        // off the edge again.
        d->BefPos = sender->mapToGlobal(d->CurrentPos);
        QCursor::setPos(d->BefPos);
    } else {
        d->BefPos = event->globalPosition().toPoint();
    }
}

void MainWindow::textFrameReleased(QWidget *, QMouseEvent *)
{
    d->isDrag = false;
    d->isHRsz = 0;
    d->isVRsz = 0;
    restoreScreenCursor();
}

// During a drag the mouse can run ahead of the frame and leave it; the cursor then stays as it is
// until the button is released.
void MainWindow::textFrameLeft(QWidget *)
{
    if (!d->isDrag && d->isHRsz == 0 && d->isVRsz == 0)
        restoreScreenCursor();
}

void MainWindow::pictureFrameLeft(QWidget *sender) { textFrameLeft(sender); }

void MainWindow::pictureFramePressed(QWidget *sender, QMouseEvent *event)
{
    auto *picture = qobject_cast<PictureItemFrame *>(sender);
    if (!picture)
        return;
    // Lasts to the end of the method, so filling the panel for the picture is not taken for an
    // edit.
    const MainWindowPrivate::ProgramFill fill(*d);
    selectPictureItem(picture);
    if (event->button() == Qt::RightButton) {
        d->pmnuDispPar->popup(event->globalPosition().toPoint());
        return;
    }
    d->CurrentPos = event->position().toPoint();
    // Where the press lands decides the gesture: in an edge zone it resizes, on one axis or both,
    // and elsewhere it drags. CurrentPos must be set first, as the zones are tested against it.
    const ItemMoves::EdgeZones zones = ItemMoves::edgeZones(picture->size(), d->CurrentPos);
    d->isHRsz = resizeOf(zones.horizontal);
    d->isVRsz = resizeOf(zones.vertical);
    d->isDrag = d->isHRsz == 0 && d->isVRsz == 0;
    setScreenCursor(Qt::CursorShape(ItemMoves::cursorForZones(zones, true)));
    d->BefPos = event->globalPosition().toPoint();
    ++d->gesture;
}

void MainWindow::pictureFrameMoved(QWidget *sender, QMouseEvent *event)
{
    if (d->isHRsz != 0 || d->isVRsz != 0)
        d->isDrag = false;
    const QPoint at = event->position().toPoint();
    // With the left button up, the move only previews in the cursor what a press at this point
    // would do.
    if (!(event->buttons() & Qt::LeftButton)) {
        setScreenCursor(Qt::CursorShape(ItemMoves::cursorForZones(ItemMoves::edgeZones(sender->size(), at), false)));
        return;
    }
    if (!d->isDrag && d->isHRsz == 0 && d->isVRsz == 0)
        return;
    // One call serves both gestures: with both edges None it is a drag, otherwise a resize by the
    // edges named.
    const ItemMoves::PictureStep step
        = ItemMoves::stepPicture(sender->geometry(), d->CurrentPos, at, {edgeOf(d->isHRsz), edgeOf(d->isVRsz)});
    placeItem(sender->objectName(), step.bounds, DesignStep::Kind::Drag, gestureKey(sender->objectName()));
    // A refused step sends the mouse back to BefPos, the place of the last step that was taken,
    // and leaves BefPos alone.
    if (step.refused)
        QCursor::setPos(d->BefPos);
    else
        d->BefPos = event->globalPosition().toPoint();
    // The next step is measured from here. The point is in the frame's own coordinates, which
    // shift whenever its top left corner does.
    d->CurrentPos = step.grabPoint;
}

void MainWindow::pictureFrameReleased(QWidget *sender, QMouseEvent *)
{
    setScreenCursor(Qt::ArrowCursor);
    // The flags are cleared before the message box opens, so no drag is still in force while it is
    // up.
    d->isDrag = false;
    d->isVRsz = 0;
    d->isHRsz = 0;
    // Only a picture wholly outside is brought back, to the top left corner with its size kept;
    // one partly on the card stays where it was dropped.
    if (ItemMoves::whollyOffCard(sender->geometry(), cardBounds())) {
        MessageBoxes::show(this, {u"情報"_s, u"設定可能枠から外に出ています。\r\n枠内に戻します。"_s,
                                  QMessageBox::Warning, QMessageBox::Ok});
        // Still the same drag: undone with it.
        placeItem(sender->objectName(), QRect(QPoint(0, 0), sender->size()), DesignStep::Kind::Drag,
                  gestureKey(sender->objectName()));
    }
}

void MainWindow::cardPressed(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        d->pmnuAdd->popup(event->globalPosition().toPoint());
}

bool MainWindow::arrowKeysMoveItem() const
{
    // In these the arrows choose an entry or move the caret instead.
    const QWidget *focus = QApplication::focusWidget();
    // Walks up from the focused widget, because the focus may be on a child of a combo box, such
    // as its edit field. With no focused widget the loop does not run and the arrows move the
    // item.
    for (const QWidget *w = focus; w && w != this; w = w->parentWidget()) {
        if (qobject_cast<const QComboBox *>(w) || w == d->memNagaki)
            return false;
    }
    return true;
}

void MainWindow::keyPressedInWindow(QKeyEvent *event)
{
    WindowBase::keyPressedInWindow(event);
    // The base class comes first: a key it has accepted does not move the item as well.
    if (event->isAccepted() || !d->m_actObj)
        return;
    // Ctrl makes the step 5 instead of 1, so Ctrl+Left gives a delta of (-5, 0).
    const int step = event->modifiers() & Qt::ControlModifier ? 5 : 1;
    QPoint delta;
    switch (event->key()) {
    case Qt::Key_Left: delta = {-step, 0}; break;
    case Qt::Key_Right: delta = {step, 0}; break;
    case Qt::Key_Up: delta = {0, -step}; break;
    case Qt::Key_Down: delta = {0, step}; break;
    default: return;
    }
    if (!arrowKeysMoveItem())
        return;
    // A step that does not fit is dropped, not shortened to reach the edge.
    if (ItemMoves::wholeStepFits(d->m_actObj->geometry(), delta, cardBounds())) {
        const QString name = d->m_actObj->objectName();
        d->editor->moveItem(name, delta, DesignStep::Kind::Nudge, name);  // a run of nudges, one step
    }
    // The focused control gets the key too.
    event->ignore();
}

void MainWindow::placeItem(const QString &name, const QRect &bounds, DesignStep::Kind kind, const QString &key)
{
    d->editor->placeItem(name, bounds, kind, key);
}

void MainWindow::centreSelectedItem()
{
    if (d->m_actObj)
        d->editor->centreItem(d->m_actObj->objectName());
}

void MainWindow::bringSelectedToFront()
{
    if (d->m_actObj)
        d->editor->bringToFront(d->m_actObj->objectName());
}

void MainWindow::deleteSelectedItem()
{
    // When the editor refuses the removal, the selection stays as it is.
    if (!d->m_actObj || !d->editor->removeItem(d->m_actObj->objectName()))
        return;
    // Cleared before the next selection, since selectTextItem begins with deselectItem, which must
    // not work on the removed item.
    d->m_actObj = nullptr;
    selectTextItem(d->PaintBoxEL1);
}

// Builds the whole background afresh from the card size, the printer's page and the two buttons,
// so it has to be called again after any of these changes.
void MainWindow::showCardGuides()
{
    CardBackground background;
    background.card = d->FraSetDisp1->cardSize();
    background.printable = CardBackground::printableArea(d->plNosiPrinter1->page(), ppi());
    background.grid = d->ssbGridLine->isChecked();
    background.centreLines = d->ssbCenterLine->isChecked();
    background.gridSpacing = CardBackground::gridSpacingFor(ppi());
    d->FraSetDisp1->imgCard->setBackground(background);
}

void MainWindow::scrollCardByWheel(QWheelEvent *event)
{
    QScrollBar *bar = d->FraSetDisp1->verticalScrollBar();
    // Only the sign of the turn counts: 120 and 240 both go back one page.
    bar->triggerAction(event->angleDelta().y() > 0 ? QAbstractSlider::SliderPageStepSub
                                                   : QAbstractSlider::SliderPageStepAdd);
    event->accept();
}

// Limited to widgets whose window is this one, so dialogs and popups keep their own wheel and
// undo. Returning true keeps the event from the widget: a combo box under the mouse does not
// change its entry.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Every turn of the wheel over the window scrolls the card by a page.
    if (event->type() == QEvent::Wheel && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        scrollCardByWheel(static_cast<QWheelEvent *>(event));
        return true;
    }
    // Undo and redo are the design's, also while typing in a field: the field's own undo
    // would only make another step.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A text field claims these keys by accepting the override event; stopped here, they go on
        // to the window's shortcuts. Ctrl+Y is tested by itself because the platform's standard
        // redo keys need not include it.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)
            || QKeySequence(key->keyCombination()) == QKeySequence(Qt::CTRL | Qt::Key_Y))
            return true;
    }
    return WindowBase::eventFilter(watched, event);
}
