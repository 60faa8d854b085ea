/*
 * Runs one match in a headless engine and writes it as text: a header line, the chat, then the
 * ranking. RunSimulateCommand creates the simulation, starts the joining and steps the engine
 * frame by frame until the game state is TimeOver or a limit in game time passes. Chat lines
 * arrive through the event bus, where ChatPrinter listens for as long as it lives.
 */
#include "app/simulate_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/event_center.h"
#include "match/chat_message_args.h"
#include "match/fake_player_manager.h"
#include "platform/engine/engine.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace fs = std::filesystem;

namespace {

// Room for the longest lobby and countdown on top of the match length.
constexpr float kLobbyAllowance = 30 * 0.12f + 3.3f;
constexpr float kSetupAllowance = 30 * 0.02f + 1.0f;

// "mm:ss.cc" of a game time.
std::string Clock(double seconds) {
    // Rounding to whole hundredths comes before the split, so a carry reaches the minutes: 59.996
    // s becomes 6000 and prints "01:00.00". Negative times print as zero.
    long long centis = std::llround(std::max(0.0, seconds) * 100);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld.%02lld", centis / 6000, centis / 100 % 60, centis % 100);
    return text;
}

const char* StateName(PlayerProgressState state) {
    switch (state) {
        case PlayerProgressState::InChallenge:
            return "InChallenge";
        case PlayerProgressState::Win:
            return "Win";
        case PlayerProgressState::Lose:
            return "Lose";
    }
    return "?";
}

// Writes each chat line as it is broadcast, stamped with the game time.
class ChatPrinter {
public:
    explicit ChatPrinter(std::ostream& out) : out_(out) {
        EventCenter::AddListener(EGameEvent::eGameEvent_ReceiveNewChatMsg, this, &ChatPrinter::OnChat);
    }
    ~ChatPrinter() {
        EventCenter::RemoveListener(EGameEvent::eGameEvent_ReceiveNewChatMsg, this, &ChatPrinter::OnChat);
    }
    // The bus is given this object's address; a copy would not be registered, yet its destructor
    // would remove a listener.
    ChatPrinter(const ChatPrinter&) = delete;
    ChatPrinter& operator=(const ChatPrinter&) = delete;

private:
    void OnChat(const ChatMessageArgs& args) {
        out_ << '[' << Clock(ko::Time::timeAsDouble()) << "] " << args.msgInfo << '\n';
    }
    std::ostream& out_;
};

// Characters, not bytes, so that names in any script line up in the columns.
size_t CodePoints(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
    // once.
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void PrintRanking(const FakePlayerManager& sim, std::ostream& out) {
    size_t nameWidth = 0;
    for (const PlayerInfo* info : sim.PlayerInfos())
        nameWidth = std::max(nameWidth, CodePoints(info->nickName));
    out << "ranking:\n";
    int rank = 0;
    for (const PlayerInfo* info : sim.PlayerInfos()) {
        char head[16];
        std::snprintf(head, sizeof head, "%3d  ", ++rank);
        char tail[32];
        std::snprintf(tail, sizeof tail, "  %-11s  %.2f", StateName(info->state), info->progress);
        // Padded by hand because printf widths count bytes. The subtraction cannot wrap below
        // zero, as nameWidth is the maximum over the same list.
        out << head << info->nickName << std::string(nameWidth - CodePoints(info->nickName), ' ') << tail
            << '\n';
    }
}

}  // namespace

int RunSimulateCommand(int mode, std::ostream& out, const fs::path& assets) {
    ko::Engine engine;
    engine.settings.headless = true;
    ko::Resources::SetAssetsDir(assets);

    // Listens before the joining starts, so the first lines are caught, and is destroyed before
    // the engine.
    ChatPrinter printer(out);
    auto& sim = ko::GameObject::Create("FakePlayerManager").AddComponent<FakePlayerManager>();
    sim.mode = static_cast<GameMode>(mode);
    out << "mode " << mode << ": " << sim.MaxPlayerCount() << " places, " << sim.ModeTimeCount() << " s\n";

    sim.RunPlayerJoinSimultor(1.0f);
    // The allowances add 6.9 s and 1.6 s, so a mode of 60 s is given up at 68.5 s.
    const double limit = kLobbyAllowance + sim.ModeTimeCount() + kSetupAllowance;
    while (sim.gameState != FakeGameState::TimeOver && ko::Time::timeAsDouble() < limit) engine.StepFrames(1);
    if (sim.gameState != FakeGameState::TimeOver) {
        out << '[' << Clock(ko::Time::timeAsDouble()) << "] no progress simulation for mode " << mode
            << "; stopped\n";
    }
    PrintRanking(sim, out);
    return 0;
}
