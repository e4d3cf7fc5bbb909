#pragma once

#include <QMessageBox>
#include <functional>

// Every message Kazaru shows goes through here: a fixed Japanese text, a caption ("情報",
// "警告", "確認") and an icon chosen separately. Tests install a responder that sees the
// message and answers it instead of a person.
struct MessageRequest {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

namespace MessageBoxes {

QMessageBox::StandardButton show(QWidget *parent, const MessageRequest &request);

// "情報", information icon, Yes and No: true on Yes.
bool confirm(QWidget *parent, const QString &text);
// "警告", error icon, OK.
void warning(QWidget *parent, const QString &text);
// "情報", information icon, OK.
void information(QWidget *parent, const QString &text);

using Responder = std::function<QMessageBox::StandardButton(const MessageRequest &)>;
void setResponder(Responder responder);

} // namespace MessageBoxes
