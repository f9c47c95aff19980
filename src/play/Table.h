#pragma once
// The main window's behaviour without the window: the board, the game and session state, what
// the window shows, and every command and click handler. The desktop window draws this state
// and forwards clicks; tests drive it directly.

#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

#include "board/Board.h"
#include "engine/EngineLink.h"
#include "graph/Evaluation.h"
#include "net/PeerSession.h"
#include "play/Game.h"
#include "play/GameState.h"
#include "play/MoveList.h"
#include "play/Ports.h"
#include "play/ReplayCursor.h"
#include "play/Settings.h"
#include "play/SetupEditor.h"
#include "play/StartupArgs.h"
#include "record/Pgn.h"
#include "replay/NotationReader.h"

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
    Palette,   // the palette of the custom setup: shown, framed picture
    Analysis,  // the analysis pane
    Graph,     // the whole game's evaluations: progress, graph, marks
};

// Who proposes a move: every input hands its moves to the same ProposeMove.
enum class MoveInput { Mouse, Replay, Peer, Engine };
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
    Link* link = nullptr;
    Settings* settings = nullptr;  // none: the defaults, for this run only
};

// How a record load ended: replaying, or why not; a PGN file of several games waits for the
// player to choose one (Choosing) or holds none (NoGames).
enum class LoadOutcome {
    Replaying,
    Missing,
    BadPosition,
    BlackFirst,
    NotAFile,
    TooLarge,
    Choosing,
    NoGames,
};
// What one replay step did.
enum class StepOutcome { NotRun, Played, Refused, Faulty };

class Table : public QObject {
    Q_OBJECT
  public:
    Table(Ports ports, StartupArgs startup, QObject* parent = nullptr);

    const Game& game() const { return game_; }
    const Session& session() const { return session_; }
    const PeerSession& peer() const { return peer_; }
    std::int32_t gamePhase() const { return peer_.gamePhase(); }
    // A box or dialog is open whose answer the game waits for: peer messages wait in order, and
    // the board and the game commands do nothing until it is answered.
    bool boxOpen() const { return !boxes_.empty(); }
    const ReplayCursor& replay() const { return replay_; }
    const SetupEditor& setup() const { return setup_; }
    const WindowView& view() const { return view_; }
    // The board as this screen shows it: turned for the player of black in network play, the
    // setup being made during a custom setup.
    const Board& board() const { return board_; }
    int sideToMove() const { return SideNumber(game_.toMove()); }
    // A custom setup is running, here or at the peer.
    bool customizing() const { return setup_.active() || session_.PeerCustomizing; }
    bool isLoaded() const { return loaded_; }
    // The referee is on: this player's moves may not leave his own king attacked, and a side
    // left without a move loses.
    bool referee() const;
    Settings& settings() const;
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

    // The mouse: a click on a piece selects it or takes it; a board click (a point in twips on
    // the board picture) moves the selected piece there.
    void PieceClick(int slot, int button = kLeftButton);
    void BoardClick(int button, int x, int y);
    // The one move path: the game judges the move (the mover's side, the rules), and a legal
    // move is shown, sounded, sent to the peer and written to the pane. `to` is an absolute
    // square (red at the bottom).
    Verdict ProposeMove(int slot, Square to, MoveInput input, int sourceLine = -1);
    // The game is over: the final position stays; the save question unless a replay ended it.
    void EndGame(Result result, bool offerSave = true);
    bool SelfInCheck() const;
    bool OpponentInCheck() const;

    // The take-back: one or two plies off the game.
    void UndoMoves(UndoMode mode);

    // The move list: the position after a ply is shown without changing the game (the live
    // position when `ply` is the last); the arrows step through it, a line ahead of a replay
    // plays the replay up to it.
    std::vector<MoveListItem> moveList() const;
    int shownPly() const;
    bool browsing() const { return viewPly_.has_value(); }
    void ShowPly(int ply);
    void ShowLive();
    void StepShown(int delta);
    void ActivateMoveItem(const MoveListItem& item);
    void PlayReplayTo(int line);
    void mnuFlip();
    void mnuReferee();

    // The engine: the computer as the opponent of the player of `player`, its level, a hint, the
    // engine program and its rank convention (0 found from the handshake, 1 ranks 1..10, 2
    // ranks 0..9).
    void mnuComputer(Side player);
    void mnuComputerOff();
    void mnuLevel(int level);
    void mnuHint();
    void mnuEngine();
    void mnuRanks(int ranks);
    // 分析: an endless search of the position shown, its evaluation and line in the pane.
    void mnuAnalysis();
    bool analysing() const { return analysisEngine_ != nullptr; }
    // 分析全局: every position of the game (and of a loaded record's lines ahead) searched to a
    // fixed depth in the background, the evaluations drawn as a graph and the mistakes marked.
    struct GameAnalysis {
        Position start;
        std::vector<Move> moves;  // the plies analysed: those played, then the record's lines
        std::vector<Side> movers;
        std::vector<int> lines;  // each ply's record line, -1 for a move made at the board
        std::vector<PackedPosition> after;
        std::optional<PlyEvaluation> startEvaluation;
        std::vector<std::optional<PlyEvaluation>> evaluations;  // after each ply
        std::vector<MoveMark> marks;
        int searched = 0;  // positions done, the start included
        bool running = false;
        int total() const { return int(moves.size()) + 1; }
    };
    void mnuAnalyseGame();
    void CancelGameAnalysis();
    const GameAnalysis& gameAnalysis() const { return graph_; }
    // The analysis belongs to the game on the board: the same start and the same plies so far.
    bool gameAnalysisFits() const;
    // A click on the graph: the position after that ply (0-based), played up to in a replay.
    void ShowAnalysedPly(int index);
    void SetGraphDepth(int depth) { graphDepth_ = depth; }
    // How often the pane may change while the engine searches; a few times a second.
    void SetAnalysisInterval(int milliseconds) { analysisPublish_.setInterval(milliseconds); }
    std::optional<Side> computerSide() const { return computer_; }
    bool engineThinking() const;
    const EngineLink* engine() const { return engine_.get(); }

    // Records and their replay.
    void mnuSaveRecord();
    // Saves the game through the file dialog (and the replace question); `then` runs when the
    // chain is over, saved or not.
    void SaveRecordThen(std::function<void()> then);
    void mnuLoadRecord();
    LoadOutcome LoadRecord(const QString& path);
    // Why the last record load found its start position broken.
    const QString& loadFault() const { return loadFault_; }
    // Replays one game of a PGN file (`index` among the file's games).
    void LoadPgnGame(const PgnGame& game, const QString& path, int index);
    // The game 保存记录 writes: during the replay of a PGN game its tags, names and comments up
    // to the ply reached are added to the plies played.
    Game gameToKeep() const;
    // 复制局面 and 粘贴局面; PGN moves are written in the notation chosen under 选项.
    void mnuCopyPosition();
    // The position on the board: the ply browsed, the setup's during a setup, else the game's.
    Position shownPosition() const;
    // A game of the library: file `path` (a PGN file's game `index`, or a record), replayed up
    // to `ply` plies. False when the file no longer holds it.
    bool OpenLibraryGame(const QString& path, int index, int ply);
    // 最近打开: the records, PGN files and scenes opened or saved last, the newest first; one is
    // opened as 加载记录 or 解盘 would open it (a file gone is told and leaves the list).
    QStringList recentFiles() const;
    void OpenRecent(const QString& path);
    void mnuPastePosition();
    void mnuPgnNotation(int notation);
    void mnuLanguage(int language);
    StepOutcome ReplayRecord();
    void mnuTop();
    void mnuStepPlay();
    void mnuAutoPlay();
    void mnuBottom();
    // Ends automatic play (the window is closing).
    void StopLoops();
    // The pause between two moves of automatic play; one second unless a test shortens it.
    void SetReplayInterval(int milliseconds) { autoPlay_.setInterval(milliseconds); }
    bool autoPlaying() const { return autoPlay_.isActive(); }
    // How long a guest may take to greet before the host cuts it off; 30 seconds.
    void SetGreetingTimeout(int milliseconds) { greeting_.setInterval(milliseconds); }

    // Scenes and the custom setup.
    void mnuSaveScene();
    void mnuContinue();
    bool ContinueFrom(const QString& path);
    void mnuCustom();
    void PalettePress(int index);
    // The palette closed during a setup: on one computer the setup is dropped.
    void CancelSetup();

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
    void TurnBoard();
    static void ToggleSide(int& side) { side = side == 0 ? 1 : 0; }

  signals:
    void changed(xq::Aspect aspect);
    void exitRequested();
    // 棋谱库: the window opens the library.
    void libraryRequested();
    // The list of recent files changed.
    void recentChanged();
    // The game is over (a king taken, a mate or stalemate by the referee); its final position
    // stays on the board.
    void gameEnding();
    void recordAppended(const QString& entry);
    void sayFocusRequested();
    // The keyboard focus goes to the palette, or back to the main window.
    void paletteFocusRequested(bool palette);

  private:
    enum class BoxKind { Plain, PeerRequest };
    struct Box {
        int id;
        BoxKind kind;
    };
    // Boxes asked asynchronously; the continuation runs when the person answers, unless the box
    // was withdrawn meanwhile.
    void tell(const QString& text, std::function<void()> then = {});
    void ask(const QString& text, std::function<void(bool)> then, BoxKind kind = BoxKind::Plain);
    void chooseFile(bool save, const QString& title, const QString& filter, const QString& suffix,
                    std::function<void(QString)> then);
    int openBox(BoxKind kind);
    bool settleBox(int id);
    void withdrawPeerQuestions();
    // The save question: Yes saves through the file dialog; `then` runs when that is over.
    void askToSave(const QString& question, std::function<void()> then);
    // Whatever the peer left waiting is dropped: its questions, the guess, this side's request
    // and its waiting dialog, the wait for its greeting.
    void dropPeerRequests();
    // This side's request to the peer: pending before it goes out, the answer may come at once.
    void request(Request what, const QString& message);
    // A question about the peer's request, answered with `yes` or `no` to the peer.
    void answerPeer(const QString& question, const QString& yes, const QString& no,
                    std::function<void()> onYes);
    // A network game ends with this result: the pane, the save question, then no game.
    void endNetworkGameWith(Result result, std::function<void()> after = {});
    // Peer messages and connection events, in order; they wait while a box is open.
    void post(std::function<void()> event, Word word = Word::Unknown);
    void schedulePump();
    void pump();
    void handleMessage(const Message& m);
    void openWait();
    void closeWait();
    void closeGuess();
    void guessAnswered(const QString& letter);
    void connectionLost(const QString& info);
    void cutConnection(const QString& status);
    void returnToListening();
    void finishEndGame();
    void refereeAfter(MoveInput input);
    void showPassingNote(const QString& text);
    void clearPassingNote();
    Position positionAfter(int ply) const;
    enum class EngineTask { None, Move, Hint, Draw };
    void withEngine(std::function<void()> then);
    QString enginePath() const;
    std::unique_ptr<EngineLink> newEngineLink() const;
    void offerEngineChoice(const QString& why);
    void engineFailed(const QString& reason);
    void engineInfo(int search, const SearchInfo& info);
    void engineMove(int search, std::optional<Move> move);
    void restartEngine();
    void layComputerView();
    void refreshComputerCommands();
    void setComputerCommands(bool enabled);
    void leaveComputerGame();
    void computerTurn();
    void think(EngineTask task, const Position& position, SearchLimit limit);
    void stopThinking();
    void computerHasNoMove();
    void offerComputerDraw();
    void answerDraw(int computerCentipawns);
    void resignToComputer();
    void takeBackFromComputer();
    void showHint(const std::optional<Move>& move);
    void followShownPosition();
    void stopAnalysis();
    void analysisInfo(int search, const SearchInfo& info);
    void publishAnalysis();
    void analyseNextPosition();
    void finishGraphPosition(std::optional<PlyEvaluation> evaluation);
    bool collectRecordPlies(GameAnalysis& into) const;
    void markMistakes(std::vector<MoveListItem>& items) const;
    void dropGameAnalysis();
    void writeRecord(const QString& path, std::function<void()> then);
    void applyLogon(const QString& name, bool netMode, const QString& portText);
    // A new game from a position in this screen's view: the board, the turn, the pane.
    void newGame(const std::string& screenPosition, Side toMove = Side::Red);
    LoadOutcome loadPgnFile(const QString& path);
    void pgnResultReached();
    void rememberRecent(const QString& path);
    void writePgn(const QString& path, std::function<void()> then);
    void restartGame();
    void startNewLocalGame();
    void gameChanged();
    void syncBoard();
    void syncTurn();
    void dropSelection();
    void autoStep();
    void endNetworkGame();
    void gameOverSteps(std::function<void()> after = {});
    void send(const QString& message);
    void sendMove(const Ply& ply);
    void startListening();
    void invalidCommandReset(const QString& received);
    void applyReceivedMove(const QString& digits);
    void acceptPosition(const QString& position);
    void answerRequest(const Message& message);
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
    NotationResult readLine(int index);
    void playPlySound(const Ply& ply);
    void refreshChat();
    void showChat(const std::vector<ChatEntry>& entries);
    void setFrame(Frame& frame, bool visible, int slot = kNoSlot);
    Square toScreen(Square absolute) const;
    void setEnabled(Cmd cmd, bool enabled);
    void setChecked(Cmd cmd, bool checked);
    void setStatus(int line, const QString& text);
    CommandState& state(Cmd cmd);

    Ports ports_;
    StartupArgs startup_;
    bool loaded_ = false;
    Game game_;
    Session session_;
    ReplayCursor replay_;
    SetupEditor setup_;
    Board board_;  // what the screen shows, drawn from the game or the setup
    WindowView view_;
    QTimer autoPlay_;
    PeerSession peer_;
    QTimer greeting_;
    std::vector<Box> boxes_;
    int lastBox_ = 0;
    struct Event {
        std::function<void()> run;
        Word word;
    };
    std::deque<Event> inbox_;
    bool pumpQueued_ = false;
    int guessToken_ = 0;
    QString loadFault_;  // a guess answered after it was withdrawn is ignored
    mutable Settings ownSettings_;
    std::optional<int> viewPly_;  // the ply shown from the move list; none: the live position
    bool liveFramed_ = false;     // the red frame of the live position, while looking back
    bool noteShown_ = false;
    QString statusBeforeNote_;
    QString statusBeforeEnd_;
    std::optional<Game> beforeSetup_;  // the game a setup on one computer replaces
    bool turnedBeforeSetup_ = false;
    Side setupToMove_ = Side::Red;      // a pasted position keeps its side to move
    std::optional<PgnGame> loadedPgn_;  // the PGN game being replayed
    std::unique_ptr<EngineLink> engine_;
    std::function<void()> whenEngineReady_;  // what waits for the engine's handshake
    EngineTask engineTask_ = EngineTask::None;
    int engineSearch_ = 0;
    std::optional<Side> computer_;       // the side the computer plays
    std::optional<int> lastEvaluation_;  // centipawns for the side to move of the last search
    std::vector<Move> lastLine_;
    std::optional<Position> searched_;
    bool drawOffered_ = false;
    int hintPly_ = -1;
    std::unique_ptr<EngineLink> analysisEngine_;  // its own process, apart from the opponent's
    int analysisSearch_ = 0;
    std::optional<Position> analysed_;
    std::optional<SearchInfo> analysisPending_;
    QTimer analysisPublish_;
    GameAnalysis graph_;
    std::unique_ptr<EngineLink> graphEngine_;
    std::optional<SearchInfo> graphInfo_;
    int graphDepth_ = 12;
};

// Fairy-Stockfish on the PATH or in the games folders; empty when it is not installed.
QString FindEngine();

}  // namespace xq
