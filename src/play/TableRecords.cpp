// Saving the game as a record file and loading one for replay.

#include <QFileInfo>

#include "play/Table.h"
#include "record/RecordFile.h"

namespace xq {

namespace {
const QString kRecordFilter = QStringLiteral("Chinese Chess Record(*.xqr)|*.xqr");
const QString kReplayStatus = QStringLiteral("对局记录回放!");
}  // namespace

void Table::mnuSaveRecord() {
    SaveRecordThen({});
}

void Table::SaveRecordThen(std::function<void()> then) {
    auto done = [then] {
        if (then) then();
    };
    // Nothing to keep: no move, or a network game that holds only its header.
    if (customizing() || !ports_.prompter || game_.recordText().isEmpty() || holdsOnlyHeader())
        return done();
    chooseFile(true, QStringLiteral("保存象棋记录文件"), kRecordFilter, QStringLiteral("xqr"),
               [this, done](const QString& path) {
                   if (path.trimmed().isEmpty()) return done();
                   if (!QFileInfo::exists(path)) return writeRecord(path, done);
                   ask(QStringLiteral("存在同名文件，是否替换？"), [this, path, done](bool yes) {
                       if (!yes) return done();
                       writeRecord(path, done);
                   });
               });
}

// Files hold the position with red at the bottom, as the game keeps it, names and chat so that
// any reader takes them back as words, and the exact moves beside the notation.
void Table::writeRecord(const QString& path, std::function<void()> then) {
    const QString text = game_.fileRecordText();
    const QStringList chat = game_.fileChatLog();
    const QByteArray bytes = FormatRecord(game_.start().code(), text, chat, game_.exactMoves());
    if (!WriteFileSafely(path, bytes)) return tell(QStringLiteral("关闭文件时出错，重试。"), then);
    const int lost = UnencodableCount(text + chat.join(QString()));
    if (lost > 0) setStatus(0, QStringLiteral("有 %1 个字符无法保存，已写作“?”。").arg(lost));
    then();
}

void Table::mnuLoadRecord() {
    if (customizing()) return;
    if (session_.OpenedFromCommandLine) {
        session_.OpenedFromCommandLine = false;
        LoadRecord(session_.RecordPath);
        return;
    }
    chooseFile(false, QStringLiteral("打开象棋记录文件"),
               kRecordFilter + QStringLiteral("|棋隐棋谱(*.xqn)|*.xqn"), QStringLiteral("xqr"),
               [this](const QString& path) {
                   if (path.trimmed().isEmpty()) return;
                   session_.RecordPath = path;
                   LoadRecord(path);
               });
}

LoadOutcome Table::LoadRecord(const QString& path) {
    leaveComputerGame();  // a replay is nobody's game against the computer
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::RedSide);
    RecordData data;
    const ReadResult read = ReadRecordFile(path, data);
    if (read != ReadResult::Ok) {
        mnuStop();
        switch (read) {
            case ReadResult::NotAFile:
                tell(QStringLiteral("“%1”不是普通文件，无法打开。").arg(path));
                return LoadOutcome::NotAFile;
            case ReadResult::TooLarge:
                tell(QStringLiteral("“%1”大于 16 MiB，不是对局记录。").arg(path));
                return LoadOutcome::TooLarge;
            case ReadResult::BadPosition:
                loadFault_ = QString::fromStdString(data.fault);
                return LoadOutcome::BadPosition;
            default: return LoadOutcome::Missing;
        }
    }
    replay_.Load(data.moves, data.chat);
    replay_.exact = std::move(data.exact);
    replay_.exactUpTo = int(replay_.exact.size());
    // The record's start position is laid out at once, the opening when the file gives none.
    newGame(data.setupPosition);
    SignSide();

    setStatus(0, kReplayStatus);
    session_.ReplayMode = true;
    const QString& first = replay_.RecordLines.isEmpty() ? QString() : replay_.RecordLines.front();
    if (first.size() >= 4 && first[3].isDigit()) {
        mnuStop();  // a record that opens with a black move is not replayed
        return LoadOutcome::BlackFirst;
    }
    setRewindControls(false);
    setForwardControls(true);
    setEnabled(Cmd::mnuStop, true);
    setEnabled(Cmd::cmdStop, true);
    view_.Caption = kAppTitle + QStringLiteral(" - ") + path;
    emit changed(Aspect::Window);
    emit changed(Aspect::Record);  // the move list shows every line of the record at once
    return LoadOutcome::Replaying;
}

}  // namespace xq
