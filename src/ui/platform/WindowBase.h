#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QStatusBar;
class QTimer;
class QVBoxLayout;

// The base of the main window and the dialogs: a status bar with the date, the time, a
// text of the window and the long hint of whatever is under the mouse; Esc closes.
class WindowBase : public QDialog
{
    Q_OBJECT
public:
    explicit WindowBase(QWidget *parent = nullptr);

    enum Panel { DatePanel = 0, TimePanel = 1, TextPanel = 2, HintPanel = 3 };
    void setPanelText(Panel panel, const QString &text);
    QString panelText(Panel panel) const;

    // "short|long": the tooltip shows the short text, the status bar the long one.
    static void setHint(QWidget *widget, const QString &hint);
    static void setHint(class QAction *action, const QString &hint);
    static QString longHint(const QString &hint);

    void Timer1Timer();

protected:
    // The window's own controls go here, above the status bar.
    QVBoxLayout *clientLayout() const { return m_clientLayout; }
    QStatusBar *stb = nullptr;

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Sees every key of the window before its controls do; accept the event to keep it.
    virtual void keyPressedInWindow(QKeyEvent *event);

private:
    QVBoxLayout *m_clientLayout = nullptr;
    QLabel *m_panels[4] = {};
    QTimer *Timer1 = nullptr;
    const QEvent *m_previewedKey = nullptr;
    QPointer<QWidget> m_previewedAt;
};
