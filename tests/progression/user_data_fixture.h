#pragma once
// Every test starts on a fresh install: an empty store in memory, and the device language
// back to what the device says.
#include <gtest/gtest.h>

#include "platform/device/system_language.h"
#include "platform/store/prefs.h"

class FreshInstall : public ::testing::Test {
protected:
    void SetUp() override { ko::Prefs::Close(); }
    void TearDown() override {
        ko::SetSystemLanguageOverride(std::nullopt);
        ko::Prefs::Close();
    }

    ko::Store& store() { return ko::Prefs::Get(); }
};
