#pragma once
// Every command of the main window: the menu items and the five replay buttons. Each has an
// enabled flag and a check mark in the window's state; the names are the controls' names.

#include <QString>
#include <array>
#include <optional>

namespace xq {

enum class Cmd {
    // 游戏
    mnuNew,
    mnuCustom,
    mnuSaveScene,
    mnuContinue,
    mnuSaveRecord,
    mnuLoadRecord,
    mnuCopyPosition,   // 复制局面: the position shown, as FEN
    mnuPastePosition,  // 粘贴局面: FEN or a position code, laid out as a setup
    mnuLibrary,        // 棋谱库: the game library's window
    mnuComputerRed,    // 人机对弈: the player takes red
    mnuComputerBlack,  // the player takes black
    mnuLevel0,         // 入门 .. 大师
    mnuLevel1,
    mnuLevel2,
    mnuLevel3,
    mnuComputerOff,
    mnuExit,
    // 操作
    mnuReset,
    mnuLink,
    mnuSay,
    mnuClear,
    mnuChange,
    mnuUndo,
    mnuLose,
    mnuDraw,
    mnuHint,
    mnuTop,
    mnuStepPlay,
    mnuAutoPlay,
    mnuBottom,
    mnuStop,
    // 选项
    mnuSound,
    mnuChessMan0,
    mnuChessMan1,
    mnuChessMan2,
    mnuChessMan3,
    mnuReferee,
    mnuEngine,  // choose the engine program
    mnuRanksAuto,
    mnuRanksOne,
    mnuRanksZero,
    mnuPgnChinese,  // the notation 保存记录 writes PGN moves in
    mnuPgnIccs,
    mnuPgnWxf,
    mnuLanguageAuto,  // 界面语言: the system's, Chinese or English, from the next start
    mnuLanguageChinese,
    mnuLanguageEnglish,
    // 查看
    mnuRecord,
    mnuFlip,
    mnuAnalysis,
    mnuAnalyseGame,
    mnuLocalIP,
    mnuRemoteIP,
    // 帮助
    mnuContent,
    mnuRule,
    mnuAbout,
    // the replay buttons beside the board
    cmdTop,
    cmdStepPlay,
    cmdAutoPlay,
    cmdBottom,
    cmdStop,
};
constexpr int kCommandCount = static_cast<int>(Cmd::cmdStop) + 1;

// The control's name, also the objectName of its menu action or button.
QString CommandName(Cmd cmd);
std::optional<Cmd> CommandByName(const QString& name);

struct CommandState {
    bool enabled = true;
    bool checked = false;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

using CommandStates = std::array<CommandState, kCommandCount>;

// The style items, in style order.
constexpr std::array<Cmd, 4> kStyleCommands = {Cmd::mnuChessMan0, Cmd::mnuChessMan1,
                                               Cmd::mnuChessMan2, Cmd::mnuChessMan3};
// The computer's levels and the engine's rank conventions, in order.
constexpr std::array<Cmd, 4> kLevelCommands = {Cmd::mnuLevel0, Cmd::mnuLevel1, Cmd::mnuLevel2,
                                               Cmd::mnuLevel3};
constexpr std::array<Cmd, 3> kRanksCommands = {Cmd::mnuRanksAuto, Cmd::mnuRanksOne,
                                               Cmd::mnuRanksZero};
// The PGN notations, in the order of Notation.
constexpr std::array<Cmd, 3> kPgnNotationCommands = {Cmd::mnuPgnChinese, Cmd::mnuPgnIccs,
                                                     Cmd::mnuPgnWxf};
// The languages of the window, in the order of the setting.
constexpr std::array<Cmd, 3> kLanguageCommands = {Cmd::mnuLanguageAuto, Cmd::mnuLanguageChinese,
                                                  Cmd::mnuLanguageEnglish};
// The replay controls: menu items and buttons, in the order rewind, step, automatic, fast, stop.
constexpr std::array<Cmd, 5> kReplayMenus = {Cmd::mnuTop, Cmd::mnuStepPlay, Cmd::mnuAutoPlay,
                                             Cmd::mnuBottom, Cmd::mnuStop};
constexpr std::array<Cmd, 5> kReplayButtons = {Cmd::cmdTop, Cmd::cmdStepPlay, Cmd::cmdAutoPlay,
                                               Cmd::cmdBottom, Cmd::cmdStop};

// Commands that change the game or speak to the peer: they do nothing while a box is open.
constexpr bool WaitsForBoxes(Cmd cmd) {
    switch (cmd) {
        case Cmd::mnuSay:
        case Cmd::mnuClear:
        case Cmd::mnuReset:
        case Cmd::mnuExit:
        case Cmd::mnuSound:
        case Cmd::mnuChessMan0:
        case Cmd::mnuChessMan1:
        case Cmd::mnuChessMan2:
        case Cmd::mnuChessMan3:
        case Cmd::mnuReferee:
        case Cmd::mnuLevel0:
        case Cmd::mnuLevel1:
        case Cmd::mnuLevel2:
        case Cmd::mnuLevel3:
        case Cmd::mnuRanksAuto:
        case Cmd::mnuRanksOne:
        case Cmd::mnuRanksZero:
        case Cmd::mnuPgnChinese:
        case Cmd::mnuPgnIccs:
        case Cmd::mnuPgnWxf:
        case Cmd::mnuLanguageAuto:
        case Cmd::mnuLanguageChinese:
        case Cmd::mnuLanguageEnglish:
        case Cmd::mnuCopyPosition:
        case Cmd::mnuRecord:
        case Cmd::mnuFlip:
        case Cmd::mnuAnalysis:
        case Cmd::mnuAnalyseGame:
        case Cmd::mnuContent:
        case Cmd::mnuRule:
        case Cmd::mnuAbout: return false;
        default: return true;
    }
}

// The commands the ten side-panel buttons run, by button index.
constexpr std::array<Cmd, 10> kSideButtonCommands = {
    Cmd::mnuLink, Cmd::mnuNew,   Cmd::mnuSay,  Cmd::mnuUndo,   Cmd::mnuLose,
    Cmd::mnuDraw, Cmd::mnuReset, Cmd::mnuExit, Cmd::mnuChange, Cmd::mnuClear};

}  // namespace xq
