#pragma once
// The core's questions as the window's own boxes and dialogs, opened window-modally with open():
// the event loop keeps running, so socket events still arrive, and every answer comes back as a
// call. Nothing here runs a nested event loop.

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include "play/Ports.h"
#include "play/Settings.h"

class QMessageBox;

namespace xq {

class QtPrompter : public Prompter {
  public:
    QtPrompter() = default;
    QtPrompter(const QtPrompter&) = delete;
    QtPrompter& operator=(const QtPrompter&) = delete;
    // Boxes still open go without an answer: nobody is left to take it.
    ~QtPrompter() override;
    void setParent(QWidget* parent) { parent_ = parent; }
    // Where the file dialogs remember the folders they went to, by the files' ending; without
    // it they start in the program's folder.
    void setSettings(Settings* settings) { settings_ = settings; }
    // How long the waiting dialog waits before it offers to give up; 30 seconds.
    void setCancelDelay(int milliseconds) { cancelDelay_ = milliseconds; }

    void Information(int id, const QString& text, std::function<void()> done) override;
    void Question(int id, const QString& text, std::function<void(bool)> answer) override;
    void Withdraw(int id) override;
    void AskLogon(const QString& name, bool netMode,
                  std::function<void(LogonAnswer)> answer) override;
    void OpenFile(const QString& title, const QString& filter, const QString& suffix,
                  std::function<void(QString)> path) override;
    void SaveFile(const QString& title, const QString& filter, const QString& suffix,
                  std::function<void(QString)> path) override;
    void ChooseGame(const QString& title, const QStringList& games,
                    std::function<void(int)> chosen) override;
    void CopyText(const QString& text) override;
    QString PastedText() override;
    void GuessColour(int manStyle, std::function<void(QString)> letter) override;
    void CloseGuess() override;
    void OpenWait(std::function<void()> cancel) override;
    void CloseWait() override;
    void OpenHelp(const QString& fileName) override;
    void ShowAbout() override;

  private:
    QMessageBox* box(int id, int icon, const QString& text);

    QPointer<QWidget> parent_;
    Settings* settings_ = nullptr;
    QPointer<QDialog> guess_;
    QPointer<QDialog> wait_;
    QMap<int, QPointer<QMessageBox>> boxes_;
    int cancelDelay_ = 30000;
};

// An information box of this window that closes by itself; `done` runs when it is answered.
void ShowInformation(QWidget* parent, const QString& title, const QString& text,
                     std::function<void()> done = {});

}  // namespace xq
