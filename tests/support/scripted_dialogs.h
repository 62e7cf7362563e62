// A message box and a file dialog that answer from a script and record what
// they were shown, for driving the windows' commands.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

#include "toolkit/common_dialog.h"
#include "toolkit/message_box.h"

namespace vortane {

class ScriptedMessageBox : public MessageBoxService {
public:
    struct Shown {
        QWidget* parent;
        QString prompt;
        int buttons;
        QString title;
    };

    // Answers in turn; once they run out, OK (or Cancel for a question).
    std::deque<int> answers;
    std::vector<Shown> shown;

    int Show(QWidget* parent, const QString& prompt, int buttons, const QString& title) override
    {
        shown.push_back({parent, prompt, buttons, title});
        if (answers.empty())
            return buttons == vbYesNoCancel ? vbCancel : vbOK;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class ScriptedFileDialog : public FileDialogService {
public:
    struct Shown {
        std::int16_t action;
        QString initialName;
        QStringList nameFilters;
        int selectedFilter;
    };

    // Chosen paths in turn (nothing: Cancel); once they run out, Cancel.
    std::deque<std::optional<QString>> answers;
    std::vector<Shown> shown;

    std::optional<QString> Show(QWidget*, std::int16_t action, const QString& initialName,
                                const QStringList& nameFilters, int selectedFilter) override
    {
        shown.push_back({action, initialName, nameFilters, selectedFilter});
        if (answers.empty() || !answers.front()) {
            if (!answers.empty())
                answers.pop_front();
            return std::nullopt;
        }
        const QString path = *answers.front();
        answers.pop_front();
        return path;
    }
};

}  // namespace vortane
