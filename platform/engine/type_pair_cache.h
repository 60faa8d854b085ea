#pragma once
// Answers kept per pair of addresses (a component's class record and a wanted class's), for
// look-ups made many times a frame: an open-addressed table whose hash mixes every bit of both
// addresses, so the cost of a look-up does not depend on where the linker put the classes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ko {

class TypePairCache {
public:
    // The kept answer for (a, b), or nullptr.
    const bool* Find(const void* a, const void* b) const {
        if (slots_.empty()) return nullptr;
        for (size_t i = Home(a, b);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[i];
            if (!s.a) return nullptr;
            if (s.a == a && s.b == b) return &s.answer;
        }
    }

    // Keeps (or replaces) the answer for (a, b); a null `a` is not kept.
    void Insert(const void* a, const void* b, bool answer) {
        if (!a) return;  // marks an empty slot
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        for (size_t i = Home(a, b);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& s = slots_[i];
            if (s.a == a && s.b == b) {
                s.answer = answer;
                return;
            }
            if (!s.a) {
                s = {a, b, answer};
                ++count_;
                return;
            }
        }
    }

    size_t size() const { return count_; }

private:
    struct Slot {
        const void* a = nullptr;
        const void* b = nullptr;
        bool answer = false;
    };

    size_t Home(const void* a, const void* b) const {
        uint64_t h = reinterpret_cast<uintptr_t>(a) * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<uintptr_t>(b);
        h *= 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
    }

    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        count_ = 0;
        for (const Slot& s : old)
            if (s.a) Insert(s.a, s.b, s.answer);
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

}  // namespace ko
