/*
 * Looks for a folder with a language subfolder near the running executable, or near the working
 * directory when /proc/self/exe cannot be read.
 */
#include "app/assets_dir.h"

namespace fs = std::filesystem;

fs::path FindAssetsDir(const std::string& explicitDir) {
    if (!explicitDir.empty()) return explicitDir;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path dir = ec ? fs::current_path() : exe.parent_path();
    for (const fs::path& candidate :
         {dir / "assets", dir.parent_path() / "assets", dir.parent_path() / "share/knockout"})
        if (fs::is_directory(candidate / "language", ec)) return candidate;
    return dir / "assets";
}
