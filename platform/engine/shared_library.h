#pragma once
// A shared library opened when first needed rather than at start: a run that never needs it
// (a headless run without sound or text) does not pay for loading it and all it pulls in.
// It stays loaded until the process ends, as libraries that start threads want.
#include <initializer_list>
#include <string>

namespace ko {

class SharedLibrary {
public:
    // Opens the first of `names` (file names, searched as the loader does) that loads.
    explicit SharedLibrary(std::initializer_list<const char*> names);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Sets `fn` to the library's function `name`; false, with error() set, when the library
    // did not load or lacks it.
    template <typename F>
    bool Get(F*& fn, const char* name) {
        fn = reinterpret_cast<F*>(Find(name));
        return fn != nullptr;
    }
    // Empty while everything asked for was found.
    const std::string& error() const { return error_; }

private:
    void* Find(const char* name);
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace ko
