/*
 * Reads a mode's match length and lobby size through the pointers in its table row, so a changed
 * field shows at once.
 */
#include "core/game_mode_define.h"

#include "core/mode_table.h"

float GameModeDefine::TimeCount(GameMode mode) {
    const ModeRow* row = ModeTable::Find(mode);
    return row && row->timeCount ? *row->timeCount : Mode_Default_TimeCount;
}

std::int32_t GameModeDefine::MaxPlayerCount(GameMode mode) {
    const ModeRow* row = ModeTable::Find(mode);
    return row && row->maxPlayerCount ? *row->maxPlayerCount : Mode_Default_MaxPlayerCount;
}
