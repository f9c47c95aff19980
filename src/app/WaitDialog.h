#pragma once
// frmWait: shown while the peer is asked to answer a request. A peer that never answers must
// not hold the player for ever: after a while the dialog offers "取消请求".

#include <QDialog>

namespace xq {

class WaitDialog : public QDialog {
    Q_OBJECT
  public:
    explicit WaitDialog(QWidget* parent = nullptr, int cancelDelay = 30000);

  signals:
    void cancelled();

  protected:
    void reject() override;  // no control box: only the answer closes it
};

}  // namespace xq
