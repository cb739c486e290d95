// Answers the window's boxes and dialog in tests and records what they were asked to show.
#pragma once

#include "ui/user_dialogs.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace kelvaro::test {

struct Shown {
    QString text;
    QString caption;
    bool failure = false;
};

class FakeDialogs : public UserDialogs {
public:
    void ShowMessage(const QString& text, const QString& caption) override { shown.push_back({text, caption, false}); }
    void ShowFailure(const QString& text, const QString& caption) override { shown.push_back({text, caption, true}); }
    QString AskExecutable() override
    {
        ++asked;
        if (answers.empty())
            return {};
        const QString a = answers.front();
        answers.pop_front();
        return a;
    }
    void Beep() override { ++beeps; }

    std::vector<Shown> shown;
    std::deque<QString> answers;  // an empty answer cancels
    int asked = 0;
    int beeps = 0;
};

}  // namespace kelvaro::test
