#pragma once
// frmAbout, "关于": the program's name, version and purpose.

#include <QDialog>

namespace xq {

class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* parent = nullptr);

  private:
    void showSystemInfo();
};

}  // namespace xq
