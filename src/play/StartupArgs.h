#pragma once
// The command line: started plainly, or with "/open " and the path of a record or scene
// (what the desktop's file associations write).

#include <QString>
#include <QStringList>

namespace xq {

enum class OpenKind { None, Record, Scene, Other };

struct StartupArgs {
    bool open = false;  // the command line starts with "/open " in any letter case
    QString path;       // the path after the switch, exactly as given
    OpenKind kind = OpenKind::None;
    // The program's own folder, whose loose records and scenes are sorted at start-up; empty
    // for a table that has no folder of its own (tests, the record tool).
    QString programFolder;
};

// The command line as one text, as the program was started with it.
StartupArgs ParseCommandLine(const QString& commandLine);
// The same from the argument list of the process (program name first).
StartupArgs ParseArguments(const QStringList& arguments);

}  // namespace xq
