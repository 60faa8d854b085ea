#pragma once
// The in-app review service: the game requests a review flow, and once that request is done
// launches the flow with the information it returned. On a phone the store shows its own
// rating sheet. On the desktop the launch shows a small dialog (title, text, a "rate" and a
// "later" button) when a window is open; headless it completes at once, showing nothing.
// Neither step ever fails on the desktop. Main thread only.
//
//   std::shared_ptr<ko::ReviewOperation> request = manager.RequestReviewFlow();
//   ko::ReviewOperation* op = request.get();  // GCC 12 destroys a closure that owns a
//   co_await ko::WaitUntil{[op] { return op->isDone(); }};  // shared_ptr in co_await twice
//   if (request->error() == ko::ReviewErrorCode::NoError) {
//       auto launch = manager.LaunchReviewFlow(*request->info(), texts);
//       ...
//   }
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ko {

enum class ReviewErrorCode : std::uint8_t {
    NoError = 0,
    ErrorRequestingFlow = 1,
    ErrorLaunchingFlow = 2,  // e.g. a review information used twice
};

enum class ReviewChoice : std::uint8_t {
    None = 0,   // nothing was shown (headless), or the dialog went away unanswered
    Rate = 1,   // the player chose to rate
    Later = 2,  // the player put it off
};

// What a request hands to the launch. Each one launches one flow.
class ReviewInfo {
public:
    unsigned long long id() const { return id_; }

private:
    friend class ReviewManager;
    unsigned long long id_ = 0;
};

// The texts of the desktop dialog, in the player's language.
struct ReviewPromptTexts {
    std::string title;
    std::string text;
    std::string rate;
    std::string later;
};

// A request or a launch in progress.
class ReviewOperation {
public:
    bool isDone() const { return done_; }
    ReviewErrorCode error() const { return error_; }
    // The request's result once done without error.
    const std::optional<ReviewInfo>& info() const { return info_; }
    // The launch's outcome once done.
    ReviewChoice choice() const { return choice_; }

private:
    friend struct ReviewOperationAccess;
    bool done_ = false;
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> info_;
    ReviewChoice choice_ = ReviewChoice::None;
};

class ReviewManager {
public:
    // Object names of the desktop dialog's buttons (tests and bots press them).
    static constexpr const char* kRateButtonName = "ReviewRateButton";
    static constexpr const char* kLaterButtonName = "ReviewLaterButton";

    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info, const ReviewPromptTexts& texts);

    // How often the process asked (what tests and bots check).
    static int RequestCount();
    static int LaunchCount();
    static void ResetCounts();
    // Shows (true) or skips (false) the desktop dialog whatever the window says, until
    // cleared with nullopt.
    static void SetDialogOverride(std::optional<bool> show);
};

}  // namespace ko
