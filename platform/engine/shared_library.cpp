#include "platform/engine/shared_library.h"

#ifdef __EMSCRIPTEN__
// The web build links these libraries in (a page loads no shared objects): the web entry point
// answers for them by name, a null name asking whether it has that library at all.
extern "C" void* ko_linked_library_symbol(const char* library, const char* name);
#else
#include <dlfcn.h>
#endif

namespace ko {

#ifdef __EMSCRIPTEN__

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (ko_linked_library_symbol(name, nullptr)) {
            handle_ = const_cast<char*>(name);  // the names are literals
            error_.clear();
            return;
        }
        error_ = std::string("not linked in: ") + name;
    }
}

void* SharedLibrary::Find(const char* name) {
    if (!handle_) return nullptr;
    void* symbol = ko_linked_library_symbol(static_cast<const char*>(handle_), name);
    if (!symbol && error_.empty()) error_ = std::string("no ") + name + " in the library";
    return symbol;
}

#else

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
    if (!symbol && error_.empty()) error_ = std::string("no ") + name + " in the library";
    return symbol;
}

#endif

}  // namespace ko
