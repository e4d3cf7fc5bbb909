#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// "バージョン情報": the product name, the version and a link that starts a mail to the
// support address.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    // `supportAddress`: where the mail link writes to (the settings' SUPPORT).
    explicit AboutDialog(const QString &supportAddress, QWidget *parent = nullptr);
    ~AboutDialog() override;

    // The product name shown in bold.
    QString Name() const { return FstrName; }
    void setName(const QString &name) { FstrName = name; }

    static QString version();  // the version shown, that of the build

    void firstShown();
    void lblMailClick();

    QFrame *Panel1 = nullptr;
    QLabel *lblName = nullptr;
    QLabel *lblVer = nullptr;
    QLabel *imgProgram = nullptr;
    QLabel *imgMail = nullptr;
    QLabel *lblMail = nullptr;
    QPushButton *btnOK = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lblMailMouseEnter();
    void lblMailMouseLeave();

    QString FstrName;
    QString m_supportAddress;
    // While the mouse is over the link the hand cursor sits on the application's cursor
    // stack; taking it off brings back whatever screen cursor was there before.
    bool m_handShown = false;
};
