/*
 * Builds, on first use, the one table the main window's menu bar is made from: five top-level
 * menus, each with a name, a caption and its items in order. Three helpers make the entries. item
 * ties a Cmd to its caption and an optional shortcut, and takes its object name from CommandName.
 * bar makes a separator, and sub nests a list of items under a name and caption that carry no
 * command. Every caption marked with QT_TRANSLATE_NOOP stays the Chinese source text here, so
 * whatever translates it must look it up in the xq::MainMenus context.
 */
#include "app/MenuTable.h"

#include <QCoreApplication>

namespace xq {

namespace {
// The object name comes from the command itself, so two items built for the same Cmd would share
// one name. The submenu list stays empty.
MenuItem item(Cmd cmd, const char* caption, QKeySequence shortcut = {}) {
    return {cmd, CommandName(cmd), QString::fromUtf8(caption), shortcut, {}};
}
// A separator has no command to name it, so its object name is passed in, and each call here gives
// a distinct one, such as mnuGameBar0 to mnuGameBar3. Its caption is a lone hyphen and it has no
// shortcut.
MenuItem bar(const char* name) {
    return {std::nullopt, QString::fromLatin1(name), "-", {}, {}};
}
// A submenu has no command and no shortcut of its own. Its items are moved in and may hold
// separators, so nesting runs through MenuItem::submenu.
MenuItem sub(const char* name, const char* caption, std::vector<MenuItem> items) {
    return {
        std::nullopt, QString::fromLatin1(name), QString::fromUtf8(caption), {}, std::move(items)};
}
}  // namespace

// The function-local static is built once, on the first call, and C++ makes that initialisation
// thread-safe. Every later call returns a reference to the same vector, which lives until the
// program ends.
const std::vector<Menu>& MainMenus() {
    // QT_TRANSLATE_NOOP only marks a caption for extraction and yields it unchanged. The letter
    // after an ampersand is the access key: in "定制棋局(&t)" it is t. The two language names under
    // mnuLanguage are left unmarked, so no translation entry is extracted for them. QKeySequence
    // parses shortcuts from portable text such as "Ctrl+Shift+C".
    static const std::vector<Menu> menus = {
        {"mnuGame",
         QT_TRANSLATE_NOOP("xq::MainMenus", "游戏(&G)"),
         {item(Cmd::mnuNew, QT_TRANSLATE_NOOP("xq::MainMenus", "新局(&N)")),
          item(Cmd::mnuCustom, QT_TRANSLATE_NOOP("xq::MainMenus", "定制棋局(&t)")),
          bar("mnuGameBar0"),
          item(Cmd::mnuSaveScene, QT_TRANSLATE_NOOP("xq::MainMenus", "封盘(&S)")),
          item(Cmd::mnuContinue, QT_TRANSLATE_NOOP("xq::MainMenus", "解盘(&C)")),
          bar("mnuGameBar1"),
          item(Cmd::mnuSaveRecord, QT_TRANSLATE_NOOP("xq::MainMenus", "保存记录(&R)")),
          item(Cmd::mnuLoadRecord, QT_TRANSLATE_NOOP("xq::MainMenus", "加载记录(&L)")),
          item(Cmd::mnuCopyPosition, QT_TRANSLATE_NOOP("xq::MainMenus", "复制局面(&Y)"),
               QKeySequence("Ctrl+Shift+C")),
          item(Cmd::mnuPastePosition, QT_TRANSLATE_NOOP("xq::MainMenus", "粘贴局面(&V)"),
               QKeySequence("Ctrl+Shift+V")),
          item(Cmd::mnuLibrary, QT_TRANSLATE_NOOP("xq::MainMenus", "棋谱库(&K)"),
               QKeySequence("Ctrl+L")),
          bar("mnuGameBar2"),
          sub("mnuComputer", QT_TRANSLATE_NOOP("xq::MainMenus", "人机对弈(&P)"),
              {item(Cmd::mnuComputerRed, QT_TRANSLATE_NOOP("xq::MainMenus", "执红先走(&R)")),
               item(Cmd::mnuComputerBlack, QT_TRANSLATE_NOOP("xq::MainMenus", "执黑后走(&B)")),
               bar("mnuComputerBar0"),
               item(Cmd::mnuLevel0, QT_TRANSLATE_NOOP("xq::MainMenus", "入门")),
               item(Cmd::mnuLevel1, QT_TRANSLATE_NOOP("xq::MainMenus", "业余")),
               item(Cmd::mnuLevel2, QT_TRANSLATE_NOOP("xq::MainMenus", "专业")),
               item(Cmd::mnuLevel3, QT_TRANSLATE_NOOP("xq::MainMenus", "大师")),
               bar("mnuComputerBar1"),
               item(Cmd::mnuComputerOff, QT_TRANSLATE_NOOP("xq::MainMenus", "结束人机对弈(&E)"))}),
          bar("mnuGameBar3"), item(Cmd::mnuExit, QT_TRANSLATE_NOOP("xq::MainMenus", "退出(&e)"))}},
        {"mnuControl",
         QT_TRANSLATE_NOOP("xq::MainMenus", "操作(&C)"),
         {item(Cmd::mnuReset, QT_TRANSLATE_NOOP("xq::MainMenus", "重置(&t)")),
          item(Cmd::mnuLink, QT_TRANSLATE_NOOP("xq::MainMenus", "连向(&L)")), bar("mnuControlBar0"),
          item(Cmd::mnuSay, QT_TRANSLATE_NOOP("xq::MainMenus", "对话(&S)")),
          item(Cmd::mnuClear, QT_TRANSLATE_NOOP("xq::MainMenus", "清空(&C)")),
          item(Cmd::mnuChange, QT_TRANSLATE_NOOP("xq::MainMenus", "交换(&C)")),
          item(Cmd::mnuUndo, QT_TRANSLATE_NOOP("xq::MainMenus", "悔棋(&U)"),
               QKeySequence("Ctrl+Z")),
          item(Cmd::mnuLose, QT_TRANSLATE_NOOP("xq::MainMenus", "认输(&L)")),
          item(Cmd::mnuDraw, QT_TRANSLATE_NOOP("xq::MainMenus", "提和(&D)")),
          item(Cmd::mnuHint, QT_TRANSLATE_NOOP("xq::MainMenus", "提示(&H)"),
               QKeySequence("Ctrl+H")),
          bar("mnuControlBar1"),
          item(Cmd::mnuTop, QT_TRANSLATE_NOOP("xq::MainMenus", "快速倒带(&T)")),
          item(Cmd::mnuStepPlay, QT_TRANSLATE_NOOP("xq::MainMenus", "步进播放(&S)"),
               QKeySequence("Ctrl+S")),
          item(Cmd::mnuAutoPlay, QT_TRANSLATE_NOOP("xq::MainMenus", "自动播放(&A)")),
          item(Cmd::mnuBottom, QT_TRANSLATE_NOOP("xq::MainMenus", "快速播放(&Q)")),
          item(Cmd::mnuStop, QT_TRANSLATE_NOOP("xq::MainMenus", "结束播放(&p)"))}},
        {"mnuOptions",
         QT_TRANSLATE_NOOP("xq::MainMenus", "选项(&O)"),
         {item(Cmd::mnuSound, QT_TRANSLATE_NOOP("xq::MainMenus", "声音效果(&o)")),
          bar("mnuOptionsBar0"),
          item(Cmd::mnuChessMan0, QT_TRANSLATE_NOOP("xq::MainMenus", "碧玉大棋子")),
          item(Cmd::mnuChessMan1, QT_TRANSLATE_NOOP("xq::MainMenus", "碧玉小棋子")),
          item(Cmd::mnuChessMan2, QT_TRANSLATE_NOOP("xq::MainMenus", "彩石大棋子")),
          item(Cmd::mnuChessMan3, QT_TRANSLATE_NOOP("xq::MainMenus", "彩石小棋子")),
          bar("mnuOptionsBar1"),
          item(Cmd::mnuReferee, QT_TRANSLATE_NOOP("xq::MainMenus", "规则裁判(&J)")),
          sub("mnuEngines", QT_TRANSLATE_NOOP("xq::MainMenus", "象棋引擎(&E)"),
              {item(Cmd::mnuEngine, QT_TRANSLATE_NOOP("xq::MainMenus", "选择引擎程序(&P)…")),
               bar("mnuEnginesBar0"),
               item(Cmd::mnuRanksAuto, QT_TRANSLATE_NOOP("xq::MainMenus", "行号自动识别")),
               item(Cmd::mnuRanksOne, QT_TRANSLATE_NOOP("xq::MainMenus", "行号 1–10")),
               item(Cmd::mnuRanksZero, QT_TRANSLATE_NOOP("xq::MainMenus", "行号 0–9"))}),
          sub("mnuPgnNotation", QT_TRANSLATE_NOOP("xq::MainMenus", "PGN 记谱(&N)"),
              {item(Cmd::mnuPgnChinese, QT_TRANSLATE_NOOP("xq::MainMenus", "中文记谱")),
               item(Cmd::mnuPgnIccs, QT_TRANSLATE_NOOP("xq::MainMenus", "ICCS 坐标")),
               item(Cmd::mnuPgnWxf, QT_TRANSLATE_NOOP("xq::MainMenus", "WXF 记谱"))}),
          sub("mnuLanguage", QT_TRANSLATE_NOOP("xq::MainMenus", "界面语言(&L)"),
              {item(Cmd::mnuLanguageAuto, QT_TRANSLATE_NOOP("xq::MainMenus", "跟随系统")),
               // each language by its own name, in every language
               item(Cmd::mnuLanguageChinese, "中文"),  // stays Chinese
               item(Cmd::mnuLanguageEnglish, "English")})}},
        {"mnuView",
         QT_TRANSLATE_NOOP("xq::MainMenus", "查看(&V)"),
         {item(Cmd::mnuRecord, QT_TRANSLATE_NOOP("xq::MainMenus", "对弈记录(&R)")),
          item(Cmd::mnuFlip, QT_TRANSLATE_NOOP("xq::MainMenus", "翻转棋盘(&F)")),
          item(Cmd::mnuAnalysis, QT_TRANSLATE_NOOP("xq::MainMenus", "分析(&A)")),
          item(Cmd::mnuAnalyseGame, QT_TRANSLATE_NOOP("xq::MainMenus", "分析全局(&W)")),
          bar("mnuViewBar0"),
          item(Cmd::mnuLocalIP, QT_TRANSLATE_NOOP("xq::MainMenus", "本机IP(L)")),
          item(Cmd::mnuRemoteIP, QT_TRANSLATE_NOOP("xq::MainMenus", "对方IP(&R)"))}},
        {"mnuHelp",
         QT_TRANSLATE_NOOP("xq::MainMenus", "帮助(&H)"),
         {item(Cmd::mnuContent, QT_TRANSLATE_NOOP("xq::MainMenus", "主题(&C)")),
          item(Cmd::mnuRule, QT_TRANSLATE_NOOP("xq::MainMenus", "象棋规则(&R)")),
          bar("mnuHelpBar0"), item(Cmd::mnuAbout, QT_TRANSLATE_NOOP("xq::MainMenus", "关于(&A)"))}},
    };
    return menus;
}

}  // namespace xq
