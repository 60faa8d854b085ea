#pragma once
// Resources by path: object templates (factories), text resources (registered, or files
// below the assets directory) and named shared assets of any type (pictures, materials).
#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace ko {

class GameObject;
class Transform;

// An object template: a factory that builds an object (with children and components).
class ObjectTemplate {
public:
    using Factory = std::function<GameObject&(Transform* parent)>;
    ObjectTemplate() = default;
    ObjectTemplate(std::string path, Factory f) : path_(std::move(path)), factory_(std::move(f)) {}
    explicit operator bool() const { return static_cast<bool>(factory_); }
    const std::string& path() const { return path_; }
    // Builds a new object; nullptr for an empty template.
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    std::string path_;
    Factory factory_;
};

class ResourceRegistry {
public:
    void SetAssetsDir(std::filesystem::path dir) { assetsDir_ = std::move(dir); }
    const std::filesystem::path& assetsDir() const { return assetsDir_; }

    void RegisterTemplate(const std::string& path, ObjectTemplate::Factory factory);
    ObjectTemplate FindTemplate(const std::string& path) const;

    void RegisterText(const std::string& path, std::string text);
    // A registered text, else the file <assets>/<path> with its folders in lower case, tried
    // as is and with .json and .txt appended. nullopt when there is none.
    std::optional<std::string> LoadText(const std::string& path) const;

    template <typename T>
    void Register(const std::string& path, std::shared_ptr<T> asset) {
        assets_[{std::type_index(typeid(T)), path}] = std::move(asset);
    }
    template <typename T>
    std::shared_ptr<T> Load(const std::string& path) const {
        auto it = assets_.find({std::type_index(typeid(T)), path});
        if (it == assets_.end()) return nullptr;
        return std::any_cast<std::shared_ptr<T>>(it->second);
    }
    // Every asset of type T registered below `folder` ("Materials/Map" holds
    // "Materials/Map/Floor" and "Materials/Map/Props/Tree"), in path order.
    template <typename T>
    std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) const {
        std::vector<std::shared_ptr<T>> out;
        std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
        for (const auto& [key, asset] : assets_)
            if (key.first == std::type_index(typeid(T)) && key.second.compare(0, prefix.size(), prefix) == 0)
                out.push_back(std::any_cast<std::shared_ptr<T>>(asset));
        return out;
    }

private:
    std::filesystem::path assetsDir_;
    std::map<std::string, ObjectTemplate::Factory> templates_;
    std::map<std::string, std::string> texts_;
    std::map<std::pair<std::type_index, std::string>, std::any> assets_;
};

// Façade over the current engine's registry.
class Resources {
public:
    static void RegisterTemplate(const std::string& path, ObjectTemplate::Factory factory);
    static ObjectTemplate Template(const std::string& path);
    // Builds the template at `path`; nullptr (and a log line) when there is none.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    static std::optional<std::string> LoadText(const std::string& path);
    static void RegisterText(const std::string& path, std::string text);
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path);
    template <typename T>
    static void Register(const std::string& path, std::shared_ptr<T> asset);
    template <typename T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder);
    static void SetAssetsDir(std::filesystem::path dir);
    static std::filesystem::path AssetsDir();
};

}  // namespace ko
