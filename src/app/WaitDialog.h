#pragma once
// frmWait: shown modally while the peer is asked to answer a request.

#include <QDialog>

namespace xq {

class WaitDialog : public QDialog {
    Q_OBJECT
  public:
    explicit WaitDialog(QWidget* parent = nullptr);

  protected:
    void reject() override;  // no control box: only the answer closes it
};

}  // namespace xq
