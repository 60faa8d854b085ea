/*
 * Keeps templates and texts in maps by path, where registering a path again replaces the earlier
 * entry, and forwards the static Resources calls to the current engine's registry. A text lookup
 * tries the registered texts first and then the assets directory, reading the file anew on each
 * call. A template lookup returns a copy of the factory, so a template already handed out is
 * unaffected by a later registration.
 */
#include "platform/engine/resources.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/engine/engine.h"

namespace ko {

GameObject* ObjectTemplate::Instantiate(Transform* parent) const {
    if (!factory_) return nullptr;
    return &factory_(parent);
}

void ResourceRegistry::RegisterTemplate(const std::string& path, ObjectTemplate::Factory factory) {
    templates_[path] = std::move(factory);
}

ObjectTemplate ResourceRegistry::FindTemplate(const std::string& path) const {
    auto it = templates_.find(path);
    if (it == templates_.end()) return {};
    return ObjectTemplate(path, it->second);
}

void ResourceRegistry::RegisterText(const std::string& path, std::string text) {
    texts_[path] = std::move(text);
}

std::optional<std::string> ResourceRegistry::LoadText(const std::string& path) const {
    // A registered text hides a file of the same path and needs no assets directory.
    if (auto it = texts_.find(path); it != texts_.end()) return it->second;
    if (assetsDir_.empty() || path.empty()) return std::nullopt;
    // Resource paths are names, never file system paths: no "..", no absolute paths.
    std::filesystem::path rel;
    std::string part;
    std::istringstream parts(path);
    std::vector<std::string> pieces;
    // An absolute path or a doubled slash yields an empty piece and is refused; a single trailing
    // slash yields none, so "a/" reads as "a".
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos)
            return std::nullopt;
        pieces.push_back(part);
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::string p = pieces[i];
        // The last piece keeps its case: "Data/Maps/Level1" becomes "data/maps/Level1". The
        // unsigned char cast matters because tolower is undefined for negative values other than
        // EOF.
        if (i + 1 < pieces.size())
            for (char& c : p) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        rel /= p;
    }
    for (const char* ext : {"", ".json", ".txt"}) {
        std::filesystem::path file = assetsDir_ / rel;
        // Appends to the name and replaces nothing, so "v1.2" becomes "v1.2.json". If both
        // "notes.json" and "notes.txt" exist, the .json file wins.
        file += ext;
        std::error_code ec;
        // The error_code overload turns a failed lookup into a miss, so the next extension is
        // tried instead of an exception being thrown.
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        // An empty file gives an empty string, not nullopt.
        return text.str();
    }
    return std::nullopt;
}

void Resources::RegisterTemplate(const std::string& path, ObjectTemplate::Factory factory) {
    Engine::Current().resources.RegisterTemplate(path, std::move(factory));
}

ObjectTemplate Resources::Template(const std::string& path) {
    return Engine::Current().resources.FindTemplate(path);
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
    ObjectTemplate t = Template(path);
    // Also true for a path registered with an empty factory, which is logged as not found too.
    if (!t) {
        Debug::Log(Format("resource '{0}' not found", path));
        return nullptr;
    }
    return t.Instantiate(parent);
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    return Engine::Current().resources.LoadText(path);
}

void Resources::RegisterText(const std::string& path, std::string text) {
    Engine::Current().resources.RegisterText(path, std::move(text));
}

void Resources::SetAssetsDir(std::filesystem::path dir) {
    Engine::Current().resources.SetAssetsDir(std::move(dir));
}

std::filesystem::path Resources::AssetsDir() {
    return Engine::Current().resources.assetsDir();
}

}  // namespace ko
