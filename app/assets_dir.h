#pragma once
// Where the content files (language tables ...) are found.
#include <filesystem>
#include <string>

// `explicitDir` when given; else beside the executable (build tree: <build>/assets;
// installed: <prefix>/share/knockout).
std::filesystem::path FindAssetsDir(const std::string& explicitDir = {});
