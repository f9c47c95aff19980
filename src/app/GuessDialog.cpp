/*
 * A fixed-size tool window holding two king pictures, placed in twips. Releasing either picture
 * stores its letter in choice_ and accepts the dialog. The window has no close button and reject()
 * does nothing, so a king is the only way to close it. The window is centred on the primary
 * screen.
 */
#include "app/GuessDialog.h"

#include <QApplication>
#include <QScreen>

#include "app/Art.h"
#include "app/PressLabel.h"
#include "app/Twips.h"
#include "board/Types.h"

namespace xq {

GuessDialog::GuessDialog(int manStyle, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGuess"));
    setWindowTitle(tr("中国象棋 - 猜先"));
    // CustomizeWindowHint with only a title hint leaves out the close button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The size is given in twips and converted to pixels by Px.
    setFixedSize(Px(2295), Px(855));

    struct King {
        const char* name;
        int slot;
        int left;
        const char* letter;
    };
    for (const King& king :
         {King{"cmdRed", kRedKing, 240, "R"}, King{"cmdBlack", kBlackKing, 1440, "B"}}) {
        auto* button = new PressLabel(this);
        button->setObjectName(QString::fromLatin1(king.name));
        button->setAlignment(Qt::AlignCenter);
        button->setFrameStyle(QFrame::Panel | QFrame::Raised);
        // The picture is drawn at this dialog's device pixel ratio, so it stays sharp on scaled
        // screens.
        button->setPixmap(art::piece(manStyle, ManPicture(king.slot), devicePixelRatioF()));
        PlaceTwips(button, king.left, 120, 600, 600);
        const QString letter = QString::fromLatin1(king.letter);
        // The letter is captured by value, and choice_ is set before accept(), so the caller can
        // read it once exec() returns.
        connect(button, &PressLabel::released, this, [this, letter] {
            choice_ = letter;
            accept();
        });
    }
    // With no primary screen the window system picks the position.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

}  // namespace xq
