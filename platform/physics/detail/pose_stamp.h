#pragma once
// Internal to platform/physics: whether a transform's world pose may have changed since it
// was last read. A sync runs before every step and query, and most colliders and bodies have
// not moved since the one before; comparing versions along the parent chain costs a few loads
// per level, where reading the pose composes it again.
#include <utility>
#include <vector>

#include "platform/engine/object.h"

namespace ko::physics_detail {

class PoseStamp {
public:
    // The chain from `t` up has the same transforms at the same versions as when recorded.
    bool Matches(const Transform& t) const {
        size_t at = 0;
        for (const Transform* p = &t; p; p = p->parent(), ++at)
            if (at == chain_.size() || chain_[at].first != p || chain_[at].second != p->version())
                return false;
        return at == chain_.size();
    }
    void Record(const Transform& t) {
        chain_.clear();
        for (const Transform* p = &t; p; p = p->parent()) chain_.emplace_back(p, p->version());
    }
    void Clear() { chain_.clear(); }

private:
    // Compared by address only, never followed: a transform that goes away bumps its
    // children's versions, so a stale address cannot match a live chain.
    std::vector<std::pair<const Transform*, unsigned long long>> chain_;
};

}  // namespace ko::physics_detail
