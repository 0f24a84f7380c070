#pragma once
// A prompter that answers from a script: each box takes the next button identifier, each file choice the next
// path list. What was asked is kept for the test to read. An unscripted question fails the test and takes
// the box's default. Registers itself as the process's prompter while it lives.

#include "foundation/prompter.h"

#include <gtest/gtest.h>

#include <deque>
#include <variant>

namespace qorin::test {

class ScriptedPrompter : public Prompter {
public:
    using Answer = std::variant<int, QStringList>;
    ScriptedPrompter(std::initializer_list<Answer> answers = {}) : answers_(answers) { Prompter::SetProcess(this); }
    ~ScriptedPrompter() override { Prompter::SetProcess(nullptr); }

    void Add(Answer answer) { answers_.push_back(std::move(answer)); }
    bool Done() const { return answers_.empty(); }

    int Ask(const MessageBoxRequest& request) override
    {
        boxes.push_back(request);
        if (answers_.empty() || !std::holds_alternative<int>(answers_.front())) {
            ADD_FAILURE() << "unscripted box: " << request.text.toStdString();
            return request.defaultButton;
        }
        const int id = std::get<int>(answers_.front());
        answers_.pop_front();
        return id;
    }
    QStringList ChooseOpenFiles(const FileChoice& choice) override { return Files(choice); }
    QString ChooseSaveFile(const FileChoice& choice) override
    {
        if (choice.chosenFilter)
            *choice.chosenFilter = chosenFilter;
        const QStringList files = Files(choice);
        return files.isEmpty() ? QString() : files.front();
    }
    QString ChooseFolder(const QString& caption, const QString& folder) override
    {
        FileChoice choice;
        choice.caption = caption;
        choice.path = folder;
        const QStringList files = Files(choice);
        return files.isEmpty() ? QString() : files.front();
    }

    // The filter a save choice reports as chosen.
    QString chosenFilter;
    std::vector<MessageBoxRequest> boxes;
    std::vector<FileChoice> choices;

private:
    QStringList Files(const FileChoice& choice)
    {
        choices.push_back(choice);
        if (answers_.empty() || !std::holds_alternative<QStringList>(answers_.front())) {
            ADD_FAILURE() << "unscripted file choice: " << choice.caption.toStdString();
            return {};
        }
        QStringList files = std::get<QStringList>(answers_.front());
        answers_.pop_front();
        return files;
    }
    std::deque<Answer> answers_;
};

}  // namespace qorin::test
