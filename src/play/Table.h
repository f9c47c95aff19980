#pragma once
// The main window's behaviour without the window: the board, the game and session state, what
// the window shows, and every command and click handler. The desktop window draws this state
// and forwards clicks; tests drive it directly.

#include <QObject>

#include "board/Board.h"
#include "play/GameState.h"
#include "play/Ports.h"
#include "play/StartupArgs.h"
#include "replay/ChatIndex.h"

namespace xq {

// What changed, so that the window redraws only that.
enum class Aspect {
    Board,
    Frames,
    Cursor,
    Texts,   // caption lines: status, labMsg, address
    Chat,    // the two message boxes
    Record,  // the record pane as a whole (appends come through recordAppended)
    Commands,
    Buttons,
    Window,
    Style,
    Palette,  // the palette of the custom setup: shown, framed picture
};

enum class HistoryStep { Add, Undo, Change };
// Who asked for a take-back: one computer, this side (the peer agreed), the peer (we agreed).
enum class UndoMode { Local, Initiative, Passivity };

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

enum class ResetStep {
    Full = 0,       // lay out SetupPosition, clear the game, not connected
    Cursor = 1,     // only the board cursor (network play keeps MySide)
    RedSide = 2,    // this player is red (local play)
    Connected = 4,  // the game connection is established
    NetworkStart,   // a network game begins
};

struct Ports {
    Prompter* prompter = nullptr;
    SoundPlayer* sound = nullptr;
    Clock* clock = nullptr;
    Link* link = nullptr;
};

// How a record load ended: replaying, or why not.
enum class LoadOutcome { Replaying, Missing, BadPosition, BlackFirst };
// What one replay step did.
enum class StepOutcome { NotRun, Played, Refused, Faulty };

class Table : public QObject {
    Q_OBJECT
  public:
    Table(Ports ports, StartupArgs startup, QObject* parent = nullptr);

    const GameState& game() const { return game_; }
    const WindowView& view() const { return view_; }
    const Board& board() const { return board_; }
    bool isLoaded() const { return loaded_; }
    const CommandState& command(Cmd cmd) const;

    // Start-up. With "/open " the main window comes at once in local play; otherwise the logon
    // dialog hands over the name, the mode and the port text.
    void OpenFromCommandLine();
    void Logon(const QString& name, bool netMode, const QString& portText);
    // The main window's load: runs once, when the window is first needed.
    void LoadWindow();

    // Commands: menu items, replay buttons and side-panel buttons.
    void Run(Cmd cmd);
    void ButtonDown(int index);
    void ButtonUp(int index);
    void ButtonClick(int index);
    void SayEnter();
    void SetSayText(const QString& text) { view_.SayText = text; }
    void SetAddress(const QString& text) { view_.Address = text; }

    // The two click handlers every move goes through: the mouse, the replay and the peer's
    // moves alike. A board click takes a point in twips on the board picture.
    void PieceClick(int slot, int button = kLeftButton);
    void BoardClick(int button, int x, int y);
    // Judges a move and, when it is allowed, makes it and passes the turn.
    bool CheckMove(int slot, int col, int row);
    void EndGame(int victim);
    void AppendMoveText(int slot, int fc, int fr, int tc, int tr);
    void AppendRecordText(const QString& text);
    bool SelfInCheck() const;
    bool OpponentInCheck() const;

    // The history of the game and the take-back.
    void StepHistory(HistoryStep step);
    void UndoMoves(UndoMode mode);

    // Records and their replay.
    void mnuSaveRecord();
    void mnuLoadRecord();
    LoadOutcome LoadRecord(const QString& path);
    StepOutcome ReplayRecord();
    void mnuTop();
    void mnuStepPlay();
    void mnuAutoPlay();
    void mnuBottom();
    // Ends the automatic and fast replay loops (the window is closing).
    void StopLoops();
    void TimedWait(int milliseconds);

    // Scenes and the custom setup.
    void mnuSaveScene();
    void mnuContinue();
    bool ContinueFrom(const QString& path);
    void mnuCustom();
    void PalettePress(int index);

    // Network play: the connection's events, the messages from the peer, the requests.
    void OnConnectionRequest();
    void OnConnected();
    void OnClosedByPeer();
    void OnGameError(const QString& description);
    void OnListenError(const QString& description);
    void OnOversizedMessage();
    void Receive(const QString& message);
    void mnuLink();
    void mnuLocalIP();
    void mnuRemoteIP();
    void mnuDraw();
    void mnuChange();
    void SwapSides();
    void CloseSockets();

    void mnuNew();
    void mnuReset();
    void mnuLose();
    void mnuSay();
    void mnuUndo();
    void mnuExit();
    void mnuClear();
    void mnuRecord();
    void mnuSound();
    void mnuChessMan(int index);
    void mnuStop();

    // Piece styles and sounds.
    void ApplyManStyle(int style);
    int ManSize() const;  // twips square: 600 for the large styles, 480 for the small
    void PlayWave(const QString& name, const QString& type);

    // Lays out a position as the start of a new game with red to move (a scene, a setup).
    void StartFrom(const std::string& position);

    // The game's life.
    void ResetGame(ResetStep step);
    void ClearGame();
    void ShowTurnIcon();
    void SignSide();
    void InitialBoard();
    void TurnBoard();
    static void ToggleSide(int& side) { side = side == 0 ? 1 : 0; }

  signals:
    void changed(xq::Aspect aspect);
    void exitRequested();
    void recordAppended(const QString& entry);
    void sayFocusRequested();
    // The keyboard focus goes to the palette, or back to the main window.
    void paletteFocusRequested(bool palette);

  private:
    void applyLogon(const QString& name, bool netMode, const QString& portText);
    void endNetworkGame();
    void gameOverSteps();
    void send(const QString& message);
    void sendMove(int slot);
    void startListening();
    void invalidCommandReset(const QString& received);
    void applyReceivedMove(const QString& digits);
    void acceptPosition(const QString& position);
    void answerRequest(const QString& word);
    bool holdsOnlyHeader() const;
    void setMsgCaption(const QString& caption);
    void playMoveSound();
    void placingClick(Point point);
    void playSetupSound();
    bool hasLineToPlay() const;
    void takeBackIntoHand(int slot);
    void setPaletteFrame(int index);
    void setForwardControls(bool enabled);
    void setRewindControls(bool enabled);
    void setAllReplayControls(bool enabled);
    void showReplayChat();
    void replayFailed(bool lastLine);
    void processEvents();
    void playCaptureSound(int victim);
    void refreshChat();
    void showChat(const std::vector<ChatEntry>& entries);
    void setFrame(Frame& frame, bool visible, int slot = kNoSlot);
    void setEnabled(Cmd cmd, bool enabled);
    void setChecked(Cmd cmd, bool checked);
    void setStatus(int line, const QString& text);
    CommandState& state(Cmd cmd);

    Ports ports_;
    StartupArgs startup_;
    bool loaded_ = false;
    Board board_;
    GameState game_;
    ChatIndex recordChat_;
    int movesMade_ = 0;  // moves the handlers made, to tell a played replay line from a refused one
    WindowView view_;
};

}  // namespace xq
