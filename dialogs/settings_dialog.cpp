#include "dialogs/settings_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <limits>

#include "toolkit/taskbar_hint.h"
#include "toolkit/twips.h"

namespace vortane {

namespace {

constexpr Qt::WindowFlags kToolWindow =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

}  // namespace

SettingsDialog::SettingsDialog(const char* designCaption, int width, int height) : QDialog(nullptr, kToolWindow)
{
    setWindowTitle(QString::fromUtf8(designCaption));
    setFixedSize(TwipsRect(0, 0, width, height).size());
}

QLabel* SettingsDialog::MakeLabel(QWidget* parent, const char* caption, QRect place)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setGeometry(place);
    return label;
}

QLineEdit* SettingsDialog::MakeBox(QWidget* parent, QRect place)
{
    auto* box = new QLineEdit(parent);
    box->setGeometry(place);
    // No length limit: QLineEdit would cut a text off at 32767 characters.
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

QPushButton* SettingsDialog::MakeButton(QWidget* parent, const char* caption, QRect place)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setGeometry(place);
    return button;
}

void SettingsDialog::showEvent(QShowEvent* event)
{
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    if (!event->spontaneous())
        KeepOutOfTaskbar(*this);
    QDialog::showEvent(event);
}

void SettingsDialog::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // QDialog gives the focus box a Tab's focus as it shows, and Tab selects
    // the whole text with the caret after it, scrolled to the text's end. The
    // selection is kept, so that typing replaces it; the caret goes to its start.
    auto* box = qobject_cast<QLineEdit*>(focusWidget());
    if (visible && box && box->hasSelectedText()) {
        const int length = box->selectionLength();
        box->setSelection(box->selectionStart() + length, -length);
    }
}

void SettingsDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject on Escape; closing is left to the buttons and the close box.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    // Enter on a button that has the focus presses it, as Space does. A button
    // that is neither default nor auto-default leaves Enter to the dialog,
    // which would press the default button instead, or nothing.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()); enter && plain && button) {
        event->accept();
        button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SettingsDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Some window managers offer to minimise any window, whatever its hints
    // say. The dialog is brought back once the state change has been handled.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QMetaObject::invokeMethod(this, &SettingsDialog::Unminimise, Qt::QueuedConnection);
}

void SettingsDialog::Unminimise()
{
    if (!isMinimized())
        return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

}  // namespace vortane
