// The toolkit's message box: a text, a buttons value and a title in, the
// answer out. Windows show it through a MessageBoxService so that tests can
// answer it.
#pragma once

#include <QString>

class QWidget;

namespace vortane {

// Buttons values.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbYesNoCancel = 3;

// Answers.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    // Shows the box modally over `parent` and returns the answer. The prompt
    // is plain text: shown as spelled, with its line breaks.
    // With vbYesNoCancel the first button (Yes) is the default; no icon is shown.
    virtual int Show(QWidget* parent, const QString& prompt, int buttons, const QString& title) = 0;
};

// The real box, a QMessageBox.
class QtMessageBoxService : public MessageBoxService {
public:
    int Show(QWidget* parent, const QString& prompt, int buttons, const QString& title) override;
};

// The box every window uses unless a test puts another in its place.
MessageBoxService& DefaultMessageBox();

}  // namespace vortane
