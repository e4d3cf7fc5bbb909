#include "ui/platform/MessageBoxes.h"

using namespace Qt::StringLiterals;

namespace MessageBoxes {

static Responder &responder()
{
    static Responder instance;
    return instance;
}

void setResponder(Responder r) { responder() = std::move(r); }

QMessageBox::StandardButton show(QWidget *parent, const MessageRequest &request)
{
    if (responder())
        return responder()(request);
    QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

bool confirm(QWidget *parent, const QString &text)
{
    return show(parent, {u"情報"_s, text, QMessageBox::Information, QMessageBox::Yes | QMessageBox::No})
           == QMessageBox::Yes;
}

void warning(QWidget *parent, const QString &text)
{
    show(parent, {u"警告"_s, text, QMessageBox::Critical, QMessageBox::Ok});
}

void information(QWidget *parent, const QString &text)
{
    show(parent, {u"情報"_s, text, QMessageBox::Information, QMessageBox::Ok});
}

} // namespace MessageBoxes
