// A scripted UCI engine for the engine link's tests. It plays no chess: it answers the handshake,
// isready and go from the script its arguments choose, and logs every line it receives.
//
//   --variant          offers UCI_Variant and Skill Level; moves count ranks 1..10 (default)
//   --plain            offers neither; moves count ranks 0..9
//   --no-uciok         never finishes the handshake
//   --exit-on-go       exits, silently, when asked to search
//   --bestmove TEXT    the answer to go (repeatable: the n-th go gets the n-th, the last repeats);
//                      by default the cannon h3e3 (h2e2), then b3e3 (b2e2)
//   --say LINE         a line written on go before the answer (repeatable), instead of the
//                      usual info lines
//   --info-lines N     how many usual info lines to write on go (default 2)
//   --garbage          mixes lines no engine should write into its answers, splits a line
//                      across two writes and ends one with \r\n
//   --long-line N      writes a line of N characters on go
//   --delay-ms N       answers go after N milliseconds (stop answers at once)
//   --ignore-stop      does not answer stop
//   --ignore-quit      stays alive after quit and after its input ends
//   --log FILE         appends every received line to FILE

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Script {
    bool variant = true;
    bool uciok = true;
    bool exitOnGo = false;
    std::vector<std::string> bestMoves;
    std::vector<std::string> say;
    int infoLines = 2;
    bool garbage = false;
    long longLine = 0;
    int delayMs = 0;
    bool ignoreStop = false;
    bool ignoreQuit = false;
    std::string log;
};

Script script;
std::ofstream logFile;
int goCount = 0;
bool searching = false;
bool infinite = false;
Clock::time_point due;

void Say(const std::string& line) {
    std::cout << line << '\n' << std::flush;
}

// A square in the engine's convention from one counted 1..10.
std::string Sq(char file, int rank) {
    return file + std::to_string(script.variant ? rank : rank - 1);
}

void Handshake() {
    if (script.garbage) {
        Say("Fake engine at your service");
        Say("option");
        Say("id");
        Say("option name");
    }
    Say(script.variant ? "id name FakeEngine variant" : "id name FakeEngine plain");
    Say("id author the tests");
    Say("option name Threads type spin default 1 min 1 max 512");
    if (script.variant) {
        Say("option name Skill Level type spin default 20 min -20 max 20");
        Say("option name UCI_Variant type combo default chess var chess var xiangqi");
    }
    if (script.uciok) Say("uciok");
}

void Answer() {
    searching = false;
    std::string move;
    if (script.bestMoves.empty()) {
        move = goCount == 1 ? Sq('h', 3) + Sq('e', 3) : Sq('b', 3) + Sq('e', 3);
    } else {
        move =
            script.bestMoves[std::size_t(std::min<int>(goCount, int(script.bestMoves.size())) - 1)];
    }
    Say("bestmove " + move);
}

void Go(const std::string& line) {
    ++goCount;
    if (script.exitOnGo) std::exit(0);
    if (script.garbage) {
        Say("nonsense from the engine");
        Say("info string depth 99 score cp 1");
        Say("info depth x score cp 5 pv " + Sq('h', 3) + Sq('e', 3));
        Say("info depth 4 score");
        Say("bestmovex " + Sq('h', 3) + Sq('e', 3));
        Say("   ");
        // One good line in two writes, ended by \r\n.
        std::cout << "info depth 3 score c" << std::flush;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        std::cout << "p 17 pv " << Sq('h', 3) << Sq('e', 3) << "\r\n" << std::flush;
    }
    if (script.longLine > 0) Say(std::string(std::size_t(script.longLine), 'x'));
    if (!script.say.empty()) {
        for (const std::string& said : script.say) Say(said);
    } else {
        for (int i = 1; i <= script.infoLines; ++i) {
            std::ostringstream info;
            info << "info depth " << i << " seldepth " << i + 2 << " multipv 1 score cp " << 10 * i
                 << " nodes " << 100 * i << " nps 1000 time " << i << " pv " << Sq('h', 3)
                 << Sq('e', 3) << ' ' << Sq('h', 10) << Sq('g', 8);
            Say(info.str());
        }
    }
    searching = true;
    infinite = line.find("infinite") != std::string::npos;
    due = Clock::now() + std::chrono::milliseconds(script.delayMs);
    if (!infinite && script.delayMs == 0) Answer();
}

void Hear(const std::string& line) {
    if (logFile.is_open()) logFile << line << '\n' << std::flush;
    std::istringstream in(line);
    std::string command;
    in >> command;
    if (command == "uci") {
        Handshake();
    } else if (command == "isready") {
        Say("readyok");
    } else if (command == "go") {
        Go(line);
    } else if (command == "stop") {
        if (searching && !script.ignoreStop) Answer();
    } else if (command == "quit") {
        if (!script.ignoreQuit) std::exit(0);
    }
}

void Parse(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--variant") {
            script.variant = true;
        } else if (arg == "--plain") {
            script.variant = false;
        } else if (arg == "--no-uciok") {
            script.uciok = false;
        } else if (arg == "--exit-on-go") {
            script.exitOnGo = true;
        } else if (arg == "--garbage") {
            script.garbage = true;
        } else if (arg == "--ignore-stop") {
            script.ignoreStop = true;
        } else if (arg == "--ignore-quit") {
            script.ignoreQuit = true;
        } else if (arg == "--bestmove" && hasValue) {
            script.bestMoves.push_back(argv[++i]);
        } else if (arg == "--say" && hasValue) {
            script.say.push_back(argv[++i]);
        } else if (arg == "--info-lines" && hasValue) {
            script.infoLines = std::atoi(argv[++i]);
        } else if (arg == "--long-line" && hasValue) {
            script.longLine = std::atol(argv[++i]);
        } else if (arg == "--delay-ms" && hasValue) {
            script.delayMs = std::atoi(argv[++i]);
        } else if (arg == "--log" && hasValue) {
            script.log = argv[++i];
        } else {
            std::cerr << "fake_engine: unknown argument " << arg << '\n';
            std::exit(2);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Parse(argc, argv);
    if (!script.log.empty()) logFile.open(script.log, std::ios::app);

    std::string input;
    for (;;) {
        int timeout = -1;
        if (searching && !infinite) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count();
            timeout = int(std::max<long long>(0, left));
        }
        pollfd in{0, POLLIN, 0};
        const int ready = poll(&in, 1, timeout);
        if (ready == 0) {
            Answer();
            continue;
        }
        char chunk[4096];
        const ssize_t got = ready > 0 ? read(0, chunk, sizeof chunk) : -1;
        if (got <= 0) {
            if (!script.ignoreQuit) return 0;
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        input.append(chunk, std::size_t(got));
        for (std::size_t end; (end = input.find('\n')) != std::string::npos;) {
            std::string line = input.substr(0, end);
            input.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            Hear(line);
        }
    }
}
