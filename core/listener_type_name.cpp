/*
 * Turns a run-time type into a short readable name with the C++ ABI's demangler.
 */
#include "core/listener_type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Pellion::Game::Common::detail {

std::string PlainTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // In a template name the last "::" may sit inside the arguments: ns::Box<ns::Item> would be
    // cut to "Item>".
    if (name.find('<') == std::string::npos) {
        if (auto last = name.rfind("::"); last != std::string::npos) name.erase(0, last + 2);
    }
    return name;
}

}  // namespace Pellion::Game::Common::detail
