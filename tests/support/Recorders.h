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

// Answers at once from its script, as a person who never hesitates; with `hold` set, boxes stay
// open until the test answers them (answerBox), so a test can act while one is open.
class ScriptedPrompter : public Prompter {
  public:
    void Information(int id, const QString& text, std::function<void()> done) override {
        informations << text;
        if (hold) {
            open.push_back({id, text, [done](bool) { done(); }});
            return;
        }
        done();
    }
    void Question(int id, const QString& text, std::function<void(bool)> answer) override {
        questions << text;
        if (onQuestion) onQuestion(text);
        if (hold) {
            open.push_back({id, text, std::move(answer)});
            return;
        }
        bool yes = false;
        if (!answers.empty()) {
            yes = answers.front();
            answers.pop_front();
        }
        answer(yes);
    }
    void Withdraw(int id) override {
        withdrawn << id;
        std::erase_if(open, [id](const OpenBox& b) { return b.id == id; });
    }
    // Answers the oldest open box; false when none is open.
    bool answerBox(bool yes = true) {
        if (open.empty()) return false;
        OpenBox box = std::move(open.front());
        open.pop_front();
        box.answer(yes);
        return true;
    }

    void AskLogon(const QString& name, bool netMode,
                  std::function<void(LogonAnswer)> answer) override {
        logonAsked << name;
        LogonAnswer given = logonAnswer;
        if (given.name.isNull()) given = {false, name, netMode, QStringLiteral("6112")};
        answer(given);
    }

    void OpenFile(const QString& title, const QString& filter, const QString& suffix,
                  std::function<void(QString)> path) override {
        dialogs << QStringList{QStringLiteral("open"), title, filter, suffix};
        path(openPath);
    }
    void SaveFile(const QString& title, const QString& filter, const QString& suffix,
                  std::function<void(QString)> path) override {
        dialogs << QStringList{QStringLiteral("save"), title, filter, suffix};
        path(savePath);
    }

    void ChooseGame(const QString&, const QStringList& games,
                    std::function<void(int)> chosen) override {
        gameLists << games;
        if (holdChoice) {
            pendingChoice = std::move(chosen);
            return;
        }
        chosen(gameChoice);
    }
    void CopyText(const QString& text) override { clipboard = text; }
    QString PastedText() override { return clipboard; }

    void GuessColour(int, std::function<void(QString)> letter) override {
        ++guesses;
        QString chosen = QStringLiteral("R");
        if (!guessAnswers.empty()) {
            chosen = guessAnswers.front();
            guessAnswers.pop_front();
        }
        letter(chosen);
    }
    void CloseGuess() override { ++guessesClosed; }
    void OpenWait(std::function<void()> cancel) override {
        ++waitsOpened;
        cancelWait = std::move(cancel);
    }
    void CloseWait() override {
        ++waitsClosed;
        cancelWait = nullptr;
    }

    void OpenHelp(const QString& fileName) override { helpOpened << fileName; }
    void ShowAbout() override { ++aboutShown; }

    struct OpenBox {
        int id;
        QString text;
        std::function<void(bool)> answer;
    };
    bool hold = false;
    std::deque<OpenBox> open;
    QList<int> withdrawn;
    std::function<void()> cancelWait;  // the waiting dialog's 取消请求, while it is open

    QStringList helpOpened;
    int aboutShown = 0;
    std::deque<QString> guessAnswers;  // "R" when empty
    int guesses = 0;
    int guessesClosed = 0;
    int waitsOpened = 0;
    int waitsClosed = 0;

    std::deque<bool> answers;
    QString openPath;  // what the file dialogs answer
    QString savePath;
    QList<QStringList> dialogs;
    std::function<void(const QString&)> onQuestion;  // looks at the table while a box is open
    LogonAnswer logonAnswer;  // a null name answers with what the dialog was given
    QStringList logonAsked;
    QStringList informations;
    QStringList questions;
    QList<QStringList> gameLists;  // every list of games offered
    int gameChoice = 0;            // what the game chooser answers
    bool holdChoice = false;       // keep the chooser open until the test answers
    std::function<void(int)> pendingChoice;
    QString clipboard;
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
        table.BoardClick(kLeftButton, p.x + kSquareSize / 2, p.y + kSquareSize / 2);
    }
}

// Settings for this run only; the referee starts off, so that a table plays by the program's
// own rules unless a test turns the referee on.
inline Settings& RulesOnly(Settings& settings) {
    settings.setReferee(false);
    return settings;
}

// A table with recorders attached, loaded in local play unless told otherwise.
struct Fixture {
    ScriptedPrompter prompter;
    RecordingSound sound;
    Settings settings;
    Table table;

    explicit Fixture(StartupArgs startup = {})
        : table({&prompter, &sound, nullptr, &RulesOnly(settings)}, std::move(startup)) {}
    // The referee, as the menu switches it.
    void setReferee(bool on) {
        if (table.referee() != on) table.Run(Cmd::mnuReferee);
    }
    Fixture& logonLocal(const QString& name = QStringLiteral("Player")) {
        table.Logon(name, false, QStringLiteral("6112"));
        return *this;
    }
    void move(int slot, int col, int row) { ClickMove(table, slot, col, row); }
};

}  // namespace xq::test
