// Scenes: saving the position, continuing from a saved one, and setting one up by hand from the
// palette of pieces.

#include <QFileInfo>

#include "board/Rules.h"
#include "board/Setup.h"
#include "play/Table.h"
#include "record/RecordFile.h"
#include "record/SceneFile.h"

namespace xq {

namespace {
const QString kSceneFilter = QStringLiteral("Chinese Chess Scene(*.xqs)|*.xqs");
const QString kBeginCustom = QStringLiteral("定制棋局(&t)");
const QString kFinishCustom = QStringLiteral("定制完毕(&t)");
const QString kKingsWrong = QStringLiteral("请检查将帅有无不合适！");
}  // namespace

void Table::mnuSaveScene() {
    if (game_.Customizing || !ports_.prompter) return;
    if (game_.SideToMove == kBlack) {
        ports_.prompter->Information(QStringLiteral("走完一个回合方可封盘！"));
        return;
    }
    const QString path = ports_.prompter->SaveFile(QStringLiteral("保存象棋盘面文件"), kSceneFilter,
                                                   QStringLiteral("xqs"));
    if (path.trimmed().isEmpty()) return;
    if (QFileInfo::exists(path) &&
        !ports_.prompter->Question(QStringLiteral("存在同名文件，是否替换？")))
        return;
    // Scenes hold red at the bottom, whichever way this board is shown. A failed write says
    // nothing and leaves an existing file as it was.
    const std::string position = board_.PositionString();
    WriteFileSafely(path, FormatScene(board_.IsBoardTurned() ? TurnPosition(position) : position));
}

void Table::mnuContinue() {
    if (game_.Customizing) return;
    // In network play only the host continues a scene, between games.
    if (game_.NetMode && (!game_.Connected || !game_.IsHost || game_.GamePhase != kPhaseConnected))
        return;
    if (game_.OpenedFromCommandLine) {
        game_.OpenedFromCommandLine = false;
        ContinueFrom(game_.RecordPath);
        return;
    }
    if (!ports_.prompter) return;
    const QString path = ports_.prompter->OpenFile(QStringLiteral("打开象棋盘面文件"), kSceneFilter,
                                                   QStringLiteral("xqs"));
    if (!path.trimmed().isEmpty()) ContinueFrom(path);
}

bool Table::ContinueFrom(const QString& path) {
    // The file is checked first: a damaged scene changes nothing at all.
    const auto scene = ReadSceneFile(path);
    if (!scene) {
        if (ports_.prompter)
            ports_.prompter->Information(QStringLiteral("“%1”不是有效的象棋盘面文件。").arg(path));
        return false;
    }
    game_.RecordPath = path;
    game_.RecordLines.clear();
    game_.RecordLine = -1;
    setAllReplayControls(false);
    view_.Caption = kAppTitle + QStringLiteral(" - ") + path;
    emit changed(Aspect::Window);
    game_.MySide = kRed;
    game_.SideToMove = kRed;
    ShowTurnIcon();
    game_.SetupPosition = *scene;
    if (game_.NetMode) {
        // The peer plays black from the same scene.
        send(QStringLiteral("Load ") + QString::fromStdString(game_.SetupPosition));
        InitialBoard();
        ClearGame();
        SignSide();
        ResetGame(ResetStep::NetworkStart);
        return true;
    }
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::RedSide);
    return true;
}

void Table::mnuCustom() {
    const bool begin = view_.CustomCaption == kBeginCustom;
    if (begin && game_.Customizing) return;  // the peer is setting up
    if (game_.NetMode && (!game_.Connected || game_.GamePhase != kPhaseConnected)) return;
    game_.RecordLines.clear();
    game_.RecordLine = -1;
    setAllReplayControls(false);

    if (begin) {
        if (game_.NetMode) send(QStringLiteral("IsCu"));
        view_.CustomCaption = kFinishCustom;
        game_.Customizing = true;
        emit changed(Aspect::Commands);
        ShowTurnIcon();
        if (game_.NetMode) {
            InitialBoard();
            ClearGame();
            SignSide();
            game_.GamePhase = kPhaseConnected;
            game_.SideToMove = kRed;
            game_.MySide = kRed;
        } else {
            ResetGame(ResetStep::Full);
            ResetGame(ResetStep::RedSide);
        }
        for (int slot = 0; slot < kSlotCount; ++slot) board_.setAlive(slot, false);
        emit changed(Aspect::Board);
        view_.PaletteShown = true;
        emit changed(Aspect::Palette);
        game_.ChessDragged = kBlackKing;  // the black king is the first piece to place
        setPaletteFrame(0);
        return;
    }

    if (!board_.man(kBlackKing).alive || !board_.man(kRedKing).alive ||
        KingsFace(board_, kBlackKing)) {
        if (ports_.prompter) ports_.prompter->Information(kKingsWrong);
        return;
    }
    view_.CustomCaption = kBeginCustom;
    game_.Customizing = false;
    emit changed(Aspect::Commands);
    view_.PaletteShown = false;
    view_.PaletteFrame = -1;
    game_.ChessDragged = kNoSlot;
    emit changed(Aspect::Palette);
    game_.SetupPosition = board_.PositionString();
    ShowTurnIcon();  // red is to move
    if (game_.NetMode) {
        send(QStringLiteral("Cust ") + QString::fromStdString(game_.SetupPosition));
        ResetGame(ResetStep::NetworkStart);
    }
}

void Table::setPaletteFrame(int index) {
    view_.PaletteFrame = index;
    emit changed(Aspect::Palette);
}

void Table::PalettePress(int index) {
    if (!game_.Customizing || index < 0 || index >= kPaletteSize) return;
    const SlotRange kind = PaletteSlots(index);
    game_.ChessDragged = kNoSlot;
    for (int slot = kind.first; slot < kind.first + kind.count; ++slot) {
        if (!board_.man(slot).alive) {
            game_.ChessDragged = slot;
            break;
        }
    }
    // Every piece of the kind is on the board: nothing in hand.
    setPaletteFrame(game_.ChessDragged == kNoSlot ? -1 : index);
    // Soldiers come five at a time: the palette keeps the focus for the next one.
    emit paletteFocusRequested(kind.count == 5);
}

// A piece taken off the board during a setup goes back into hand.
void Table::takeBackIntoHand(int slot) {
    board_.setAlive(slot, false);
    emit changed(Aspect::Board);
    playSetupSound();
    game_.ChessDragged = slot;
    setPaletteFrame(ManPicture(slot));
    emit paletteFocusRequested(true);
}

// During a setup "Check" sounds when either king is attacked.
void Table::playSetupSound() {
    const bool check = SelfInCheck() || OpponentInCheck();
    PlayWave(check ? QStringLiteral("Check") : QStringLiteral("Move"), QStringLiteral("Wave"));
}

void Table::placingClick(Point point) {
    const int slot = game_.ChessDragged;
    if (slot == kNoSlot || !CanPlace(board_, slot, point)) {
        if (ports_.sound) ports_.sound->Beep();
        return;
    }
    const Square square = *SquareAt(point);
    board_.place(slot, square.col, square.row);
    board_.setAlive(slot, true);
    emit changed(Aspect::Board);
    playSetupSound();
    emit paletteFocusRequested(true);
    game_.ChessDragged = kNoSlot;
    setPaletteFrame(-1);
}

}  // namespace xq
