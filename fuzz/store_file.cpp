// The store's file is outside input (a damaged disk, a hand edit, another program's file):
// opened as prefs.sqlite3, any bytes must give a usable store. Bytes it cannot use are set
// aside unchanged; either way what the game then writes and saves is there at the next open.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/engine/log.h"
#include "platform/store/store.h"

namespace fs = std::filesystem;

namespace {

fs::path scratch;

void Fail(const char* what) {
    std::fprintf(stderr, "store file: %s\n", what);
    std::abort();
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The set-aside copy of the file, if the open made one.
fs::path SetAsideFile() {
    for (const auto& entry : fs::directory_iterator(scratch))
        if (entry.path().filename().string().rfind("prefs.sqlite3.damaged-", 0) == 0) return entry.path();
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ko::Debug::SetSink([](std::string_view) {});
    // A memory file system when there is one: every save syncs the file.
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    scratch = base / ("knockout-fuzz-store-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const auto& entry : fs::directory_iterator(scratch)) fs::remove_all(entry.path());
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = scratch / ko::Store::kFileName;
    {
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    {
        ko::Store store = ko::Store::Open(scratch);
        if (store.File().empty()) Fail("the store runs in memory: its file was neither used nor set aside");
        const fs::path aside = SetAsideFile();
        if (!aside.empty() && ReadAll(aside) != bytes) Fail("the set-aside file is not the original");
        if (aside.empty() && !fs::exists(file)) Fail("the file vanished without being set aside");

        (void)store.GetInt("Lv", 1);
        (void)store.GetString("SeasonModeList");
        (void)store.HasKey("MG_LocalLanguage");
        store.SetInt("Lv", 7);
        store.SetString("SeasonModeList", "2,3,4,Zoë");
        store.DeleteKey("HomePageIndex");
        if (!store.Save()) Fail("a save to a usable file failed");
        store.SetInt("WinCount", 12);  // committed when the store closes
    }

    ko::Store reopened = ko::Store::Open(scratch);
    if (reopened.File().empty()) Fail("the file the store wrote cannot be reopened");
    if (reopened.GetInt("Lv") != 7 || reopened.GetString("SeasonModeList") != "2,3,4,Zoë" ||
        reopened.GetInt("WinCount") != 12 || reopened.HasKey("HomePageIndex"))
        Fail("the reopened store lost a saved write");
    return 0;
}
