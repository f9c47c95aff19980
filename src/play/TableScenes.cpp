// Scenes: saving the position, continuing from a saved one, and setting one up by hand from the
// palette of pieces.

#include <QFileInfo>

#include "board/Rules.h"
#include "board/Setup.h"
#include "play/Table.h"
#include "record/Fen.h"
#include "record/RecordFile.h"
#include "record/SceneFile.h"

namespace xq {

namespace {
const char* const kSceneFilter = QT_TRANSLATE_NOOP("xq::Table", "Chinese Chess Scene(*.xqs)|*.xqs");
const char* const kFinishCustom = QT_TRANSLATE_NOOP("xq::Table", "定制完毕(&t)");
const char* const kKingsWrong = QT_TRANSLATE_NOOP("xq::Table", "请检查将帅有无不合适！");
}  // namespace

void Table::mnuSaveScene() {
    if (customizing() || !ports_.prompter) return;
    if (game_.toMove() == Side::Black) {
        tell(tr("走完一个回合方可封盘！"));
        return;
    }
    // Scenes hold red at the bottom, as the game keeps its positions. A failed write leaves an
    // existing file as it was and says so, as a failed record save does.
    const QByteArray bytes = FormatScene(game_.position().code());
    chooseFile(true, tr("保存象棋盘面文件"), tr(kSceneFilter), QStringLiteral("xqs"),
               [this, bytes](const QString& path) {
                   if (path.trimmed().isEmpty()) return;
                   auto write = [this, path, bytes] {
                       if (!WriteFileSafely(path, bytes)) return tell(tr("关闭文件时出错，重试。"));
                       rememberRecent(path);
                   };
                   if (!QFileInfo::exists(path)) return write();
                   ask(tr("存在同名文件，是否替换？"), [write](bool yes) {
                       if (yes) write();
                   });
               });
}

void Table::mnuContinue() {
    if (customizing()) return;
    // In network play only the host continues a scene, between games.
    if (session_.NetMode &&
        (!session_.Connected || !peer_.host() || peer_.phase() != Phase::Connected))
        return;
    if (session_.OpenedFromCommandLine) {
        session_.OpenedFromCommandLine = false;
        ContinueFrom(session_.RecordPath);
        return;
    }
    chooseFile(false, tr("打开象棋盘面文件"), tr(kSceneFilter), QStringLiteral("xqs"),
               [this](const QString& path) {
                   if (path.trimmed().isEmpty()) return;
                   // The peer may have started something else while the dialog was open.
                   if (session_.NetMode && peer_.phase() != Phase::Connected) return;
                   ContinueFrom(path);
               });
}

bool Table::ContinueFrom(const QString& path) {
    // The file is checked first: a damaged scene changes nothing at all.
    const auto scene = ReadSceneFile(path);
    if (!scene) {
        tell(tr("“%1”不是有效的象棋盘面文件。").arg(path));
        return false;
    }
    session_.RecordPath = path;
    rememberRecent(path);
    replay_.Clear();
    setAllReplayControls(false);
    view_.Caption = AppTitle() + QStringLiteral(" - ") + path;
    emit changed(Aspect::Window);
    session_.MySide = kRed;
    newGame(*scene);
    ShowTurnIcon();
    if (session_.NetMode) {
        // The peer plays black from the same scene.
        send(QStringLiteral("Load ") + QString::fromStdString(*scene));
        SignSide();
        ResetGame(ResetStep::NetworkStart);
        return true;
    }
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::RedSide);
    // Against the computer the scene is played on with the same sides.
    if (computer_) {
        layComputerView();
        computerTurn();
    }
    return true;
}

void Table::mnuCustom() {
    // One command of two states: it begins a setup, or finishes the one running here.
    const bool begin = !setup_.active();
    if (begin && session_.PeerCustomizing) return;  // the peer is setting up

    if (session_.NetMode && (!session_.Connected || peer_.phase() != Phase::Connected)) return;
    replay_.Clear();
    setAllReplayControls(false);

    if (begin) {
        setupToMove_ = Side::Red;
        if (session_.NetMode) send(QStringLiteral("IsCu"));
        view_.CustomCaption = tr(kFinishCustom);
        emit changed(Aspect::Commands);
        if (session_.NetMode) {
            ClearGame();
            SignSide();
            session_.MySide = kRed;
        } else {
            leaveComputerGame();
            beforeSetup_ = game_;
            turnedBeforeSetup_ = session_.Turned;
            ResetGame(ResetStep::Full);
            ResetGame(ResetStep::RedSide);
        }
        // The pieces leave the board shown; the black king is the first to place.
        setup_.Begin(board_);
        ShowTurnIcon();
        syncBoard();
        view_.PaletteShown = true;
        emit changed(Aspect::Palette);
        setPaletteFrame(0);
        return;
    }

    if (!setup_.KingsFit()) {
        tell(tr(kKingsWrong));
        return;
    }
    view_.CustomCaption = BeginCustomCaption();
    beforeSetup_.reset();
    const std::string position = setup_.board().PositionString();
    setup_.End();
    emit changed(Aspect::Commands);
    view_.PaletteShown = false;
    view_.PaletteFrame = -1;
    emit changed(Aspect::Palette);
    // Red moves first, unless a position pasted on one computer said otherwise.
    newGame(position, session_.NetMode ? Side::Red : std::exchange(setupToMove_, Side::Red));
    ShowTurnIcon();
    if (session_.NetMode) {
        send(QStringLiteral("Cust ") + QString::fromStdString(position));
        ResetGame(ResetStep::NetworkStart);
    }
}

// The palette closed during a setup on one computer: the setup is dropped and the game as it
// stood before it comes back.
void Table::CancelSetup() {
    if (!setup_.active() || session_.NetMode) return;
    setup_.End();
    view_.CustomCaption = BeginCustomCaption();
    emit changed(Aspect::Commands);
    view_.PaletteShown = false;
    view_.PaletteFrame = -1;
    emit changed(Aspect::Palette);
    if (beforeSetup_) {
        game_ = *beforeSetup_;
        session_.Turned = turnedBeforeSetup_;
        beforeSetup_.reset();
        view_.ChessTo.visible = game_.plyCount() > 0;
    }
    syncBoard();
    syncTurn();
    SignSide();
}

// The position shown (the setup's while one runs) as Xiangqi FEN on the clipboard.
void Table::mnuCopyPosition() {
    if (!ports_.prompter) return;
    ports_.prompter->CopyText(QString::fromStdString(PositionToFen(shownPosition())));
}

Position Table::shownPosition() const {
    if (setup_.active()) {
        Board board = setup_.board();
        if (board.man(kBlackKing).alive && board.man(kRedKing).alive && board.IsBoardTurned())
            board.Turn();
        return Position(board, setupToMove_);
    }
    if (viewPly_)
        return *viewPly_ == 0 ? game_.start()
                              : game_.plies()[std::size_t(*viewPly_ - 1)].after.unpack();
    return game_.position();
}

// Xiangqi FEN, or a 96-digit position code with red at the bottom, from the clipboard: checked
// as a scene is, then laid out as a setup to finish with 定制完毕.
void Table::mnuPastePosition() {
    if (!ports_.prompter) return;
    if (!setup_.active() && !command(Cmd::mnuCustom).enabled) return;
    const std::string text = ports_.prompter->PastedText().trimmed().toStdString();
    std::optional<Position> position;
    std::string fault;
    const bool code = text.size() == std::size_t(kPositionLength) &&
                      text.find_first_not_of("0123456789") == std::string::npos;
    if (code) {
        fault = PositionFault(text);
        if (fault.empty()) position = Position::FromCode(text);
    } else {
        FenReading reading = PositionFromFen(text);
        position = reading.position;
        fault = std::move(reading.fault);
    }
    if (!position) {
        tell(tr("剪贴板里没有可用的局面（Xiangqi FEN 或 96 位局面代码）：%1")
                 .arg(QString::fromStdString(fault)));
        return;
    }
    if (!setup_.active()) {
        mnuCustom();
        if (!setup_.active()) return;
    }
    setup_.Lay(position->board());
    // A network game always opens with red: the peer is told the board only.
    setupToMove_ = session_.NetMode ? Side::Red : position->toMove();
    syncBoard();
    playSetupSound();
    setPaletteFrame(-1);
}

void Table::setPaletteFrame(int index) {
    view_.PaletteFrame = index;
    emit changed(Aspect::Palette);
}

void Table::PalettePress(int index) {
    if (!setup_.active() || boxOpen() || index < 0 || index >= kPaletteSize) return;
    const SlotRange kind = PaletteSlots(index);
    // Every piece of the kind is on the board: nothing in hand.
    setPaletteFrame(setup_.TakeFromPalette(index) ? index : -1);
    // Soldiers come five at a time: the palette keeps the focus for the next one.
    emit paletteFocusRequested(kind.count == 5);
}

// A piece taken off the board during a setup goes back into hand.
void Table::takeBackIntoHand(int slot) {
    setup_.TakeOff(slot);
    syncBoard();
    playSetupSound();
    setPaletteFrame(ManPicture(slot));
    emit paletteFocusRequested(true);
}

// During a setup "Check" sounds when either king is attacked.
void Table::playSetupSound() {
    const bool check = SelfInCheck() || OpponentInCheck();
    PlayWave(check ? QStringLiteral("Check") : QStringLiteral("Move"), QStringLiteral("Wave"));
}

void Table::placingClick(Point point) {
    if (!setup_.PlaceAt(point)) {
        if (ports_.sound) ports_.sound->Beep();
        return;
    }
    syncBoard();
    playSetupSound();
    emit paletteFocusRequested(true);
    setPaletteFrame(-1);
}

}  // namespace xq
