#pragma once
// A prompter for a table that runs without anyone at it (the record tool, benchmarks, fuzzing):
// boxes say nothing and close at once, questions are answered No, dialogs close at once, and the
// guess of colours answers with a fixed letter.

#include "play/Ports.h"

namespace xq {

class SilentPrompter : public Prompter {
  public:
    explicit SilentPrompter(QString guess = {}) : guess_(std::move(guess)) {}

    void Information(int, const QString&, std::function<void()> done) override { done(); }
    void Question(int, const QString&, std::function<void(bool)> answer) override { answer(false); }
    void Withdraw(int) override {}
    void AskLogon(const QString&, bool, std::function<void(LogonAnswer)> answer) override {
        answer({true, {}, false, {}});
    }
    void OpenFile(const QString&, const QString&, const QString&,
                  std::function<void(QString)> path) override {
        path({});
    }
    void SaveFile(const QString&, const QString&, const QString&,
                  std::function<void(QString)> path) override {
        path({});
    }
    void ChooseGame(const QString&, const QStringList&, std::function<void(int)> chosen) override {
        chosen(-1);
    }
    void CopyText(const QString& text) override { clipboard_ = text; }
    QString PastedText() override { return clipboard_; }
    void GuessColour(int, std::function<void(QString)> letter) override { letter(guess_); }
    void CloseGuess() override {}
    void OpenWait(std::function<void()>) override {}
    void CloseWait() override {}
    void OpenHelp(const QString&) override {}
    void ShowAbout() override {}

  private:
    QString guess_;
    QString clipboard_;
};

}  // namespace xq
