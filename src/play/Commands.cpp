/*
 * Maps each command to its control name and back through one table indexed by the enum's value.
 * CommandName reads the table at that index, and CommandByName searches it. The two agree only
 * while the table holds one name per command in the enum's order.
 */
#include "play/Commands.h"

namespace xq {

namespace {
// Each entry must sit at its enumerator's index. For example, Cmd::mnuLevel2 has value 13 and
// reads the 14th entry, "mnuLevel2". An entry inserted or left out shifts every name after it.
constexpr std::array<const char*, kCommandCount> kNames = {
    "mnuNew",
    "mnuCustom",
    "mnuSaveScene",
    "mnuContinue",
    "mnuSaveRecord",
    "mnuLoadRecord",
    "mnuCopyPosition",
    "mnuPastePosition",
    "mnuLibrary",
    "mnuComputerRed",
    "mnuComputerBlack",
    "mnuLevel0",
    "mnuLevel1",
    "mnuLevel2",
    "mnuLevel3",
    "mnuComputerOff",
    "mnuExit",
    "mnuReset",
    "mnuLink",
    "mnuSay",
    "mnuClear",
    "mnuChange",
    "mnuUndo",
    "mnuLose",
    "mnuDraw",
    "mnuHint",
    "mnuTop",
    "mnuStepPlay",
    "mnuAutoPlay",
    "mnuBottom",
    "mnuStop",
    "mnuSound",
    "mnuChessMan0",
    "mnuChessMan1",
    "mnuChessMan2",
    "mnuChessMan3",
    "mnuReferee",
    "mnuEngine",
    "mnuRanksAuto",
    "mnuRanksOne",
    "mnuRanksZero",
    "mnuPgnChinese",
    "mnuPgnIccs",
    "mnuPgnWxf",
    "mnuLanguageAuto",
    "mnuLanguageChinese",
    "mnuLanguageEnglish",
    "mnuRecord",
    "mnuFlip",
    "mnuAnalysis",
    "mnuAnalyseGame",
    "mnuLocalIP",
    "mnuRemoteIP",
    "mnuContent",
    "mnuRule",
    "mnuAbout",
    "cmdTop",
    "cmdStepPlay",
    "cmdAutoPlay",
    "cmdBottom",
    "cmdStop",
};
}  // namespace

QString CommandName(Cmd cmd) {
    return QString::fromLatin1(kNames[static_cast<std::size_t>(cmd)]);
}

// Searches all kCommandCount names in turn with an exact, case-sensitive comparison. A name
// matching no entry gives nothing.
std::optional<Cmd> CommandByName(const QString& name) {
    for (int i = 0; i < kCommandCount; ++i)
        if (name == QLatin1String(kNames[static_cast<std::size_t>(i)])) return static_cast<Cmd>(i);
    return std::nullopt;
}

}  // namespace xq
