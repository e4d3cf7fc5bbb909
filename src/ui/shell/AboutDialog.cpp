#include "ui/shell/AboutDialog.h"
#include "core/jobs/CommandLine.h"
#include "core/platform/UiFont.h"

#include "ui/platform/Named.h"
#include "ui/shell/UrlOpener.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// A noshi: the folded red-and-white paper with the yellow strip, when the application
// has no icon of its own.
QPixmap noshiPicture()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(16, 16);
    painter.rotate(-35);
    QPainterPath outer;
    outer.addPolygon(QPolygonF({{0, -15}, {7, -6}, {5, 14}, {-5, 14}, {-7, -6}, {0, -15}}));
    painter.setPen(QPen(QColor(120, 0, 0), 1));
    painter.setBrush(QColor(200, 30, 40));
    painter.drawPath(outer);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({{0, -10}, {4, -4}, {3, 12}, {-3, 12}, {-4, -4}}));
    painter.setBrush(QColor(235, 190, 40));
    painter.drawRect(QRectF(-1.2, -6, 2.4, 18));
    return pixmap;
}

QPixmap mailPicture()
{
    QPixmap pixmap(20, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(60, 60, 60));
    painter.setBrush(QColor(250, 245, 225));
    painter.drawRect(1, 3, 17, 12);
    painter.drawPolyline(QPolygon({{1, 3}, {10, 10}, {18, 3}}));
    return pixmap;
}

} // namespace

AboutDialog::AboutDialog(const QString &supportAddress, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , m_supportAddress(supportAddress)
{
    setObjectName(u"FrmVer"_s);
    setWindowTitle(u"バージョン情報"_s);
    setFixedSize(314, 113);
    setFont(UiFont::font(12));
    const QIcon icon = QApplication::windowIcon();
    const QPixmap program = icon.isNull() ? noshiPicture() : icon.pixmap(32, 32);
    setWindowIcon(icon.isNull() ? QIcon(program) : icon);

    Panel1 = named(new QFrame(this), u"Panel1"_s);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setGeometry(2, 2, 309, 59);
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    lblName = named(new QLabel(Panel1), u"lblName"_s);
    QFont bold = UiFont::font(12);
    bold.setBold(true);
    lblName->setFont(bold);
    lblVer = named(new QLabel(Panel1), u"lblVer"_s);
    for (auto [label, top] : {std::pair{lblName, 18}, std::pair{lblVer, 38}}) {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setGeometry(2, top, 305, 16);
    }

    imgProgram = named(new QLabel(this), u"imgProgram"_s);
    imgProgram->setPixmap(program);
    imgProgram->setGeometry(8, 70, 32, 32);
    imgMail = named(new QLabel(this), u"imgMail"_s);
    imgMail->setPixmap(mailPicture());
    imgMail->setGeometry(52, 86, 20, 18);
    lblMail = named(new QLabel(u"不具合・ご質問等はこちらまで"_s, this), u"lblMail"_s);
    lblMail->setGeometry(74, 89, 160, 14);
    lblMail->setToolTip(m_supportAddress);
    btnOK = named(new QPushButton(u"OK"_s, this), u"btnOK"_s);
    btnOK->setGeometry(314 - 66 - 8, 113 - 21 - 6, 66, 21);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    lblMail->installEventFilter(this);
    imgMail->installEventFilter(this);
}

AboutDialog::~AboutDialog() { lblMailMouseLeave(); }

QString AboutDialog::version() { return CommandLine::version(); }

void AboutDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    firstShown();
}

void AboutDialog::hideEvent(QHideEvent *event)
{
    // Closed with the mouse on the link (Enter, Esc): no leave follows.
    lblMailMouseLeave();
    QDialog::hideEvent(event);
}

void AboutDialog::firstShown()
{
    lblName->setText(FstrName);
    lblVer->setText(version());
}

void AboutDialog::lblMailClick() { UrlOpener::open(QUrl(u"mailto:"_s + m_supportAddress)); }

void AboutDialog::lblMailMouseEnter()
{
    if (!m_handShown) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
        m_handShown = true;
    }
    QPalette palette = lblMail->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    lblMail->setPalette(palette);
}

void AboutDialog::lblMailMouseLeave()
{
    if (m_handShown) {
        QGuiApplication::restoreOverrideCursor();
        m_handShown = false;
    }
    QPalette palette = lblMail->palette();
    palette.setColor(QPalette::WindowText, QApplication::palette(lblMail).color(QPalette::WindowText));
    lblMail->setPalette(palette);
}

bool AboutDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblMail && event->type() == QEvent::Enter)
        lblMailMouseEnter();
    else if (watched == lblMail && event->type() == QEvent::Leave)
        lblMailMouseLeave();
    else if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *widget = static_cast<QWidget *>(watched);
        if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint()))
            lblMailClick();
    }
    return QDialog::eventFilter(watched, event);
}
