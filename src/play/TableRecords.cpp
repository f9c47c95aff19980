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

// Files hold the position with red at the bottom, as the game keeps it.
void Table::writeRecord(const QString& path, std::function<void()> then) {
    const QByteArray bytes =
        FormatRecord(game_.start().code(), game_.recordText(), game_.chatLog());
    if (!WriteFileSafely(path, bytes)) return tell(QStringLiteral("关闭文件时出错，重试。"), then);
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
    ResetGame(ResetStep::Full);
    ResetGame(ResetStep::RedSide);
    RecordData data;
    const ReadResult read = ReadRecordFile(path, data);
    if (read != ReadResult::Ok) {
        mnuStop();
        return read == ReadResult::Missing ? LoadOutcome::Missing : LoadOutcome::BadPosition;
    }
    replay_.Load(data.moves, data.chat);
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
    return LoadOutcome::Replaying;
}

}  // namespace xq
