#pragma once
// How a surface looks. Renderers share a material by pointer, so changing one changes every
// renderer that uses it; give a renderer its own copy (Material::Clone) to change it alone.
// Materials that differ only in colour still draw together (the colour travels per instance).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/texture.h"

namespace ko {

class Material {
public:
    // The keyword that turns shadow receiving off, whatever `receiveShadows` says.
    static constexpr std::string_view kReceiveShadowsOff = "_RECEIVE_SHADOWS_OFF";

    static std::shared_ptr<Material> Create(std::string name, Color color = Color::white());
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    std::string name;
    Color color = Color::white();
    TexturePtr mainTexture;  // nullptr: plain colour
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    bool transparent = false;  // alpha-blended, drawn after the opaque surfaces, far to near
    bool unlit = false;        // the colour as is: no light, no shadow (fog still applies)
    bool receiveShadows = true;

    // Shader keywords: a small set of names.
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    void SetKeyword(std::string_view keyword, bool on) {
        on ? EnableKeyword(keyword) : DisableKeyword(keyword);
    }
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    // Named values for code that tunes materials by property name.
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    void SetInt(const std::string& property, int value) { SetFloat(property, static_cast<float>(value)); }
    int GetInt(const std::string& property, int fallback = 0) const;
    void SetColor(const std::string& property, Color value) { colors_[property] = value; }
    Color GetColor(const std::string& property, Color fallback = Color::white()) const;
    bool HasProperty(const std::string& property) const;

    bool receivesShadows() const { return receiveShadows && !IsKeywordEnabled(kReceiveShadowsOff); }

private:
    std::vector<std::string> keywords_;  // sorted, unique
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
};
using MaterialPtr = std::shared_ptr<Material>;

}  // namespace ko
