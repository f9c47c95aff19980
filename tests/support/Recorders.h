#pragma once
// Test stand-ins for the person and the machine: a prompter that answers from a script and
// remembers what it was asked, and a sound player that remembers what it played.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

#include "play/Ports.h"
#include "play/Table.h"

namespace xq::test {

// Runs events until the condition holds or the time is up.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

class ScriptedPrompter : public Prompter {
  public:
    void Information(const QString& text) override { informations << text; }
    bool Question(const QString& text) override {
        questions << text;
        if (onQuestion) onQuestion(text);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    LogonAnswer AskLogon(const QString& name, bool netMode) override {
        logonAsked << name;
        LogonAnswer answer = logonAnswer;
        if (answer.name.isNull()) answer = {false, name, netMode, QStringLiteral("6112")};
        return answer;
    }

    QString OpenFile(const QString& title, const QString& filter, const QString& suffix) override {
        dialogs << QStringList{QStringLiteral("open"), title, filter, suffix};
        return openPath;
    }
    QString SaveFile(const QString& title, const QString& filter, const QString& suffix) override {
        dialogs << QStringList{QStringLiteral("save"), title, filter, suffix};
        return savePath;
    }

    QString GuessColour(int) override {
        ++guesses;
        if (guessAnswers.empty()) return QStringLiteral("R");
        const QString letter = guessAnswers.front();
        guessAnswers.pop_front();
        return letter;
    }
    void CloseGuess() override { ++guessesClosed; }
    // Waits as the dialog does: events keep running until the answer closes it.
    void OpenWait() override {
        ++waitsOpened;
        if (!QCoreApplication::instance()) return;
        QEventLoop loop;
        waitLoop = &loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        if (waiting == 0) {
            ++waiting;
            loop.exec();
            --waiting;
        }
        waitLoop = nullptr;
    }
    void CloseWait() override {
        ++waitsClosed;
        if (waitLoop) waitLoop->quit();
    }

    void OpenHelp(const QString& fileName) override { helpOpened << fileName; }
    void ShowAbout() override { ++aboutShown; }

    QStringList helpOpened;
    int aboutShown = 0;
    std::deque<QString> guessAnswers;  // "R" when empty
    int guesses = 0;
    int guessesClosed = 0;
    int waitsOpened = 0;
    int waitsClosed = 0;
    int waiting = 0;
    QEventLoop* waitLoop = nullptr;

    std::deque<bool> answers;
    QString openPath;  // what the file dialogs answer
    QString savePath;
    QList<QStringList> dialogs;
    std::function<void(const QString&)> onQuestion;  // looks at the table while a box is open
    LogonAnswer logonAnswer;  // a null name answers with what the dialog was given
    QStringList logonAsked;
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

// The two clicks of a move: the mover, then the target square (or the piece on it).
inline void ClickMove(Table& table, int slot, int col, int row) {
    table.PieceClick(slot);
    const int target = table.board().FindManAt(col, row);
    if (target != kNoSlot) {
        table.PieceClick(target);
    } else {
        const Point p = ManPlace(col, row);
        table.BoardClick(kLeftButton, p.x, p.y);
    }
}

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
    void move(int slot, int col, int row) { ClickMove(table, slot, col, row); }
};

}  // namespace xq::test
