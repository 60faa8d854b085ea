#pragma once
// A window test's window and the folder its captures go to: the folder named by
// `keepVariable` when that is set (kept for a look afterwards), else a temporary one that goes
// with this object.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/engine.h"
#include "platform/render/png_file.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"

namespace test_support {

class WindowShots {
public:
    WindowShots(const char* keepVariable, const std::string& stem) {
        const char* keep = std::getenv(keepVariable);
        kept_ = keep != nullptr;
        dir_ = keep ? std::filesystem::path(keep)
                    : std::filesystem::temp_directory_path() / (stem + "_" + std::to_string(getpid()));
    }
    ~WindowShots() {
        std::error_code ignored;
        if (!kept_ && opened_) std::filesystem::remove_all(dir_, ignored);
    }
    WindowShots(const WindowShots&) = delete;
    WindowShots& operator=(const WindowShots&) = delete;

    // Opens the window on the current render system, drawing `engine`'s interface on top.
    bool Open(ko::Engine& engine, const char* title, int width = 540, int height = 960) {
        engine.settings.headless = false;
        auto& render = ko::RenderSystem::Current();
        if (!render.OpenWindow({.title = title, .width = width, .height = height, .vSyncCount = 0}))
            return false;
        render.SetUiSource(engine.GetSystem<ko::UiSystem>().DrawSource());
        std::filesystem::create_directories(dir_);
        opened_ = true;
        return true;
    }

    // Lets `settle` frames draw, then captures the window and reads the picture back.
    ko::TexturePtr Shot(ko::Engine& engine, const std::string& name, int settle = 2) {
        engine.StepFrames(settle);
        std::filesystem::path file = dir_ / (name + ".png");
        if (!ko::RenderSystem::Current().CaptureToPng(file)) return nullptr;
        return ko::LoadPng(file);
    }

    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    bool kept_ = false;
    bool opened_ = false;
};

}  // namespace test_support
