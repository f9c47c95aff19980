#include "app/MenuTable.h"

namespace xq {

namespace {
MenuItem item(Cmd cmd, const char* caption, QKeySequence shortcut = {}) {
    return {cmd, CommandName(cmd), QString::fromUtf8(caption), shortcut, {}};
}
MenuItem bar(const char* name) {
    return {std::nullopt, QString::fromLatin1(name), "-", {}, {}};
}
MenuItem sub(const char* name, const char* caption, std::vector<MenuItem> items) {
    return {
        std::nullopt, QString::fromLatin1(name), QString::fromUtf8(caption), {}, std::move(items)};
}
}  // namespace

const std::vector<Menu>& MainMenus() {
    static const std::vector<Menu> menus = {
        {"mnuGame",
         "游戏(&G)",
         {item(Cmd::mnuNew, "新局(&N)"), item(Cmd::mnuCustom, "定制棋局(&t)"), bar("mnuGameBar0"),
          item(Cmd::mnuSaveScene, "封盘(&S)"), item(Cmd::mnuContinue, "解盘(&C)"),
          bar("mnuGameBar1"), item(Cmd::mnuSaveRecord, "保存记录(&R)"),
          item(Cmd::mnuLoadRecord, "加载记录(&L)"),
          item(Cmd::mnuCopyPosition, "复制局面(&Y)", QKeySequence("Ctrl+Shift+C")),
          item(Cmd::mnuPastePosition, "粘贴局面(&V)", QKeySequence("Ctrl+Shift+V")),
          item(Cmd::mnuLibrary, "棋谱库(&K)", QKeySequence("Ctrl+L")),
          bar("mnuGameBar2"),
          sub("mnuComputer", "人机对弈(&P)",
              {item(Cmd::mnuComputerRed, "执红先走(&R)"),
               item(Cmd::mnuComputerBlack, "执黑后走(&B)"), bar("mnuComputerBar0"),
               item(Cmd::mnuLevel0, "入门"), item(Cmd::mnuLevel1, "业余"),
               item(Cmd::mnuLevel2, "专业"), item(Cmd::mnuLevel3, "大师"), bar("mnuComputerBar1"),
               item(Cmd::mnuComputerOff, "结束人机对弈(&E)")}),
          bar("mnuGameBar3"), item(Cmd::mnuExit, "退出(&e)")}},
        {"mnuControl",
         "操作(&C)",
         {item(Cmd::mnuReset, "重置(&t)"), item(Cmd::mnuLink, "连向(&L)"), bar("mnuControlBar0"),
          item(Cmd::mnuSay, "对话(&S)"), item(Cmd::mnuClear, "清空(&C)"),
          item(Cmd::mnuChange, "交换(&C)"), item(Cmd::mnuUndo, "悔棋(&U)", QKeySequence("Ctrl+Z")),
          item(Cmd::mnuLose, "认输(&L)"), item(Cmd::mnuDraw, "提和(&D)"),
          item(Cmd::mnuHint, "提示(&H)", QKeySequence("Ctrl+H")), bar("mnuControlBar1"),
          item(Cmd::mnuTop, "快速倒带(&T)"),
          item(Cmd::mnuStepPlay, "步进播放(&S)", QKeySequence("Ctrl+S")),
          item(Cmd::mnuAutoPlay, "自动播放(&A)"), item(Cmd::mnuBottom, "快速播放(&Q)"),
          item(Cmd::mnuStop, "结束播放(&p)")}},
        {"mnuOptions",
         "选项(&O)",
         {item(Cmd::mnuSound, "声音效果(&o)"), bar("mnuOptionsBar0"),
          item(Cmd::mnuChessMan0, "碧玉大棋子"), item(Cmd::mnuChessMan1, "碧玉小棋子"),
          item(Cmd::mnuChessMan2, "彩石大棋子"), item(Cmd::mnuChessMan3, "彩石小棋子"),
          bar("mnuOptionsBar1"), item(Cmd::mnuReferee, "规则裁判(&J)"),
          sub("mnuEngines", "象棋引擎(&E)",
              {item(Cmd::mnuEngine, "选择引擎程序(&P)…"), bar("mnuEnginesBar0"),
               item(Cmd::mnuRanksAuto, "行号自动识别"), item(Cmd::mnuRanksOne, "行号 1–10"),
               item(Cmd::mnuRanksZero, "行号 0–9")}),
          sub("mnuPgnNotation", "PGN 记谱(&N)",
              {item(Cmd::mnuPgnChinese, "中文记谱"), item(Cmd::mnuPgnIccs, "ICCS 坐标"),
               item(Cmd::mnuPgnWxf, "WXF 记谱")})}},
        {"mnuView",
         "查看(&V)",
         {item(Cmd::mnuRecord, "对弈记录(&R)"), item(Cmd::mnuFlip, "翻转棋盘(&F)"),
          item(Cmd::mnuAnalysis, "分析(&A)"), item(Cmd::mnuAnalyseGame, "分析全局(&W)"),
          bar("mnuViewBar0"), item(Cmd::mnuLocalIP, "本机IP(L)"),
          item(Cmd::mnuRemoteIP, "对方IP(&R)")}},
        {"mnuHelp",
         "帮助(&H)",
         {item(Cmd::mnuContent, "主题(&C)"), item(Cmd::mnuRule, "象棋规则(&R)"), bar("mnuHelpBar0"),
          item(Cmd::mnuAbout, "关于(&A)")}},
    };
    return menus;
}

}  // namespace xq
