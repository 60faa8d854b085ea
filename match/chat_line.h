#pragma once
// The chat line about a participant. A line worded for a name ("{0} was eliminated") reads
// wrong with the local player's own name in most languages ("Du ist ..."), so the local
// player's lines have keys of their own: the key followed by "_You".
#include <string>
#include <string_view>

#include "match/player_info.h"

// The localised text of `key` (or of key + "_You" for the local player) with the
// participant's nickname as {0}. A table without the local player's key uses `key`.
std::string ChatLineAbout(std::string_view key, const PlayerInfo& info);
