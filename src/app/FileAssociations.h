#pragma once
// At every orderly exit the program registers itself as the opener of record (.xqr) and scene
// (.xqs) files, so that opening one from the desktop starts it with "/open" and the file. On
// Linux this is the freedesktop way, per user; on Windows the per-user classes in the registry.
// Failures stay silent: the program is ending anyway.

#include <QString>

namespace xq {

// Writes the associations for the program at `programPath`. `dataHome` is the XDG data folder
// ($XDG_DATA_HOME, else ~/.local/share); unused on Windows.
void RegisterFileTypes(const QString& programPath, const QString& dataHome);

// The XDG data folder of this user.
QString DataHome();

// The desktop entry's Exec line for the program: the path quoted as the desktop wants it.
QString DesktopExecLine(const QString& programPath);

inline constexpr const char* kRecordMimeType = "application/x-xiangqi-record";
inline constexpr const char* kSceneMimeType = "application/x-xiangqi-scene";
inline constexpr const char* kDesktopId = "quillmoor-xiangqi";
// The class the window system knows the program's windows by: the application name.
inline constexpr const char* kWindowClass = "xiangqi";

}  // namespace xq
