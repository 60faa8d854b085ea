/*
 * Holds a material's keyword set and its named values. Keywords sit in a sorted vector that the
 * edits keep in order and the lookup searches by halves. Floats and ints share one map, colours
 * have their own, and a getter returns the caller's fallback for a name that was never set.
 */
#include "platform/render/material.h"

#include <algorithm>

namespace ko {

std::shared_ptr<Material> Material::Create(std::string name, Color color) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
}

void Material::EnableKeyword(std::string_view keyword) {
    auto it = std::lower_bound(keywords_.begin(), keywords_.end(), keyword);
    // Inserting at the lower bound keeps the list sorted and free of duplicates, which
    // binary_search relies on.
    if (it == keywords_.end() || *it != keyword) keywords_.insert(it, std::string(keyword));
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = std::lower_bound(keywords_.begin(), keywords_.end(), keyword);
    if (it != keywords_.end() && *it == keyword) keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::binary_search(keywords_.begin(), keywords_.end(), keyword);
}

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

int Material::GetInt(const std::string& property, int fallback) const {
    auto it = floats_.find(property);
    // The cast drops the fraction, so a stored 2.9 reads as 2; integers beyond 16777216 may
    // already have been rounded by the float.
    return it == floats_.end() ? fallback : static_cast<int>(it->second);
}

Color Material::GetColor(const std::string& property, Color fallback) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    return floats_.count(property) != 0 || colors_.count(property) != 0;
}

}  // namespace ko
