#pragma once
// frmLogon: the player's name, the play mode and, for network play, the port.

#include <QDialog>

class QLineEdit;
class QLabel;
class QRadioButton;
class QPushButton;

namespace xq {

class LogonDialog : public QDialog {
    Q_OBJECT
  public:
    LogonDialog(const QString& name, bool netMode, QWidget* parent = nullptr);

    QString name() const;
    bool netMode() const;
    QString portText() const;

  signals:
    void logon();       // 登录
    void exitChosen();  // 退出

  protected:
    void reject() override;  // there is no control box: Escape does not close the dialog

  private:
    void modeChanged();

    QLineEdit* txtName_ = nullptr;
    QRadioButton* optNet_ = nullptr;
    QRadioButton* optLocal_ = nullptr;
    QLabel* labPort_ = nullptr;
    QLineEdit* txtPort_ = nullptr;
};

}  // namespace xq
