/*
 * Turns a text key and a participant into a finished chat line, trying the local player's own
 * wording before the common one.
 */
#include "match/chat_line.h"

#include "core/localization/language_setting.h"
#include "platform/engine/format.h"

std::string ChatLineAbout(std::string_view key, const PlayerInfo& info) {
    if (info.isMine) {
        std::string own = std::string(key) + "_You";
        std::string text = LanguageSetting::GetString(own);
        if (text != own) return ko::Format(text, info.nickName);  // a missing key reads as itself
    }
    return ko::Format(LanguageSetting::GetString(std::string(key)), info.nickName);
}
