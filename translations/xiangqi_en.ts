<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>xq::AboutBox</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>中国象棋对弈软件，具有网络实战、打谱、记录等功能。</source>
        <translation>A Xiangqi program for playing over the network, replaying games and keeping records.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>&amp;System Info...</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>System information is unavailable at this time.</translation>
    </message>
</context>
<context>
    <name>xq::EngineLink</name>
    <message>
        <source>象棋引擎给出了不合规则的着法：%1。</source>
        <translation>The engine played an illegal move: %1.</translation>
    </message>
    <message>
        <source>无法启动象棋引擎：%1（%2）。</source>
        <translation>Cannot start the engine: %1 (%2).</translation>
    </message>
    <message>
        <source>象棋引擎发来的一行过长。</source>
        <translation>The engine sent a line that is too long.</translation>
    </message>
    <message>
        <source>象棋引擎没有给出着法。</source>
        <translation>The engine gave no move.</translation>
    </message>
    <message>
        <source>象棋引擎没有回应。</source>
        <translation>The engine does not answer.</translation>
    </message>
    <message>
        <source>象棋引擎超时。</source>
        <translation>The engine took too long.</translation>
    </message>
    <message>
        <source>象棋引擎意外退出。</source>
        <translation>The engine quit unexpectedly.</translation>
    </message>
</context>
<context>
    <name>xq::Game</name>
    <message>
        <source>黑方被将死，红方胜！</source>
        <translation>Black is checkmated. Red wins!</translation>
    </message>
    <message>
        <source>红方被将死，黑方胜！</source>
        <translation>Red is checkmated. Black wins!</translation>
    </message>
    <message>
        <source>黑方被困毙，红方胜！</source>
        <translation>Black is stalemated. Red wins!</translation>
    </message>
    <message>
        <source>红方被困毙，黑方胜！</source>
        <translation>Red is stalemated. Black wins!</translation>
    </message>
</context>
<context>
    <name>xq::GameChooser</name>
    <message>
        <source>按棋手、赛事或日期筛选</source>
        <translation>Filter by player, event or date</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>这个文件有 %1 局棋，选择要打开的一局：</source>
        <translation>This file holds %1 games. Choose the one to open:</translation>
    </message>
</context>
<context>
    <name>xq::GameLibrary</name>
    <message>
        <source>“%1”不是棋谱库文件。</source>
        <translation>"%1" is not a game library file.</translation>
    </message>
    <message>
        <source>棋谱库已损坏，已重新建立。</source>
        <translation>The game library was damaged and has been made anew.</translation>
    </message>
    <message>
        <source>终局</source>
        <translation>Game end</translation>
    </message>
</context>
<context>
    <name>xq::GraphView</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>xq::GuessDialog</name>
    <message>
        <source>中国象棋 - 猜先</source>
        <translation>Xiangqi - Guess for First Move</translation>
    </message>
</context>
<context>
    <name>xq::LibraryWindow</name>
    <message>
        <source>红胜</source>
        <translation>Red wins</translation>
    </message>
    <message>
        <source>黑胜</source>
        <translation>Black wins</translation>
    </message>
    <message>
        <source>和棋</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>红方</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>黑方</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>赛事</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>步数</source>
        <translation>Plies</translation>
    </message>
    <message>
        <source>开局</source>
        <translation>Opening</translation>
    </message>
    <message>
        <source>%1
第 %2 局</source>
        <translation>%1
Game %2</translation>
    </message>
    <message>
        <source>棋谱库</source>
        <translation>Game Library</translation>
    </message>
    <message>
        <source>打开文件夹…</source>
        <translation>Open Folder…</translation>
    </message>
    <message>
        <source>打开 PGN…</source>
        <translation>Open PGN…</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>读入新的和改过的文件，去掉已删除的文件</source>
        <translation>Read new and changed files and drop deleted ones</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>全部棋局</source>
        <translation>All Games</translation>
    </message>
    <message>
        <source>局面查找</source>
        <translation>Position Search</translation>
    </message>
    <message>
        <source>查找局面</source>
        <translation>Find Position</translation>
    </message>
    <message>
        <source>哪些棋局走到了棋盘上的局面，接着怎么走，结果如何</source>
        <translation>Which games reached the position on the board, what was played next and how they ended</translation>
    </message>
    <message>
        <source>红方或黑方</source>
        <translation>Red or Black</translation>
    </message>
    <message>
        <source>棋手、赛事、日期或开局着法</source>
        <translation>Player, event, date or opening moves</translation>
    </message>
    <message>
        <source>棋手</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>任意文字</source>
        <translation>Any text</translation>
    </message>
    <message>
        <source>摆好局面，按“查找局面”。</source>
        <translation>Set up the position and press "Find Position".</translation>
    </message>
    <message>
        <source>着法</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>局数</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>和</source>
        <translation>Draws</translation>
    </message>
    <message>
        <source>第几步</source>
        <translation>Ply</translation>
    </message>
    <message>
        <source>下一着</source>
        <translation>Next Move</translation>
    </message>
    <message>
        <source>程序文件夹里没有棋谱文件夹。请打开一个文件夹或 PGN 文件。</source>
        <translation>The program's folder has no game folders. Open a folder or a PGN file.</translation>
    </message>
    <message>
        <source>%1、%2</source>
        <extracomment>Two of the names of the program's library folders, or the names so far and the next.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>本程序的棋谱：%1</source>
        <translation>The program's games: %1</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>%1；%2</source>
        <extracomment>Two of the paths of a collection's folders and files, or the paths so far and the next.</extracomment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>棋谱集：%1</source>
        <translation>Collection: %1</translation>
    </message>
    <message>
        <source>打开棋谱文件夹</source>
        <translation>Open Game Folder</translation>
    </message>
    <message>
        <source>打开 PGN 棋谱</source>
        <translation>Open PGN Games</translation>
    </message>
    <message>
        <source>PGN 棋谱 (*.pgn *.PGN);;所有文件 (*)</source>
        <translation>PGN games (*.pgn *.PGN);;All files (*)</translation>
    </message>
    <message>
        <source>打不开棋谱库：%1</source>
        <translation>Cannot open the game library: %1</translation>
    </message>
    <message>
        <source>共 %1 局</source>
        <translation>Games: %1</translation>
    </message>
    <message>
        <source>正在更新棋谱库…</source>
        <translation>Updating the game library…</translation>
    </message>
    <message>
        <source>正在取消…</source>
        <translation>Cancelling…</translation>
    </message>
    <message>
        <source>棋谱库已损坏，已重新建立。</source>
        <translation>The game library was damaged and has been rebuilt.</translation>
    </message>
    <message>
        <source>棋谱库已更新，共 %1 局。</source>
        <translation>Game library updated. Games: %1.</translation>
    </message>
    <message>
        <source>%1读入 %2 个文件。</source>
        <extracomment>%1 is the sentences before this one.</extracomment>
        <translation>%1 Files read: %2.</translation>
    </message>
    <message>
        <source>%1去掉已删除的 %2 个文件。</source>
        <extracomment>%1 is the sentences before this one.</extracomment>
        <translation>%1 Deleted files dropped: %2.</translation>
    </message>
    <message>
        <source>已取消，棋谱库保持原样。</source>
        <translation>Cancelled; the game library is unchanged.</translation>
    </message>
    <message>
        <source>更新失败：%1</source>
        <translation>Update failed: %1</translation>
    </message>
    <message>
        <source>棋谱库读取出错，请点“更新”重建：%1</source>
        <translation>Error reading the game library; press "Update" to rebuild it: %1</translation>
    </message>
    <message>
        <source>%1 局到达此局面</source>
        <translation>Games that reached this position: %1</translation>
    </message>
    <message>
        <source>%1（列出前 %2 局）</source>
        <extracomment>%1 is the sentence with the number of games found.</extracomment>
        <translation>%1 (first %2 listed)</translation>
    </message>
    <message>
        <source>打不开这局棋。文件若已改变，请先更新棋谱库。</source>
        <translation>Cannot open this game. If the file has changed, update the game library first.</translation>
    </message>
</context>
<context>
    <name>xq::LogonDialog</name>
    <message>
        <source>中国象棋 - 登录</source>
        <translation>Xiangqi - Log On</translation>
    </message>
    <message>
        <source>你的姓名：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>游戏模式</source>
        <translation>Game Mode</translation>
    </message>
    <message>
        <source>网上对弈</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>本机弈棋</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>连接端口：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>双方端口要相同</source>
        <translation>Both players must use the same port</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Log On</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>连接端口必须是 1 到 65535 之间的整数。</source>
        <translation>The port must be a whole number from 1 to 65535.</translation>
    </message>
</context>
<context>
    <name>xq::MainMenus</name>
    <message>
        <source>游戏(&amp;G)</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>新局(&amp;N)</source>
        <translation>&amp;New Game</translation>
    </message>
    <message>
        <source>定制棋局(&amp;t)</source>
        <translation>Cus&amp;tom Setup</translation>
    </message>
    <message>
        <source>封盘(&amp;S)</source>
        <translation>&amp;Save Position</translation>
    </message>
    <message>
        <source>解盘(&amp;C)</source>
        <translation>&amp;Continue Position</translation>
    </message>
    <message>
        <source>保存记录(&amp;R)</source>
        <translation>Save &amp;Record</translation>
    </message>
    <message>
        <source>加载记录(&amp;L)</source>
        <translation>&amp;Load Record</translation>
    </message>
    <message>
        <source>复制局面(&amp;Y)</source>
        <translation>Cop&amp;y Position</translation>
    </message>
    <message>
        <source>粘贴局面(&amp;V)</source>
        <translation>Paste Positi&amp;on</translation>
    </message>
    <message>
        <source>棋谱库(&amp;K)</source>
        <translation>Game Librar&amp;y</translation>
    </message>
    <message>
        <source>人机对弈(&amp;P)</source>
        <translation>&amp;Play the Computer</translation>
    </message>
    <message>
        <source>执红先走(&amp;R)</source>
        <translation>Play &amp;Red (Move First)</translation>
    </message>
    <message>
        <source>执黑后走(&amp;B)</source>
        <translation>Play &amp;Black (Move Second)</translation>
    </message>
    <message>
        <source>入门</source>
        <translation>Beginner</translation>
    </message>
    <message>
        <source>业余</source>
        <translation>Amateur</translation>
    </message>
    <message>
        <source>专业</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>大师</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>结束人机对弈(&amp;E)</source>
        <translation>&amp;End Computer Game</translation>
    </message>
    <message>
        <source>退出(&amp;e)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>操作(&amp;C)</source>
        <translation>&amp;Control</translation>
    </message>
    <message>
        <source>重置(&amp;t)</source>
        <translation>Rese&amp;t</translation>
    </message>
    <message>
        <source>连向(&amp;L)</source>
        <translation>Connect &amp;To</translation>
    </message>
    <message>
        <source>对话(&amp;S)</source>
        <translation>&amp;Send Message</translation>
    </message>
    <message>
        <source>清空(&amp;C)</source>
        <translation>C&amp;lear Messages</translation>
    </message>
    <message>
        <source>交换(&amp;C)</source>
        <translation>Swap &amp;Colours</translation>
    </message>
    <message>
        <source>悔棋(&amp;U)</source>
        <translation>&amp;Undo Move</translation>
    </message>
    <message>
        <source>认输(&amp;L)</source>
        <translation>Re&amp;sign</translation>
    </message>
    <message>
        <source>提和(&amp;D)</source>
        <translation>Offer &amp;Draw</translation>
    </message>
    <message>
        <source>提示(&amp;H)</source>
        <translation>&amp;Hint</translation>
    </message>
    <message>
        <source>快速倒带(&amp;T)</source>
        <translation>Rewind to S&amp;tart</translation>
    </message>
    <message>
        <source>步进播放(&amp;S)</source>
        <translation>&amp;Step</translation>
    </message>
    <message>
        <source>自动播放(&amp;A)</source>
        <translation>&amp;Auto Play</translation>
    </message>
    <message>
        <source>快速播放(&amp;Q)</source>
        <translation>&amp;Quick Play to End</translation>
    </message>
    <message>
        <source>结束播放(&amp;p)</source>
        <translation>Sto&amp;p Replay</translation>
    </message>
    <message>
        <source>选项(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>声音效果(&amp;o)</source>
        <translation>S&amp;ound Effects</translation>
    </message>
    <message>
        <source>碧玉大棋子</source>
        <translation>Jade Pieces, Large</translation>
    </message>
    <message>
        <source>碧玉小棋子</source>
        <translation>Jade Pieces, Small</translation>
    </message>
    <message>
        <source>彩石大棋子</source>
        <translation>Coloured Stone Pieces, Large</translation>
    </message>
    <message>
        <source>彩石小棋子</source>
        <translation>Coloured Stone Pieces, Small</translation>
    </message>
    <message>
        <source>规则裁判(&amp;J)</source>
        <translation>Rules &amp;Referee</translation>
    </message>
    <message>
        <source>象棋引擎(&amp;E)</source>
        <translation>&amp;Engine</translation>
    </message>
    <message>
        <source>选择引擎程序(&amp;P)…</source>
        <translation>Choose Engine &amp;Program…</translation>
    </message>
    <message>
        <source>行号自动识别</source>
        <translation>Ranks Detected Automatically</translation>
    </message>
    <message>
        <source>行号 1–10</source>
        <translation>Ranks 1–10</translation>
    </message>
    <message>
        <source>行号 0–9</source>
        <translation>Ranks 0–9</translation>
    </message>
    <message>
        <source>PGN 记谱(&amp;N)</source>
        <translation>PGN &amp;Notation</translation>
    </message>
    <message>
        <source>中文记谱</source>
        <translation>Chinese Notation</translation>
    </message>
    <message>
        <source>ICCS 坐标</source>
        <translation>ICCS Coordinates</translation>
    </message>
    <message>
        <source>WXF 记谱</source>
        <translation>WXF Notation</translation>
    </message>
    <message>
        <source>界面语言(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>Follow the System</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>对弈记录(&amp;R)</source>
        <translation>Game &amp;Record</translation>
    </message>
    <message>
        <source>翻转棋盘(&amp;F)</source>
        <translation>&amp;Flip Board</translation>
    </message>
    <message>
        <source>分析(&amp;A)</source>
        <translation>&amp;Analysis</translation>
    </message>
    <message>
        <source>分析全局(&amp;W)</source>
        <translation>Analyse &amp;Whole Game</translation>
    </message>
    <message>
        <source>本机IP(L)</source>
        <translation>Local IP</translation>
    </message>
    <message>
        <source>对方IP(&amp;R)</source>
        <translation>&amp;Remote IP</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>主题(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>象棋规则(&amp;R)</source>
        <translation>Xiangqi &amp;Rules</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
</context>
<context>
    <name>xq::MainWindow</name>
    <message>
        <source>连向</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>新局</source>
        <translation>New</translation>
    </message>
    <message>
        <source>对话</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>悔棋</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>认输</source>
        <translation>Resign</translation>
    </message>
    <message>
        <source>提和</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>交换</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>返回开始</source>
        <translation>Back to Start</translation>
    </message>
    <message>
        <source>步进播放</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>自动播放</source>
        <translation>Auto Play</translation>
    </message>
    <message>
        <source>快进结尾</source>
        <translation>Fast Forward to End</translation>
    </message>
    <message>
        <source>退出播放</source>
        <translation>Stop Replay</translation>
    </message>
    <message>
        <source>最近打开(&amp;F)</source>
        <translation>Recent &amp;Files</translation>
    </message>
    <message>
        <source>主机名称或IP地址</source>
        <translation>Host name or IP address</translation>
    </message>
    <message>
        <source>自己文字：</source>
        <translation>Your message:</translation>
    </message>
    <message>
        <source>发送消息内容</source>
        <translation>The message to send</translation>
    </message>
    <message>
        <source>评估 %1</source>
        <translation>Evaluation %1</translation>
    </message>
    <message>
        <source>深度 %1</source>
        <translation>Depth %1</translation>
    </message>
</context>
<context>
    <name>xq::MoveListView</name>
    <message>
        <source>红方</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>黑方</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>严重失误</source>
        <translation>Blunder</translation>
    </message>
    <message>
        <source>失误</source>
        <translation>Mistake</translation>
    </message>
</context>
<context>
    <name>xq::PaletteWindow</name>
    <message>
        <source>棋子</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>定制完毕</source>
        <translation>Setup Done</translation>
    </message>
</context>
<context>
    <name>xq::QtPrompter</name>
    <message>
        <source>无法打开 %1。</source>
        <translation>Cannot open %1.</translation>
    </message>
</context>
<context>
    <name>xq::Table</name>
    <message>
        <source>Quillmoor中国象棋软件</source>
        <translation>Quillmoor Xiangqi</translation>
    </message>
    <message>
        <source>对方消息：</source>
        <translation>Opponent's messages:</translation>
    </message>
    <message>
        <source>网上对弈模式</source>
        <translation>Network play</translation>
    </message>
    <message>
        <source>本机弈棋模式</source>
        <translation>Play at this computer</translation>
    </message>
    <message>
        <source>对方没有回应，连接已断开。</source>
        <translation>The opponent does not answer; the connection was closed.</translation>
    </message>
    <message>
        <source>界面语言将在程序下次启动时改变。</source>
        <translation>The language changes the next time the program starts.</translation>
    </message>
    <message>
        <source>对局尚未结束，确定开始新局吗？</source>
        <translation>The game is not over. Start a new game anyway?</translation>
    </message>
    <message>
        <source>棋局结束！选择"新局"，开始下一局！</source>
        <translation>Game over! Choose "New" to start the next game!</translation>
    </message>
    <message>
        <source>棋局结束！等待 %1 重新开局！</source>
        <translation>Game over! Waiting for %1 to start a new game!</translation>
    </message>
    <message>
        <source>找不到象棋引擎。</source>
        <translation>No Xiangqi engine found.</translation>
    </message>
    <message>
        <source>请安装 fairy-stockfish 软件包（sudo apt install fairy-stockfish），或者选择一个下中国象棋的 UCI 引擎程序。现在选择引擎程序吗？</source>
        <translation> Install the fairy-stockfish package (sudo apt install fairy-stockfish), or choose a UCI engine program that plays Xiangqi. Choose an engine program now?</translation>
    </message>
    <message>
        <source>无法使用象棋引擎：%1</source>
        <translation>Cannot use the engine: %1</translation>
    </message>
    <message>
        <source>%1对局改为双人对弈。</source>
        <translation>%1 The game goes on between two players.</translation>
    </message>
    <message>
        <source>选择象棋引擎程序</source>
        <translation>Choose the Engine Program</translation>
    </message>
    <message>
        <source>所有文件(*)|*</source>
        <translation>All files (*)|*</translation>
    </message>
    <message>
        <source>人机对弈：你执红。</source>
        <translation>Playing the computer: you play Red.</translation>
    </message>
    <message>
        <source>人机对弈：你执黑。</source>
        <translation>Playing the computer: you play Black.</translation>
    </message>
    <message>
        <source>尚未建立连线！</source>
        <translation>Not connected!</translation>
    </message>
    <message>
        <source>这个局面不能交给象棋引擎。</source>
        <translation>This position cannot be given to the engine.</translation>
    </message>
    <message>
        <source>电脑认输！</source>
        <translation>The computer resigns!</translation>
    </message>
    <message>
        <source>电脑不同意和棋。</source>
        <translation>The computer declines the draw.</translation>
    </message>
    <message>
        <source>电脑同意和棋。</source>
        <translation>The computer accepts the draw.</translation>
    </message>
    <message>
        <source>提示：%1</source>
        <translation>Hint: %1</translation>
    </message>
    <message>
        <source>没有可以分析的着法。</source>
        <translation>There are no moves to analyse.</translation>
    </message>
    <message>
        <source>棋局已经开始，你执黑棋后走。</source>
        <translation>The game has started. You play Black and move second.</translation>
    </message>
    <message>
        <source>棋局已经开始，你执红棋先行。</source>
        <translation>The game has started. You play Red and move first.</translation>
    </message>
    <message>
        <source>不能走这步：走后己方将帅被将军。</source>
        <translation>Illegal move: it leaves your own king in check.</translation>
    </message>
    <message>
        <source>棋局结束：%1</source>
        <translation>Game over: %1</translation>
    </message>
    <message>
        <source>棋局结束，红方胜。对局记录是否保存？</source>
        <translation>Game over: Red wins. Save the game record?</translation>
    </message>
    <message>
        <source>棋局结束，黑方胜。对局记录是否保存？</source>
        <translation>Game over: Black wins. Save the game record?</translation>
    </message>
    <message>
        <source>无法在端口 %1 上监听（%2），本机将不接受对方的连接，仍可用"连向"连接对方。</source>
        <translation>Cannot listen on port %1 (%2). This computer will not accept connections, but you can still use "Connect" to reach your opponent.</translation>
    </message>
    <message>
        <source>%1 已经断开连线！</source>
        <translation>%1 has disconnected!</translation>
    </message>
    <message>
        <source>对方发送的消息过长，连接已断开。</source>
        <translation>The opponent sent a message that is too long; the connection was closed.</translation>
    </message>
    <message>
        <source>对局记录是否保存？</source>
        <translation>Save the game record?</translation>
    </message>
    <message>
        <source>网络错误或IP号无效，修正后再尝试连接。</source>
        <translation>Network error or invalid IP address. Correct it and try to connect again.</translation>
    </message>
    <message>
        <source>本机的IP地址是:%1</source>
        <translation>This computer's IP address: %1</translation>
    </message>
    <message>
        <source>对方的IP地址是:%1</source>
        <translation>The opponent's IP address: %1</translation>
    </message>
    <message>
        <source>对方连续发送无效消息，连接已断开。</source>
        <translation>The opponent kept sending invalid messages; the connection was closed.</translation>
    </message>
    <message>
        <source>%1 已与你连接成功。选择"新局"，开始网上对弈！</source>
        <translation>%1 is connected to you. Choose "New" to start a network game!</translation>
    </message>
    <message>
        <source>%1 说：</source>
        <translation>%1 says:</translation>
    </message>
    <message>
        <source>已成功与 %1 建立连线！正在等待对方开局！</source>
        <translation>Connected to %1! Waiting for the opponent to start the game!</translation>
    </message>
    <message>
        <source>回应对话框不及时，通信失败！由主机方重新开局！</source>
        <translation>A question was not answered in time and the exchange failed! The host starts the game again!</translation>
    </message>
    <message>
        <source>无效操作或对方没准备好！由主机方重新开局！</source>
        <translation>Invalid action, or the opponent is not ready! The host starts the game again!</translation>
    </message>
    <message>
        <source>Chinese Chess Record(*.xqr)|*.xqr</source>
        <translation>Chinese Chess Record (*.xqr)|*.xqr</translation>
    </message>
    <message>
        <source>PGN 棋谱(*.pgn)|*.pgn</source>
        <translation>PGN Games (*.pgn)|*.pgn</translation>
    </message>
    <message>
        <source>对局记录回放!</source>
        <translation>Replaying a game record!</translation>
    </message>
    <message>
        <source>红方</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>黑方</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>  （黑先）</source>
        <translation>  (Black first)</translation>
    </message>
    <message>
        <source>  （第 %1 步有误）</source>
        <translation>  (error at ply %1)</translation>
    </message>
    <message>
        <source>保存象棋记录文件</source>
        <translation>Save Game Record</translation>
    </message>
    <message>
        <source>存在同名文件，是否替换？</source>
        <translation>A file of that name exists. Replace it?</translation>
    </message>
    <message>
        <source>关闭文件时出错，重试。</source>
        <translation>Error while closing the file. Try again.</translation>
    </message>
    <message>
        <source>有 %1 个字符无法保存，已写作“?”。</source>
        <translation>%1 character(s) could not be saved and were written as "?".</translation>
    </message>
    <message>
        <source>打开象棋记录文件</source>
        <translation>Open Game Record</translation>
    </message>
    <message>
        <source>棋隐棋谱(*.xqn)|*.xqn</source>
        <translation>Qiyin Records (*.xqn)|*.xqn</translation>
    </message>
    <message>
        <source>“%1”不是普通文件，无法打开。</source>
        <translation>"%1" is not a regular file and cannot be opened.</translation>
    </message>
    <message>
        <source>“%1”大于 16 MiB，不是对局记录。</source>
        <translation>"%1" is larger than 16 MiB and is not a game record.</translation>
    </message>
    <message>
        <source>“%1”大于 256 MiB，无法打开。</source>
        <translation>"%1" is larger than 256 MiB and cannot be opened.</translation>
    </message>
    <message>
        <source>“%1”中没有可以读出的棋局。</source>
        <translation>"%1" holds no game that can be read.</translation>
    </message>
    <message>
        <source>选择棋局</source>
        <translation>Choose a Game</translation>
    </message>
    <message>
        <source>第 %1 局的起始局面有误：%2</source>
        <translation>The start position of game %1 is wrong: %2</translation>
    </message>
    <message>
        <source>“%1”已不存在。</source>
        <translation>"%1" no longer exists.</translation>
    </message>
    <message>
        <source>%1 - 对局记录有误。</source>
        <translation>%1 - the game record has an error.</translation>
    </message>
    <message>
        <source>%1 已经认输！</source>
        <translation>%1 has resigned!</translation>
    </message>
    <message>
        <source>%1 提和，你同意吗？</source>
        <translation>%1 offers a draw. Do you accept?</translation>
    </message>
    <message>
        <source>%1 同意和棋！</source>
        <translation>%1 accepts the draw!</translation>
    </message>
    <message>
        <source>%1 不同意和棋！</source>
        <translation>%1 declines the draw!</translation>
    </message>
    <message>
        <source>%1 要求悔棋，你同意吗？</source>
        <translation>%1 asks to take back a move. Do you agree?</translation>
    </message>
    <message>
        <source>%1 不同意悔棋！</source>
        <translation>%1 does not agree to take back the move!</translation>
    </message>
    <message>
        <source>%1 要求交换红黑，你同意吗？</source>
        <translation>%1 asks to swap colours. Do you agree?</translation>
    </message>
    <message>
        <source>%1 不同意交换！</source>
        <translation>%1 does not agree to swap colours!</translation>
    </message>
    <message>
        <source>Chinese Chess Scene(*.xqs)|*.xqs</source>
        <translation>Chinese Chess Scene (*.xqs)|*.xqs</translation>
    </message>
    <message>
        <source>定制完毕(&amp;t)</source>
        <translation>Finish Se&amp;tup</translation>
    </message>
    <message>
        <source>请检查将帅有无不合适！</source>
        <translation>Check the kings: one is missing or misplaced!</translation>
    </message>
    <message>
        <source>走完一个回合方可封盘！</source>
        <translation>Finish a full move before saving the position!</translation>
    </message>
    <message>
        <source>保存象棋盘面文件</source>
        <translation>Save Scene</translation>
    </message>
    <message>
        <source>打开象棋盘面文件</source>
        <translation>Open Scene</translation>
    </message>
    <message>
        <source>“%1”不是有效的象棋盘面文件。</source>
        <translation>"%1" is not a valid scene file.</translation>
    </message>
    <message>
        <source>剪贴板里没有可用的局面（Xiangqi FEN 或 96 位局面代码）：%1</source>
        <translation>The clipboard holds no usable position (Xiangqi FEN or 96-digit position code): %1</translation>
    </message>
    <message>
        <source>%1。%2</source>
        <translation>%1. %2</translation>
    </message>
</context>
<context>
    <name>xq::WaitDialog</name>
    <message>
        <source>中国象棋 - 等待</source>
        <translation>Xiangqi - Waiting</translation>
    </message>
    <message>
        <source>等待对方回答 * * *</source>
        <translation>Awaiting reply * * *</translation>
    </message>
    <message>
        <source>取消请求</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>