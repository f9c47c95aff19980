#include "engine/EngineLink.h"

#include <QPointer>
#include <algorithm>
#include <string>

#include "record/Fen.h"

namespace xq {

namespace {

// No sane engine writes a line this long; one that does is not listened to any further.
constexpr qsizetype kLongestLine = 64 * 1024;

// A word of the engine's, short enough to be shown to the player.
QString Shown(const QByteArray& word) {
    QString text = QString::fromUtf8(word);
    if (text.size() > 16) text = text.left(16) + QStringLiteral("…");
    return text;
}

QString IllegalMove(const QByteArray& word) {
    return EngineLink::tr("象棋引擎给出了不合规则的着法：%1。").arg(Shown(word));
}

}  // namespace

EngineLink::EngineLink(QObject* parent) : QObject(parent) {
    deadline_.setSingleShot(true);
    quitTimer_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &EngineLink::deadlinePassed);
    connect(&quitTimer_, &QTimer::timeout, this, [this] {
        if (processRunning()) process_.kill();
    });

    // What the engine writes on its error channel is of no use to the player; it is discarded
    // rather than left to pile up.
    process_.setStandardErrorFile(QProcess::nullDevice());
    connect(&process_, &QProcess::started, this, [this] {
        if (state_ == State::Starting && !startPending_) send("uci");
    });
    connect(&process_, &QProcess::readyReadStandardOutput, this, &EngineLink::readLines);
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart || startPending_) return;
        fail(tr("无法启动象棋引擎：%1（%2）。").arg(program_, process_.errorString()));
    });
    connect(&process_, &QProcess::finished, this, &EngineLink::processEnded);
}

EngineLink::~EngineLink() {
    QObject::disconnect(&process_, nullptr, this, nullptr);
    deadline_.stop();
    quitTimer_.stop();
    if (processRunning()) {
        // Killed, the process ends at once; close() then only collects it.
        process_.kill();
        process_.close();
    }
}

void EngineLink::Start(const QString& program, const QStringList& arguments) {
    if (talking()) return;
    ++generation_;
    program_ = program;
    arguments_ = arguments;
    offersVariant_ = false;
    offersSkill_ = false;
    skillMin_ = -1000000;
    skillMax_ = 1000000;
    name_.clear();
    uciOk_ = false;
    running_ = 0;
    dropAnswer_ = false;
    queued_.reset();
    pending_.clear();
    quitTimer_.stop();
    state_ = State::Starting;
    deadline_.start(handshakeTime_ + grace_);
    if (processRunning()) {
        // The last engine is still on its way out (after Quit or a failure): the new one starts
        // once it has gone, and nothing more it says is listened to.
        startPending_ = true;
        process_.kill();
        return;
    }
    launch();
}

void EngineLink::launch() {
    process_.start(program_, arguments_, QIODevice::ReadWrite);
}

void EngineLink::SetSkill(int level) {
    skill_ = level;
    if (uciOk_ && talking() && offersSkill_)
        send("setoption name Skill Level value " +
             QByteArray::number(std::clamp(level, skillMin_, skillMax_)));
}

void EngineLink::NewGame() {
    if (!uciOk_ || !talking()) return;
    Stop();
    send("ucinewgame");
    send("isready");
}

int EngineLink::Search(const Position& position, SearchLimit limit) {
    if (state_ != State::Ready && state_ != State::Searching) return 0;
    if (!position.bothKings() || KingAttacked(position.board(), Opposite(position.toMove())))
        return 0;
    const Request request{++searchId_, position, limit};
    if (running_ != 0) {
        // The engine answers one search at a time: the running one is stopped, and the new one
        // is sent once its best move (which nobody wants any more) has come.
        askToStop();
        queued_ = request;
        state_ = State::Searching;
    } else {
        begin(request);
    }
    return request.id;
}

void EngineLink::Stop() {
    queued_.reset();
    askToStop();
    if (state_ == State::Searching) state_ = State::Ready;
}

void EngineLink::Quit() {
    const bool wasTalking = talking();
    if (talking() || state_ == State::Failed) state_ = State::Stopped;
    running_ = 0;
    queued_.reset();
    deadline_.stop();
    startPending_ = false;
    if (!processRunning()) return;
    if (wasTalking) {
        send("quit");
        process_.closeWriteChannel();
    }
    quitTimer_.start(grace_);
}

void EngineLink::begin(const Request& request) {
    running_ = request.id;
    dropAnswer_ = false;
    searched_ = request.position;
    limit_ = request.limit;
    state_ = State::Searching;
    send("position fen " + QByteArray::fromStdString(PositionToFen(request.position)));
    const int value = std::max(1, request.limit.value);
    switch (request.limit.kind) {
        case SearchLimit::Kind::MoveTime:
            send("go movetime " + QByteArray::number(value));
            deadline_.start(value + grace_);
            break;
        case SearchLimit::Kind::Depth:
            send("go depth " + QByteArray::number(value));
            deadline_.stop();
            break;
        case SearchLimit::Kind::Infinite:
            send("go infinite");
            deadline_.stop();
            break;
    }
}

void EngineLink::askToStop() {
    if (running_ == 0 || dropAnswer_) return;
    send("stop");
    dropAnswer_ = true;
    // A stopped engine answers at once.
    deadline_.start(grace_);
}

void EngineLink::send(const QByteArray& line) {
    if (!processRunning()) return;
    process_.write(line + '\n');
}

void EngineLink::readLines() {
    QByteArray data = std::exchange(pending_, {}) + process_.readAllStandardOutput();
    if (startPending_ || !talking()) return;  // an engine on its way out
    const QPointer<EngineLink> self(this);
    const int generation = generation_;
    qsizetype from = 0;
    for (;;) {
        const qsizetype end = data.indexOf('\n', from);
        if (end < 0) break;
        if (end - from > kLongestLine) {
            fail(tr("象棋引擎发来的一行过长。"));
            return;
        }
        const QByteArray line = data.mid(from, end - from);
        from = end + 1;
        handleLine(line);
        // A handler may have ended the link, failed it, started it afresh, or deleted it.
        if (!self || generation_ != generation || !talking()) return;
    }
    data.remove(0, from);
    if (data.size() > kLongestLine) {
        fail(tr("象棋引擎发来的一行过长。"));
        return;
    }
    pending_ = std::move(data);
}

void EngineLink::handleLine(const QByteArray& line) {
    const QByteArray simple = line.simplified();  // also drops the \r of \r\n
    if (simple.isEmpty()) return;
    const QList<QByteArray> words = simple.split(' ');
    const QByteArray& first = words.front();
    if (state_ == State::Starting) {
        if (first == "id" && words.size() > 2 && words[1] == "name") {
            name_ = QString::fromUtf8(words.mid(2).join(' '));
        } else if (first == "option") {
            handleOption(words);
        } else if (first == "uciok") {
            if (!uciOk_) handleHandshakeDone();
        } else if (first == "readyok" && uciOk_) {
            state_ = State::Ready;
            deadline_.stop();
            emit readied();
        }
        return;
    }
    if (first == "info") {
        handleInfo(words);
    } else if (first == "bestmove") {
        handleBestMove(words);
    }
}

void EngineLink::handleOption(const QList<QByteArray>& words) {
    // option name <words...> type <type> [default x] [min x] [max x] [var x]...
    if (words.size() < 4 || words[1] != "name") return;
    const qsizetype type = words.indexOf("type", 2);
    if (type < 0) return;
    const QByteArray name = words.mid(2, type - 2).join(' ').toLower();
    if (name == "uci_variant") {
        offersVariant_ = true;
    } else if (name == "skill level") {
        offersSkill_ = true;
        for (qsizetype i = type + 1; i + 1 < words.size(); ++i) {
            bool ok = false;
            const int value = words[i + 1].toInt(&ok);
            if (!ok) continue;
            if (words[i] == "min") skillMin_ = value;
            if (words[i] == "max") skillMax_ = value;
        }
        if (skillMin_ > skillMax_) std::swap(skillMin_, skillMax_);
    }
}

void EngineLink::handleHandshakeDone() {
    uciOk_ = true;
    if (!rankOverridden_) rankBase_ = offersVariant_ ? RankBase::One : RankBase::Zero;
    if (offersVariant_) send("setoption name UCI_Variant value xiangqi");
    send("setoption name Threads value 1");
    if (skill_ && offersSkill_)
        send("setoption name Skill Level value " +
             QByteArray::number(std::clamp(*skill_, skillMin_, skillMax_)));
    send("isready");
}

void EngineLink::handleInfo(const QList<QByteArray>& words) {
    if (running_ == 0 || dropAnswer_ || !searched_) return;
    SearchInfo found;
    bool scored = false;
    qsizetype pv = words.size();
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QByteArray& word = words[i];
        bool ok = false;
        if (word == "string") {
            return;  // free text to the end of the line
        } else if (word == "depth") {
            if (i + 1 >= words.size()) return;
            found.depth = words[++i].toInt(&ok);
            if (!ok) return;
        } else if (word == "score") {
            if (i + 2 >= words.size()) return;
            const int value = words[i + 2].toInt(&ok);
            if (!ok) return;
            if (words[i + 1] == "cp") {
                found.centipawns = value;
            } else if (words[i + 1] == "mate") {
                found.mateIn = value;
            } else {
                return;
            }
            scored = true;
            i += 2;
        } else if (word == "pv") {
            pv = i + 1;
            break;
        }
    }
    if (!scored) return;
    // The line is kept as far as it is legal, played out on a board of its own.
    Position line = *searched_;
    for (qsizetype i = pv; i < words.size(); ++i) {
        const std::optional<UciMove> uci = ParseUciMove(words[i].toStdString(), rankBase_);
        if (!uci) break;
        const std::optional<Move> move = StandardMoveOf(line, *uci);
        if (!move) break;
        found.pv.push_back(*move);
        line.make(*move);
    }
    emit info(running_, found);
}

void EngineLink::handleBestMove(const QList<QByteArray>& words) {
    if (running_ == 0) return;  // not asked for
    const int id = running_;
    const bool wanted = !dropAnswer_;
    running_ = 0;
    dropAnswer_ = false;
    deadline_.stop();
    if (queued_) {
        const Request next = *queued_;
        queued_.reset();
        begin(next);
        return;
    }
    state_ = State::Ready;
    if (!wanted || !searched_) return;
    const QByteArray word = words.value(1);
    if (word.isEmpty()) {
        fail(tr("象棋引擎没有给出着法。"));
        return;
    }
    if (word == "(none)" || word == "0000") {
        // Believed only when it is true: the side to move has no legal move.
        if (HasStandardMove(*searched_)) {
            fail(IllegalMove(word));
            return;
        }
        emit bestMove(id, std::nullopt);
        return;
    }
    const std::optional<UciMove> uci = ParseUciMove(word.toStdString(), rankBase_);
    const std::optional<Move> move = uci ? StandardMoveOf(*searched_, *uci) : std::nullopt;
    if (!move) {
        fail(IllegalMove(word));
        return;
    }
    emit bestMove(id, move);
}

void EngineLink::deadlinePassed() {
    if (state_ == State::Starting) {
        fail(tr("象棋引擎没有回应。"));
    } else if (running_ != 0) {
        fail(dropAnswer_ ? tr("象棋引擎没有回应。") : tr("象棋引擎超时。"));
    }
}

void EngineLink::processEnded() {
    if (startPending_) {
        startPending_ = false;
        pending_.clear();
        launch();
        return;
    }
    quitTimer_.stop();
    fail(tr("象棋引擎意外退出。"));
}

void EngineLink::fail(const QString& reason) {
    if (!talking()) return;
    state_ = State::Failed;
    running_ = 0;
    queued_.reset();
    deadline_.stop();
    pending_.clear();
    if (processRunning()) process_.kill();
    emit failed(reason);
}

}  // namespace xq
