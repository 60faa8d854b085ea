/*
 * A press hands the item's language to LanguageSetting and then broadcasts the change event, on
 * which each listening item rechecks its own mark, so items need not know each other.
 */
#include "ui/language_ui_item.h"

#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "core/user_data_controller.h"
#include "platform/ui/button.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

void LanguageUIItem::Awake() {
    EventCenter::AddListener(EGameEvent::eGameEvent_ChangeLanguage, this, &LanguageUIItem::OnInitChooseInfo);
    chooseBtn = GetComponent<ko::Button>();
    if (chooseBtn) chooseBtn->onClick.Connect([this] { ChooseLanguage(); });
    // The event tells only of later changes, so the mark's first state is set here.
    OnInitChooseInfo();
}

void LanguageUIItem::OnDestroy() {
    EventCenter::RemoveListener(EGameEvent::eGameEvent_ChangeLanguage, this,
                                &LanguageUIItem::OnInitChooseInfo);
}

void LanguageUIItem::OnInitChooseInfo() {
    if (chooseObj) chooseObj->SetActive(localizeIndex == UserDataController::GetLocalLanguage());
}

void LanguageUIItem::ChooseLanguage() {
    // Pressing the current language causes no refresh and no broadcast.
    if (localizeIndex == UserDataController::GetLocalLanguage()) return;
    LanguageSetting::SetLanguageAndRefresh(localizeIndex);
    EventCenter::Broadcast(EGameEvent::eGameEvent_ChangeLanguage);
}
