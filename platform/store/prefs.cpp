#include "platform/store/prefs.h"

#include "platform/engine/log.h"
#include "platform/store/data_dir.h"

namespace ko {
namespace {

Store& Slot() {
    // The log is created first so it outlives the store, whose last commit may still warn at exit.
    [[maybe_unused]] static const bool logReady = (Debug::IsEnabled(), true);
    static Store store;
    return store;
}

}  // namespace

Store& Prefs::Open(const std::filesystem::path& dir) {
    Store& store = Slot();
    store = Store();  // commit first: the new store may read the same file
    store = Store::Open(PrepareDataDir(dir));
    return store;
}

Store& Prefs::Get() {
    return Slot();
}

bool Prefs::Close() {
    Store& store = Slot();
    bool saved = store.Save();
    store = Store();
    return saved;
}

}  // namespace ko
