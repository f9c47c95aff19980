/*
 * Shows the custom-setup palette as a tool window of piece pictures, seven to a column, with a
 * finish button below them. Each press and the finish are passed straight to the Table. refresh
 * redraws the pictures only when the table's piece style changes, but it moves the frame to
 * PaletteFrame on every call. Closing the window is refused in network mode.
 */
#include "app/PaletteWindow.h"

#include <QCloseEvent>
#include <QPushButton>

#include "app/Art.h"
#include "app/PressLabel.h"
#include "app/Twips.h"
#include "board/Setup.h"
#include "play/Table.h"

namespace xq {

namespace {
constexpr int kPictureSize = 540;
}

PaletteWindow::PaletteWindow(Table& table, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), table_(table) {
    setObjectName(QStringLiteral("frmChessMan"));
    setWindowTitle(tr("棋子"));
    setFixedSize(Px(1155), Px(4410));
    for (int k = 0; k < kPaletteSize; ++k) {
        auto* picture = new PressLabel(this);
        picture->setObjectName(QStringLiteral("imgChessMan%1").arg(k));
        picture->setAlignment(Qt::AlignCenter);
        // Indices 0 to 6 go in the left column at x=30 and the rest at x=600, each row 570 twips
        // lower. For example, k=9 sits at (600, 30+570*2=1170).
        PlaceTwips(picture, k < 7 ? 30 : 600, 30 + 570 * (k % 7), kPictureSize, kPictureSize);
        // pressedWith fires for every mouse button, so any button picks the piece.
        connect(picture, &PressLabel::pressedWith, this, [this, k] { table_.PalettePress(k); });
        pictures_[std::size_t(k)] = picture;
    }
    auto* finish = new QPushButton(tr("定制完毕"), this);
    finish->setObjectName(QStringLiteral("cmdCustom"));
    PlaceTwips(finish, 0, 4030, 1145, 375);
    connect(finish, &QPushButton::clicked, this, [this] { table_.Run(Cmd::mnuCustom); });
    refresh();
}

void PaletteWindow::refresh() {
    const int style = table_.view().ManStyle;
    // style_ starts at -1, so the first call always draws; later calls with the same style only
    // move the frame.
    if (style != style_) {
        style_ = style;
        const qreal dpr = devicePixelRatioF();
        const int inner = Px(kPictureSize) - 2;
        for (int k = 0; k < kPaletteSize; ++k) {
            // The picture is scaled in device pixels and then tagged with the ratio, so that at a
            // ratio of 2 an inner size n becomes 2n by 2n pixels shown at n by n.
            QPixmap picture = art::piece(style, k, dpr)
                                  .scaled(QSize(inner, inner) * dpr, Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation);
            picture.setDevicePixelRatio(dpr);
            pictures_[std::size_t(k)]->setPixmap(picture);
        }
    }
    for (int k = 0; k < kPaletteSize; ++k)
        pictures_[std::size_t(k)]->setFrameStyle(
            k == table_.view().PaletteFrame ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

void PaletteWindow::closeEvent(QCloseEvent* event) {
    if (table_.session().NetMode) {
        event->ignore();
        return;
    }
    event->accept();
    table_.CancelSetup();
}

void PaletteWindow::placeBeside(const QWidget* window) {
    const QRect outer = window->frameGeometry();
    move(outer.right() + 1, outer.top() + (outer.height() - frameGeometry().height()) / 2);
}

}  // namespace xq
