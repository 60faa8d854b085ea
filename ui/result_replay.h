#pragma once
// The result screen's "Watch again" and "Save clip". What they do belongs to the app (it
// records the matches and starts the players); it hands that over through ResultReplay, a
// part of the engine. Without it (a test, a replay being watched) the buttons stay hidden.
#include <functional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class ResultReplay : public ko::EngineSystem {
public:
    enum class Clip { None, Making, Saved, Failed };

    // Plays the match just played again; false when it cannot.
    std::function<bool()> watchAgain;
    // Starts a clip of the match's last seconds; false when it cannot.
    std::function<bool()> saveClip;
    // How the last clip is doing, and its file's name once saved.
    std::function<Clip()> clipState;
    std::function<std::string()> clipName;

    bool available() const { return watchAgain && saveClip && clipState; }
};

// Sits on a result panel with the two buttons and a line under them that tells how the clip
// is doing.
class ResultReplayButtons : public ko::Component {
public:
    ko::Ref<ko::Button> watchAgainBtn, saveClipBtn;
    ko::Ref<ko::Text> clipStatus;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    ResultReplay* Service() const;
    void ShowState(ResultReplay::Clip state);
    ko::SignalToken watchToken_, clipToken_;
    ResultReplay::Clip shown_ = ResultReplay::Clip::None;
    bool asked_ = false;  // this panel's button started the clip
};
