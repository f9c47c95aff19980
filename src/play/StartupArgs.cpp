#include "play/StartupArgs.h"

namespace xq {

StartupArgs ParseCommandLine(const QString& commandLine) {
    StartupArgs args;
    static const QString kSwitch = QStringLiteral("/open ");
    if (!commandLine.left(kSwitch.size()).toLower().startsWith(kSwitch)) return args;
    args.open = true;
    // File systems here are case-sensitive: the path is used exactly as given.
    args.path = commandLine.mid(kSwitch.size());
    // The desktop may quote a path that holds spaces.
    if (args.path.size() >= 2 && args.path.startsWith(u'"') && args.path.endsWith(u'"'))
        args.path = args.path.mid(1, args.path.size() - 2);
    const QString ending = args.path.right(4).toLower();
    args.kind = ending == QLatin1String(".xqr") || ending == QLatin1String(".pgn")
                    ? OpenKind::Record
                : ending == QLatin1String(".xqs") ? OpenKind::Scene
                                                  : OpenKind::Other;
    return args;
}

StartupArgs ParseArguments(const QStringList& arguments) {
    return ParseCommandLine(arguments.mid(1).join(QLatin1Char(' ')));
}

}  // namespace xq
