#pragma once
// The names simulated participants play under: gamer tags and given names from many
// countries, in the scripts the game's font covers.
#include <span>
#include <string_view>

std::span<const std::string_view> NickNames();
