// Answers the window's boxes and dialog in tests and records what they were asked to show.
#pragma once

#include "ui/common/user_dialogs.h"

#include <QStringList>

#include <deque>
#include <utility>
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
    QString AskExecutable() override { return Next(answers); }
    QString AskExportFile() override { return Next(iniAnswers); }
    QString AskImportFile() override { return Next(iniAnswers); }
    QString AskGameFolder(const QString&) override { return Next(folderAnswers); }
    QString AskPictureFile() override { return Next(pictureAnswers); }
    QString AskModFile(bool) override { return Next(modAnswers); }
    bool AskModReview(const ModReview& review) override
    {
        reviews.push_back(review);
        if (reviewAnswers.empty())
            return false;
        const bool go = reviewAnswers.front();
        reviewAnswers.pop_front();
        return go && review.canGo;  // a disabled button cannot be pressed
    }
    UnappliedAnswer AskUnapplied(const QString& text) override
    {
        questions.push_back(text);
        if (unappliedAnswers.empty())
            return UnappliedAnswer::Discard;  // what the window did before it asked
        const UnappliedAnswer a = unappliedAnswers.front();
        unappliedAnswers.pop_front();
        return a;
    }
    int AskChoice(const QString& question, const QStringList& offered) override
    {
        choiceQuestions.push_back(question + QStringLiteral(": ") + offered.join(QStringLiteral(" | ")));
        if (choices.empty())
            return -1;
        const int c = choices.front();
        choices.pop_front();
        return c;
    }
    std::optional<std::vector<LanguageText>> AskTexts(const QString& key,
                                                      const std::vector<LanguageText>& texts) override
    {
        textsAsked.push_back({key, texts});
        if (textAnswers.empty())
            return std::nullopt;
        std::vector<LanguageText> answer = texts;
        const QStringList& typed = textAnswers.front();
        for (std::size_t i = 0; i < answer.size() && static_cast<qsizetype>(i) < typed.size(); ++i)
            answer[i].text = typed[static_cast<qsizetype>(i)];
        textAnswers.pop_front();
        return answer;
    }
    void Beep() override { ++beeps; }

    std::vector<Shown> shown;
    std::deque<QString> answers;         // for the executable; an empty answer cancels
    std::deque<QString> iniAnswers;      // for the export and import files
    std::deque<QString> folderAnswers;   // for the game folder
    std::deque<QString> pictureAnswers;  // for a picture of the preview
    std::deque<QString> modAnswers;      // for a mod's file
    std::deque<bool> reviewAnswers;      // the go button pressed on a mod's list; none cancels
    std::vector<ModReview> reviews;      // the lists shown
    std::deque<UnappliedAnswer> unappliedAnswers;
    std::vector<QString> questions;  // the unapplied-edits questions asked
    std::deque<int> choices;         // the cases picked; none cancels
    std::vector<QString> choiceQuestions;
    std::deque<QStringList> textAnswers;  // the texts typed in the languages' order; none cancels
    std::vector<std::pair<QString, std::vector<LanguageText>>> textsAsked;
    int asked = 0;
    int beeps = 0;

private:
    QString Next(std::deque<QString>& queue)
    {
        ++asked;
        if (queue.empty())
            return {};
        const QString a = queue.front();
        queue.pop_front();
        return a;
    }
};

}  // namespace kelvaro::test
