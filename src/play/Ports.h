#pragma once
// What the core needs of a person or of the machine, behind small interfaces: the desktop app
// answers them with dialogs and Qt Multimedia, the tests with scripts and recorders.

#include <QString>

namespace xq {

// What the logon dialog answered when it was shown again over the main window.
struct LogonAnswer {
    bool exit = false;  // 退出: the program ends
    QString name;
    bool netMode = false;
    QString portText;
};

class Prompter {
  public:
    virtual ~Prompter() = default;
    // An information box: one OK button, the information icon, the application title.
    virtual void Information(const QString& text) = 0;
    // A question box: Yes and No, No the default; true for Yes.
    virtual bool Question(const QString& text) = 0;
    // The logon dialog, modally over the main window, filled with the current name and mode.
    virtual LogonAnswer AskLogon(const QString& name, bool netMode) = 0;
    // The system's file dialogs, starting in the program's folder; the filter is pairs of
    // caption and pattern separated by "|". An empty path when the user cancels. The save
    // dialog leaves the question about replacing a file to the caller.
    virtual QString OpenFile(const QString& title, const QString& filter,
                             const QString& defaultSuffix) = 0;
    virtual QString SaveFile(const QString& title, const QString& filter,
                             const QString& defaultSuffix) = 0;
};

// Timed waits that keep the window and the sockets running.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual void Wait(int milliseconds) = 0;
    // Runs the window events that are pending.
    virtual void ProcessEvents() = 0;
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
