#pragma once
// What a viewer of a headless match would see, as text: arrivals and the other chat lines,
// the countdown, the start and the result line "result: win rank R/N".
#include <optional>
#include <ostream>
#include <string>

struct MatchResult {
    bool win = false;
    int rank = 0;
    int players = 0;
};

class MatchFeed {
public:
    explicit MatchFeed(std::ostream& out);
    ~MatchFeed();
    MatchFeed(const MatchFeed&) = delete;
    MatchFeed& operator=(const MatchFeed&) = delete;

    // The line "result: win rank R/N" (nothing before a result).
    void PrintResult() const;
    const std::optional<MatchResult>& result() const { return result_; }
    // Ready for the next match of the same run.
    void Reset();

    static std::string ResultLine(const MatchResult& r);

private:
    void OnChat(const class ChatMessageArgs& msg);
    void OnCountdown(int seconds);
    void OnStart();
    void OnArrival(bool isMine, const std::string& nickName);
    void OnDecision(bool win);
    std::string Stamp() const;

    std::ostream& out_;
    std::optional<MatchResult> result_;
    double startedAt_ = 0;
};
