/*
 * Destroys one component that unsubscribes and one that does not, keeps a third alive, and expects
 * the leak check to name only the second. The check compares the event table with the addresses of
 * destroyed and living components.
 */
#include <gtest/gtest.h>

#include "core/event_center.h"
#include "core/listener_leak_check.h"
#include "platform/engine/engine.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

// Registers on creation; removes on destruction only when told to.
struct Listener : ko::Component {
    bool removes = true;
    void Awake() override {
        EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &Listener::OnStart);
    }
    void OnDestroy() override {
        if (removes) EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &Listener::OnStart);
    }
    void OnStart() {}
};

TEST(ListenerLeakCheckTest, ReportsOnlyTheListenerLeftBehindByADestroyedComponent) {
    ko::Engine engine;
    // Switched on before anything is destroyed, so that both destructions are recorded.
    engine.recordDestroyedComponents = true;
    auto& tidy = ko::GameObject::Create("tidy").AddComponent<Listener>();
    auto& careless = ko::GameObject::Create("careless").AddComponent<Listener>();
    careless.removes = false;
    // Taken while the component exists; afterwards the address is only compared, not followed.
    const void* carelessAddress = &careless;
    auto& alive = ko::GameObject::Create("alive").AddComponent<Listener>();

    ko::GameObject::Destroy(tidy.gameObject());
    ko::GameObject::Destroy(careless.gameObject());
    auto leaks =
        FindListenersOfDestroyedComponents(engine.TakeDestroyedComponents(), engine.LiveComponentAddresses());
    ASSERT_EQ(leaks.size(), 1u);
    EXPECT_EQ(leaks[0].id, EGameEvent::eGameEvent_StartGame);
    EXPECT_EQ(leaks[0].target, carelessAddress);

    ko::GameObject::Destroy(alive.gameObject());
    // The table is static and outlives this engine, so a listener left in it would reach later
    // tests.
    EventCenter::RemoveAllListener(EGameEvent::eGameEvent_StartGame);  // drop the leaked one
    EXPECT_TRUE(FindListenersOfDestroyedComponents({carelessAddress}, {}).empty());
}

}  // namespace
