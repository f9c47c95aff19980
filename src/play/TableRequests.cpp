// The requests the peer answers (a draw, a take-back, a colour swap), the answers to the
// peer's own, the resignation and the game-over steps that end a network game.

#include "play/Table.h"

namespace xq {

namespace {
const char* const kPlayingRed = QT_TRANSLATE_NOOP("xq::Table", "棋局已经开始，你执红棋先行。");
const char* const kPlayingBlack = QT_TRANSLATE_NOOP("xq::Table", "棋局已经开始，你执黑棋后走。");

// Whether the running game holds the plies a take-back undoes: two when the asker's last move
// has been answered, else one (as UndoMoves counts them).
bool canTakeBack(const Session& session, const Game& game, UndoMode mode) {
    const bool peerMovedLast = session.MySide == SideNumber(game.toMove());
    const int plies = (mode == UndoMode::Initiative) == peerMovedLast ? 2 : 1;
    return game.plyCount() >= plies;
}
}  // namespace

// A network game with no move yet: the record pane holds only its header.
bool Table::holdsOnlyHeader() const {
    return game_.hasHeader() && game_.empty();
}

void Table::mnuDraw() {
    if (computer_) return offerComputerDraw();
    if (customizing() || !session_.Connected || peer_.phase() != Phase::Playing) return;
    if (holdsOnlyHeader()) return;  // no move yet
    request(Request::Draw, QStringLiteral("Draw"));
}

void Table::mnuChange() {
    if (customizing() || !session_.Connected || peer_.phase() != Phase::Playing) return;
    request(Request::Swap, QStringLiteral("Chan"));
}

void Table::request(Request what, const QString& message) {
    peer_.Ask(what);
    openWait();
    send(message);
}

void Table::answerPeer(const QString& question, const QString& yes, const QString& no,
                       std::function<void()> onYes) {
    ask(
        question.arg(session_.OpponentName),
        [this, yes, no, onYes = std::move(onYes)](bool agreed) {
            send(agreed ? yes : no);
            if (agreed) onYes();
        },
        BoxKind::PeerRequest);
}

// The end of a resigned or drawn game: the save question, then back to no game.
void Table::gameOverSteps(std::function<void()> after) {
    askToSave(tr("对局记录是否保存？"), [this, after] {
        endNetworkGame();
        if (after) after();
    });
}

void Table::endNetworkGameWith(Result result, std::function<void()> after) {
    game_.SetResult(result);
    emit changed(Aspect::Record);
    gameOverSteps(std::move(after));
}

void Table::answerRequest(const Message& m) {
    const QString& peer = session_.OpponentName;
    const auto settle = [this] {
        closeWait();
        peer_.Settle();
    };
    switch (m.word) {
        case Word::Lose:
            // The peer declares its own mate or stalemate with a resignation; a referee here
            // that sees it writes the referee's words, so both records end alike.
            if (const auto result = NoMoveResult(game_.position()); result && referee()) {
                tell(RefereeAnnouncement(*result), [this, r = *result] { endNetworkGameWith(r); });
                break;
            }
            tell(tr("%1 已经认输！").arg(peer), [this] {
                endNetworkGameWith(board_.IsBoardTurned() ? Result::RedResigns
                                                          : Result::BlackResigns);
            });
            break;
        case Word::Draw:
            answerPeer(tr("%1 提和，你同意吗？"), QStringLiteral("DYes"), QStringLiteral("DNot"),
                       [this] { endNetworkGameWith(Result::Draw); });
            break;
        case Word::DYes:
            settle();
            tell(tr("%1 同意和棋！").arg(peer), [this] { endNetworkGameWith(Result::Draw); });
            break;
        case Word::DNot:
            settle();
            tell(tr("%1 不同意和棋！").arg(peer));
            break;
        case Word::Regr:
            // A request for more plies than the game holds would cut into the record's header.
            if (!canTakeBack(session_, game_, UndoMode::Passivity))
                return send(QStringLiteral("RNot"));
            answerPeer(tr("%1 要求悔棋，你同意吗？"), QStringLiteral("RYes"),
                       QStringLiteral("RNot"), [this] {
                           UndoMoves(UndoMode::Passivity);
                           playMoveSound();
                       });
            break;
        case Word::RYes:
            settle();
            if (!canTakeBack(session_, game_, UndoMode::Initiative)) return;
            UndoMoves(UndoMode::Initiative);
            playMoveSound();
            break;
        case Word::RNot:
            settle();
            tell(tr("%1 不同意悔棋！").arg(peer));
            break;
        case Word::Chan:
            answerPeer(tr("%1 要求交换红黑，你同意吗？"), QStringLiteral("CYes"),
                       QStringLiteral("CNot"), [this] { SwapSides(); });
            break;
        case Word::CYes:
            settle();
            SwapSides();
            break;
        case Word::CNot:
            settle();
            tell(tr("%1 不同意交换！").arg(peer));
            break;
        default: break;
    }
}

// The two players swap colours in the middle of a game; the colour to move stays, so the turn
// passes to the other player.
void Table::SwapSides() {
    const bool framed = view_.ChessTo.visible && game_.lastPly();
    session_.MySide = session_.MySide == kRed ? kBlack : kRed;
    ShowTurnIcon();
    TurnBoard();
    const bool turned = board_.IsBoardTurned();
    setStatus(0, tr(turned ? kPlayingBlack : kPlayingRed));
    if (game_.hasHeader()) {
        game_.SetNames(turned ? session_.OpponentName : session_.PlayerName,
                       turned ? session_.PlayerName : session_.OpponentName);
        emit changed(Aspect::Record);
    }
    SignSide();
    setFrame(view_.ChessTo, framed, framed ? game_.lastPly()->move.slot : kNoSlot);
    setFrame(view_.ChessOn, false);
}

}  // namespace xq
