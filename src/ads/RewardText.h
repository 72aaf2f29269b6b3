#pragma once
#include <cstdio>
#include <string>

// "10 coins", "2.5 gems": a reward as the reward log lines write it.
inline std::string rewardText(double amount, const std::string& type) {
    char number[32];
    std::snprintf(number, sizeof number, "%.15g", amount);
    return std::string(number) + " " + type;
}
