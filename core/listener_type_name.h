#pragma once
// Readable names of listener types for the bus's messages: "Callback", "Callback<int>",
// "Callback<bool, string>". A game type reads as its plain name (namespaces dropped);
// specialise ListenerArgName for a type that should read otherwise.
#include <string>
#include <typeinfo>

namespace Pellion::Game::Common {

namespace detail {
// The demangled name without namespace qualifiers (kept for template names, which would
// lose their meaning).
std::string PlainTypeName(const std::type_info& type);
}  // namespace detail

template <typename T>
struct ListenerArgName {
    static std::string Get() { return detail::PlainTypeName(typeid(T)); }
};
template <>
struct ListenerArgName<std::string> {
    static std::string Get() { return "string"; }
};
template <typename... Args>
std::string ListenerTypeName() {
    std::string name = "Callback";
    if constexpr (sizeof...(Args) > 0) {
        std::string separator = "<";
        ((name += separator, name += ListenerArgName<Args>::Get(), separator = ", "), ...);
        name += ">";
    }
    return name;
}

}  // namespace Pellion::Game::Common
