#pragma once
// What the program and its sound module (xiangqi_sound, beside the program) share: the module's
// name and its one entry, which makes a player of the program's sounds owned by the caller.

#include "play/Ports.h"

namespace xq {

using CreateSoundPlayer = SoundPlayer* (*)();
inline constexpr const char* kSoundModuleName = "xiangqi_sound";
inline constexpr const char* kCreateSoundPlayerSymbol = "xqCreateSoundPlayer";

}  // namespace xq
