#include "toolkit/message_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace vortane {

int QtMessageBoxService::Show(QWidget* parent, const QString& prompt, int buttons, const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, title, prompt, QMessageBox::NoButton, parent);
    // A prompt often holds a file name, which must show as spelled, never be
    // taken for markup (and never make the box load whatever an <img> names).
    box.setTextFormat(Qt::PlainText);
    if (buttons == vbYesNoCancel) {
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        box.addButton(QMessageBox::No);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(yes);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.addButton(QMessageBox::Ok);
    }
    const int answer = box.exec();
    switch (answer) {
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    case QMessageBox::Cancel: return vbCancel;
    default: return buttons == vbYesNoCancel ? vbCancel : vbOK;
    }
}

MessageBoxService& DefaultMessageBox()
{
    static QtMessageBoxService service;
    return service;
}

}  // namespace vortane
