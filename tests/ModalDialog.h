#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

// Runs `open`, which shows a modal dialog of type Dialog, and lets `act` work that dialog once
// it is up; a dialog `act` leaves open is then cancelled, so a failing case cannot hang.
// True when the dialog came up.
template <typename Dialog>
bool workModalDialog(const std::function<void()> &open, const std::function<void(Dialog &)> &act)
{
    bool acted = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog || acted)
            return;
        acted = true;
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll.start();
    open();
    return acted;
}
