#include "ui/platform/WindowBase.h"
#include "core/platform/UiFont.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

WindowBase::WindowBase(QWidget *parent)
    : QDialog(parent)
{
    setFont(UiFont::font(12));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_clientLayout = new QVBoxLayout;
    m_clientLayout->setContentsMargins(0, 0, 0, 0);
    m_clientLayout->setSpacing(0);
    outer->addLayout(m_clientLayout, 1);

    stb = new QStatusBar(this);
    stb->setObjectName(u"stb"_s);
    stb->setSizeGripEnabled(false);
    const int widths[4] = {80, 50, 100, 200};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(stb);
        m_panels[i]->setObjectName(u"stbPanel%1"_s.arg(i));
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        if (i < HintPanel) {
            m_panels[i]->setFixedWidth(widths[i]);
            m_panels[i]->setAlignment(Qt::AlignCenter);
        } else {
            // The long hint takes the rest of the bar rather than being cut short.
            // Its text never widens the window.
            m_panels[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            m_panels[i]->setMinimumWidth(widths[i]);
        }
        stb->addWidget(m_panels[i], i == HintPanel ? 1 : 0);
    }
    outer->addWidget(stb);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &WindowBase::Timer1Timer);
    Timer1->start();
    Timer1Timer();

    qApp->installEventFilter(this);
}

void WindowBase::setPanelText(Panel panel, const QString &text) { m_panels[panel]->setText(text); }

QString WindowBase::panelText(Panel panel) const { return m_panels[panel]->text(); }

QString WindowBase::longHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

static QString shortHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.left(bar);
}

void WindowBase::setHint(QWidget *widget, const QString &hint)
{
    widget->setToolTip(shortHint(hint));
    widget->setStatusTip(longHint(hint));
}

void WindowBase::setHint(QAction *action, const QString &hint)
{
    action->setToolTip(shortHint(hint));
    action->setStatusTip(longHint(hint));
}

void WindowBase::Timer1Timer()
{
    const QDateTime now = QDateTime::currentDateTime();
    setPanelText(DatePanel, now.toString(u"yyyy/MM/dd"_s));
    setPanelText(TimePanel, now.toString(u"HH:mm"_s));
}

bool WindowBase::event(QEvent *event)
{
    // Long hints of the control under the mouse, or of the highlighted menu item, reach
    // the window as status tips; they go to the hint panel (empty when over nothing).
    if (event->type() == QEvent::StatusTip) {
        setPanelText(HintPanel, static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

bool WindowBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()
        || static_cast<QWidget *>(watched)->window() != this)
        return QDialog::eventFilter(watched, event);
    // A key that a control ignores travels on to its parents: preview it only at its first
    // receiver, not again on the way up.
    auto *receiver = static_cast<QWidget *>(watched);
    const bool travelling = event == m_previewedKey && m_previewedAt && receiver != m_previewedAt
                            && receiver->isAncestorOf(m_previewedAt);
    m_previewedKey = event;
    m_previewedAt = receiver;
    if (travelling)
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    const bool wasAccepted = keyEvent->isAccepted();
    keyEvent->ignore();
    keyPressedInWindow(keyEvent);
    if (keyEvent->isAccepted())
        return true;
    keyEvent->setAccepted(wasAccepted);
    return false;
}

void WindowBase::keyPressedInWindow(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        event->accept();
        return;
    }
    event->ignore();
}
