#pragma once
// Human names simulated participants may play under instead of the numbered ones: gamer tags
// and given names from many countries, in the scripts the game's font covers. Off unless a
// scene sets FakePlayerManager::humanNickNames.
#include <span>
#include <string>
#include <string_view>

std::span<const std::string_view> NickNames();
// One of them, drawn from the engine's random source.
std::string RandomHumanNickName();
