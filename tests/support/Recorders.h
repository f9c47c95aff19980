#pragma once
// Test stand-ins for the person and the machine: a prompter that answers from a script and
// remembers what it was asked, and a sound player that remembers what it played.

#include <QString>
#include <QStringList>
#include <deque>

#include "play/Ports.h"
#include "play/Table.h"

namespace xq::test {

class ScriptedPrompter : public Prompter {
  public:
    void Information(const QString& text) override { informations << text; }
    bool Question(const QString& text) override {
        questions << text;
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<bool> answers;
    QStringList informations;
    QStringList questions;
};

class RecordingSound : public SoundPlayer {
  public:
    void Play(const QString& name) override { played << name; }
    void Beep() override { ++beeps; }

    QStringList played;
    int beeps = 0;
};

// A table with recorders attached, loaded in local play unless told otherwise.
struct Fixture {
    ScriptedPrompter prompter;
    RecordingSound sound;
    Table table;

    explicit Fixture(StartupArgs startup = {}) : table({&prompter, &sound}, std::move(startup)) {}
    Fixture& logonLocal(const QString& name = QStringLiteral("Player")) {
        table.Logon(name, false, QStringLiteral("6112"));
        return *this;
    }
};

}  // namespace xq::test
