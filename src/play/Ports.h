#pragma once
// What the core needs of a person or of the machine, behind small interfaces: the desktop app
// answers them with dialogs and Qt Multimedia, the tests with scripts and recorders.

#include <QString>
#include <QStringList>
#include <functional>

namespace xq {

// What the logon dialog answered when it was shown again over the main window.
struct LogonAnswer {
    bool exit = false;  // 退出: the program ends
    QString name;
    bool netMode = false;
    QString portText;
};

// Every call returns at once: nothing waits inside a handler. The person's answer arrives later
// through the callback, from the event loop (or at once, from a scripted prompter). A box the
// table withdraws closes without calling back.
class Prompter {
  public:
    virtual ~Prompter() = default;
    // An information box: one OK button, the information icon, the application title.
    virtual void Information(int id, const QString& text, std::function<void()> done) = 0;
    // A question box: Yes and No, No the default; true for Yes.
    virtual void Question(int id, const QString& text, std::function<void(bool)> answer) = 0;
    // Closes the box `id` if it is still open; its callback never runs.
    virtual void Withdraw(int id) = 0;
    // The logon dialog over the main window, filled with the current name and mode.
    virtual void AskLogon(const QString& name, bool netMode,
                          std::function<void(LogonAnswer)> answer) = 0;
    // The file dialogs; the filter is pairs of caption and pattern separated by "|". An empty
    // path when the user cancels. The save dialog leaves the question about replacing a file to
    // the caller.
    virtual void OpenFile(const QString& title, const QString& filter, const QString& defaultSuffix,
                          std::function<void(QString)> path) = 0;
    virtual void SaveFile(const QString& title, const QString& filter, const QString& defaultSuffix,
                          std::function<void(QString)> path) = 0;
    // The games of a PGN file to choose one from: the index chosen, -1 when the user cancels.
    virtual void ChooseGame(const QString& title, const QStringList& games,
                            std::function<void(int)> chosen) = 0;
    // The system clipboard's text.
    virtual void CopyText(const QString& text) = 0;
    virtual QString PastedText() = 0;
    // The guess dialog: "R" for the red king, "B" for the black one. CloseGuess withdraws it.
    virtual void GuessColour(int manStyle, std::function<void(QString)> letter) = 0;
    virtual void CloseGuess() = 0;
    // The waiting dialog, until CloseWait. After a while it offers to give up the request;
    // `cancel` runs when the player does.
    virtual void OpenWait(std::function<void()> cancel) = 0;
    virtual void CloseWait() = 0;
    // The help texts beside the program, in the system's text editor; the about box.
    virtual void OpenHelp(const QString& fileName) = 0;
    virtual void ShowAbout() = 0;
};

// The two sockets of network play: one listens, one carries the game. Their events come back
// to the table through its On... handlers.
class Link {
  public:
    virtual ~Link() = default;
    // Starts listening; false with the reason when the port cannot be listened on.
    virtual bool Listen(int port, QString& error) = 0;
    // Closes the game socket and starts connecting without waiting; false with the reason when
    // the attempt cannot even start.
    virtual bool ConnectTo(const QString& host, int port, QString& error) = 0;
    // Takes the announced connection onto the game socket, or turns it away.
    virtual void AcceptPending() = 0;
    virtual void RejectPending() = 0;
    virtual void Send(const QString& message) = 0;
    virtual void CloseGame() = 0;
    virtual void CloseAll() = 0;
    virtual bool GameOpen() const = 0;  // the game socket is anything but closed
    virtual QString LocalIP() const = 0;
    virtual QString RemoteIP() const = 0;  // the last peer's address, also after it left
};

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // Plays the named sound ("MOVE", "CHECK" or "FACE") without waiting for it; a sound still
    // playing is cut off. A machine without sound stays silent.
    virtual void Play(const QString& name) = 0;
    virtual void Beep() = 0;
};

}  // namespace xq
