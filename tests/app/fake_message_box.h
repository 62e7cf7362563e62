// A message box that records what it was asked to show and answers at once.
#pragma once

#include <QString>

#include <vector>

#include "toolkit/message_box.h"

namespace vortane {

class FakeMessageBox : public MessageBoxService {
public:
    struct Shown {
        QWidget* parent;
        QString prompt;
        int buttons;
        QString title;
    };

    int Show(QWidget* parent, const QString& prompt, int buttons, const QString& title) override
    {
        shown.push_back({parent, prompt, buttons, title});
        return vbOK;
    }

    std::vector<Shown> shown;
};

}  // namespace vortane
