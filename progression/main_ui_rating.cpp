// The home screen's one-time rating prompt.
#include "core/localization/language_setting.h"
#include "core/user_data_controller.h"
#include "progression/general_controller.h"
#include "progression/main_ui_controller.h"

void MainUIController::ShowRating() {
    if (UserDataController::IsRatingRequested()) return;
    // Stored first and made durable at once, so the prompt never comes twice, even if the
    // app goes down while it is up.
    UserDataController::SetRatingRequest(true);
    UserDataController::SaveAllData();
    if (GeneralController::instance) GeneralController::instance->isRatingRequested = true;
    try {
        StartCoroutine(ShowRatingAfterDelay());
    } catch (...) {
        // The prompt is a courtesy; nothing the player does depends on it.
    }
}

ko::Routine MainUIController::ShowRatingAfterDelay() {
    co_await ko::WaitForSeconds{kRatingDelay};
    try {
        StartCoroutine(RequestReview());
    } catch (...) {
    }
}

ko::Routine MainUIController::RequestReview() {
    ko::Debug::Log("rating: requesting the review flow");
    std::shared_ptr<ko::ReviewOperation> request;
    try {
        _reviewManager = std::make_unique<ko::ReviewManager>();
        request = _reviewManager->RequestReviewFlow();
    } catch (...) {
        co_return;  // errors end the prompt silently
    }
    // The waits hold plain pointers: the operations live in this routine's frame.
    ko::ReviewOperation* requestOp = request.get();
    co_await ko::WaitUntil{[requestOp] { return requestOp->isDone(); }};
    if (request->error() == ko::ReviewErrorCode::NoError && request->info()) {
        _playReviewInfo = request->info();
        std::shared_ptr<ko::ReviewOperation> launch;
        try {
            ko::ReviewPromptTexts texts{
                LanguageSetting::GetString("Home_Rate_Title"), LanguageSetting::GetString("Home_Rate_Text"),
                LanguageSetting::GetString("Home_Rate_Yes"), LanguageSetting::GetString("Home_Rate_Later")};
            launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo, texts);
        } catch (...) {
        }
        if (launch) {
            ko::ReviewOperation* launchOp = launch.get();
            co_await ko::WaitUntil{[launchOp] { return launchOp->isDone(); }};
        }
    }
    _playReviewInfo.reset();
}
