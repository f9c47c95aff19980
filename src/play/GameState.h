#pragma once
// The state the main window keeps between events: the game, the session and what the window
// shows. The window draws it and never keeps game state of its own.

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/FileLabels.h"
#include "board/Geometry.h"
#include "play/Commands.h"

namespace xq {

// The program's name in the window's language.
inline QString AppTitle() {
    return QCoreApplication::translate("xq::Table", "Quillmoor中国象棋软件");
}
// 定制棋局's caption while no setup is under way: the menu table's own text.
inline QString BeginCustomCaption() {
    return QCoreApplication::translate("xq::MainMenus", "定制棋局(&t)");
}

// The names of a player who gave none and of a peer not yet known go into records and over the
// wire: they stay Chinese in every language.
inline const QString kAnonymous = QStringLiteral("<匿名>");
inline const QString kUnknownOpponent = QStringLiteral("<未知>");
constexpr int kDefaultPort = 6112;

// The port typed at logon: a whole number from 1 to 65535.
inline std::optional<int> ParsePort(const QString& text) {
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535) return std::nullopt;
    return port;
}

// Network state: 3 not connected (or the host awaiting the guest's greeting), 0 connected
// with no game, 2 a network game running. Plays no part in local play.
constexpr std::int32_t kPhaseNotConnected = 3;
constexpr std::int32_t kPhaseConnected = 0;
constexpr std::int32_t kPhasePlaying = 2;

// The session around the games: the mode and names chosen at logon, this player's colour, the
// network phase, the selection of the mouse and the flags of the connection. The game itself is
// a Game; the replay and the custom setup are objects of their own.
struct Session {
    bool NetMode = false;
    QString PlayerName;
    QString OpponentName = kUnknownOpponent;
    int LinkPort = kDefaultPort;

    int MySide = kRed;
    // Network play shows this player's colour at the bottom: the board is drawn turned for black.
    bool Turned = false;
    bool Connected = false;
    bool PeerCustomizing = false;  // the peer announced a custom setup
    QString RBSelectedByYou;       // the last choice in the guess dialog, "R" or "B"
    QString OpponentGuess;         // the host's letter as the guest received it
    int SelectedMan = kNoSlot;  // the piece the mouse selected; dropped whenever the turn changes
    bool ReplayMode = false;

    QString RecordPath;
    bool OpenedFromCommandLine = false;
};

// A selection frame on the board: its top-left corner in twips; its size is the pieces'.
struct Frame {
    bool visible = false;
    Point place;
    friend bool operator==(const Frame&, const Frame&) = default;
};

enum class TurnCursor { Red, Black, Icon, Thinking };

// The board's cursor: the colour to move in local play; in network play this player's colour
// on his turn and the program icon while the peer is to move; red during a custom setup.
constexpr TurnCursor TurnCursorFor(int mySide, int sideToMove, bool customizing) {
    if (customizing) return TurnCursor::Red;
    if (mySide != sideToMove) return TurnCursor::Icon;
    return mySide == kRed ? TurnCursor::Red : TurnCursor::Black;
}

// Colours are written as the window system stores them: 0x00BBGGRR.
using Colour = std::uint32_t;

constexpr int kSideButtonCount = 10;
constexpr std::array<Colour, kSideButtonCount> kSideButtonColours = {
    0x0000FFFF, 0x00808000, 0x00FF00FF, 0x000040C0, 0x00FFFFFF,
    0x0000FF00, 0x000000FF, 0x00000080, 0x00004040, 0x00C00000};

// Outer sizes of the main window at its default size, twips. The record pane is 2700 wide, so
// that a row of the move list fits at any move number.
constexpr int kRecordPaneWidth = 2700;
constexpr int kWideOuterWidth = 11700;
constexpr int kNarrowOuterWidth = 8790;
constexpr int kOuterHeight = 7695;

struct WindowView {
    QString Caption = AppTitle();
    std::array<QString, 2> Status;  // lblStatus(0) game status, lblStatus(1) mode line
    QString MsgCaption = QCoreApplication::translate("xq::Table", "对方消息：");  // labMsg
    QString MsgText;                                // txtMsg, the opponent's messages
    QString SayText;                                // txtSay, this player's message
    QString Address = QStringLiteral("127.0.0.1");  // txtAddress
    int OuterWidth = kWideOuterWidth;
    int OuterHeight = kOuterHeight;
    int ManStyle = 0;
    Frame ChessOn;  // yellow: the selected piece
    Frame ChessTo;  // red: the last move's piece
    // The move that led to the position shown, from and to, and the king in check in it; in
    // the squares of the board as shown (turned when the board is turned).
    std::optional<std::pair<Square, Square>> LastMove;
    std::optional<Square> CheckedKing;
    TurnCursor Cursor = TurnCursor::Red;
    std::vector<BoardText> BoardTexts;
    CommandStates Commands{};
    // 定制棋局 is a command of two states, told by its caption.
    QString CustomCaption = BeginCustomCaption();
    bool PaletteShown = false;  // the palette of pieces, frmChessMan
    // The analysis pane: the engine's evaluation of the position shown, in pawns from red's side
    // ("+0.35", "M3" for red mating in 3, "-M3" for black), its depth and line.
    struct AnalysisView {
        bool shown = false;
        QString evaluation;
        int depth = 0;
        QString line;
        friend bool operator==(const AnalysisView&, const AnalysisView&) = default;
    } Analysis;
    int PaletteFrame = -1;  // the framed palette picture, or -1
    std::array<Colour, kSideButtonCount> ButtonColour = kSideButtonColours;
    std::array<QString, kSideButtonCount> ButtonTag;  // the colour remembered while pressed
};

}  // namespace xq
