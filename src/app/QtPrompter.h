#pragma once
// Message boxes of the main window, titled with the application title. exec() keeps the event
// loop running, so socket events still arrive while a box is open.

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include "play/Ports.h"

namespace xq {

class QtPrompter : public Prompter {
  public:
    void setParent(QWidget* parent) { parent_ = parent; }

    void Information(const QString& text) override;
    bool Question(const QString& text) override;
    LogonAnswer AskLogon(const QString& name, bool netMode) override;
    QString OpenFile(const QString& title, const QString& filter, const QString& suffix) override;
    QString SaveFile(const QString& title, const QString& filter, const QString& suffix) override;
    QString GuessColour(int manStyle) override;
    void CloseGuess() override;
    void OpenWait() override;
    void CloseWait() override;
    void OpenHelp(const QString& fileName) override;
    void ShowAbout() override;

  private:
    QPointer<QWidget> parent_;
    QPointer<QDialog> guess_;
    QPointer<QDialog> wait_;
};

}  // namespace xq
