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
    if (customizing() || !ports_.prompter) return;
    // Nothing to keep: no move, or a network game that holds only its header.
    if (game_.recordText().isEmpty() || holdsOnlyHeader()) return;

    const QString path = ports_.prompter->SaveFile(QStringLiteral("保存象棋记录文件"),
                                                   kRecordFilter, QStringLiteral("xqr"));
    if (path.trimmed().isEmpty()) return;
    if (QFileInfo::exists(path) &&
        !ports_.prompter->Question(QStringLiteral("存在同名文件，是否替换？")))
        return;
    // Files hold the position with red at the bottom, as the game keeps it.
    const QByteArray bytes =
        FormatRecord(game_.start().code(), game_.recordText(), game_.chatLog());
    if (!WriteFileSafely(path, bytes))
        ports_.prompter->Information(QStringLiteral("关闭文件时出错，重试。"));
}

void Table::mnuLoadRecord() {
    if (customizing()) return;
    if (session_.OpenedFromCommandLine) {
        session_.OpenedFromCommandLine = false;
    } else {
        if (!ports_.prompter) return;
        const QString path = ports_.prompter->OpenFile(
            QStringLiteral("打开象棋记录文件"),
            kRecordFilter + QStringLiteral("|棋隐棋谱(*.xqn)|*.xqn"), QStringLiteral("xqr"));
        if (path.trimmed().isEmpty()) return;
        session_.RecordPath = path;
    }
    LoadRecord(session_.RecordPath);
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
