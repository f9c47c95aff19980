#pragma once
// A prompter for a table that runs without anyone at it (the record tool, benchmarks, fuzzing):
// boxes say nothing, questions are answered No, dialogs close at once, and the guess of colours
// answers with a fixed letter.

#include "play/Ports.h"

namespace xq {

class SilentPrompter : public Prompter {
  public:
    explicit SilentPrompter(QString guess = {}) : guess_(std::move(guess)) {}

    void Information(const QString&) override {}
    bool Question(const QString&) override { return false; }
    LogonAnswer AskLogon(const QString&, bool) override { return {true, {}, false, {}}; }
    QString OpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString SaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString GuessColour(int) override { return guess_; }
    void CloseGuess() override {}
    void OpenWait() override {}
    void CloseWait() override {}
    void OpenHelp(const QString&) override {}
    void ShowAbout() override {}

  private:
    QString guess_;
};

}  // namespace xq
