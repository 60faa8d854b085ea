#pragma once
// Listener values for the event bus: a target object and one of its methods (or a free
// function), called with the event's arguments. Calling one is a thunk call plus the
// method call; nothing is allocated.
#include <array>
#include <cstring>
#include <type_traits>

namespace Pellion::Game::Common {

namespace detail {

// How a listener receives one argument: scalars by value, everything else by const reference,
// so a method taking either `T` or `const T&` binds to the same listener type.
template <typename A>
using ListenerParam = std::conditional_t<std::is_reference_v<A> || std::is_scalar_v<A>, A, const A&>;

template <typename M>
concept MemberFunction = std::is_member_function_pointer_v<M>;
template <typename M, typename T, typename... Args>
concept MethodFor = MemberFunction<M> && std::is_invocable_v<M, T*, ListenerParam<Args>...>;
template <typename F, typename... Args>
concept FunctionFor = std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>> &&
    std::is_invocable_v<F, ListenerParam<Args>...>;

template <typename M>
struct MethodTraits;
template <typename R, typename C, typename... P>
struct MethodTraits<R (C::*)(P...)> {
    using Class = C;
    using Params = void(std::decay_t<P>...);
};
template <typename R, typename C, typename... P>
struct MethodTraits<R (C::*)(P...) const> : MethodTraits<R (C::*)(P...)> {};
template <typename R, typename C, typename... P>
struct MethodTraits<R (C::*)(P...) noexcept> : MethodTraits<R (C::*)(P...)> {};
template <typename R, typename C, typename... P>
struct MethodTraits<R (C::*)(P...) const noexcept> : MethodTraits<R (C::*)(P...)> {};

// One tag object per listener type; its address is the type's identity.
template <typename... Args>
inline constexpr char kListenerTypeTag = 0;

template <typename Signature>
struct CallbackOf;

}  // namespace detail

template <typename... Args>
class Callback {
    static_assert(sizeof...(Args) <= 6, "a listener takes at most six arguments");

public:
    // A method of `target`; `target` must outlive the registration.
    template <typename T, detail::MethodFor<T, Args...> M>
    Callback(T* target, M method) {
        using C = typename detail::MethodTraits<M>::Class;
        static_assert(sizeof(M) <= sizeof(Method), "member function pointer larger than expected");
        // Stored as the method's own class so that the same object reached through another
        // base still compares equal.
        target_ = const_cast<C*>(static_cast<const C*>(target));
        std::memcpy(method_.data(), &method, sizeof(M));
        thunk_ = &CallMember<C, M>;
    }

    // A free or static function.
    template <detail::FunctionFor<Args...> F>
    Callback(F function) {
        static_assert(sizeof(F) <= sizeof(Method));
        std::memcpy(method_.data(), &function, sizeof(F));
        thunk_ = &CallFunction<F>;
    }

    void operator()(detail::ListenerParam<Args>... args) const { thunk_(target_, method_, args...); }

    // Same target object and same method (or function).
    friend bool operator==(const Callback& a, const Callback& b) {
        return a.target_ == b.target_ && a.method_ == b.method_;
    }

    static const void* TypeId() { return &detail::kListenerTypeTag<Args...>; }
    // The object the listener is bound to (nullptr for a free function).
    const void* target() const { return target_; }

private:
    // Room for any member function pointer (two words in the ABIs we build for).
    using Method = std::array<unsigned char, 2 * sizeof(void*)>;
    using Thunk = void (*)(void*, const Method&, detail::ListenerParam<Args>...);

    template <typename C, typename M>
    static void CallMember(void* target, const Method& stored, detail::ListenerParam<Args>... args) {
        M method;
        std::memcpy(&method, stored.data(), sizeof(M));
        (static_cast<C*>(target)->*method)(args...);
    }

    template <typename F>
    static void CallFunction(void*, const Method& stored, detail::ListenerParam<Args>... args) {
        F function;
        std::memcpy(&function, stored.data(), sizeof(F));
        function(args...);
    }

    void* target_ = nullptr;
    Method method_{};  // zero-filled so unused bytes never disturb the comparison
    Thunk thunk_ = nullptr;
};

namespace detail {
template <typename... P>
struct CallbackOf<void(P...)> {
    using type = Callback<P...>;
};
}  // namespace detail

// The listener type a method binds to: its parameters without references and const.
template <typename M>
using CallbackFor = typename detail::CallbackOf<typename detail::MethodTraits<M>::Params>::type;

}  // namespace Pellion::Game::Common
