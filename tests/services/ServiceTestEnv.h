#pragma once
// Test set-up for the ad, analytics and share services: a temporary data
// directory, settings from the shipped file with short delays, and
// the data directory put back afterwards. Make it after the Harness: the
// harness's engine reset drops the short delays and reads the files again.
#include <filesystem>
#include <random>
#include <string>

#include "platform/core/DataDir.h"
#include "platform/packages/ads/AnalyticsService.h"
#include "platform/packages/ads/ServiceSettings.h"

namespace ct {

struct ServiceTestEnv {
    static constexpr float kLoadDelay = 0.5f;
    static constexpr float kVideoSeconds = 3.0f;

    ServiceTestEnv() : previous(DataDir()) {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("ct-services-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        SetDataDir(dir);
        ServiceSettings::Get().Reload();
        ServiceSettings::Get().SetFloat("ads.loadDelaySeconds", kLoadDelay);
        ServiceSettings::Get().SetFloat("ads.videoSeconds", kVideoSeconds);
    }
    ~ServiceTestEnv() {
        AnalyticsService::Get().WaitIdle();
        SetDataDir(previous);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    ServiceTestEnv(const ServiceTestEnv&) = delete;
    ServiceTestEnv& operator=(const ServiceTestEnv&) = delete;

    ServiceSettings& settings() { return ServiceSettings::Get(); }

    std::filesystem::path previous;
    std::filesystem::path dir;
};

}  // namespace ct
