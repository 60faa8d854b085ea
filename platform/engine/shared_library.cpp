/*
 * Tries each name with dlopen until one loads, then looks symbols up in that handle and keeps a
 * failure text for error().
 */
#include "platform/engine/shared_library.h"

#include <dlfcn.h>

namespace ko {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (handle_) {
            error_.clear();
            return;
        }
        const char* why = dlerror();
        error_ = why ? why : std::string("cannot open ") + name;
    }
}

void* SharedLibrary::Find(const char* name) {
    if (!handle_) return nullptr;
    void* symbol = dlsym(handle_, name);
    // Only the first missing name is recorded; later misses leave that text alone.
    if (!symbol && error_.empty()) error_ = std::string("no ") + name + " in the library";
    return symbol;
}

}  // namespace ko
