#pragma once
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::ads {

enum class Gender { Unknown, Male, Female };

// What an advert load asks the network for: targeting hints and extra key-value parameters.
// Made with AdRequest::Builder; immutable afterwards.
class AdRequest {
public:
    class Builder;

    const std::vector<std::string>& TestDevices() const { return testDevices_; }
    const std::vector<std::string>& Keywords() const { return keywords_; }
    Gender GetGender() const { return gender_; }
    const std::optional<std::chrono::year_month_day>& Birthday() const { return birthday_; }
    const std::optional<bool>& ChildDirected() const { return childDirected_; }
    const std::map<std::string, std::string>& Extras() const { return extras_; }

    // One line for the network's call record, e.g.
    // "testDevices=SIMULATOR; keywords=game; gender=male; birthday=1985-01-01; childDirected=false;
    // extras=color_bg:9B30FF". Parts that were never set are left out.
    std::string Describe() const;

private:
    std::vector<std::string> testDevices_;
    std::vector<std::string> keywords_;
    Gender gender_ = Gender::Unknown;
    std::optional<std::chrono::year_month_day> birthday_;
    std::optional<bool> childDirected_;
    std::map<std::string, std::string> extras_;
};

class AdRequest::Builder {
public:
    Builder& AddTestDevice(std::string deviceId);
    Builder& AddKeyword(std::string keyword);
    Builder& SetGender(Gender gender);
    Builder& SetBirthday(std::chrono::year_month_day birthday);
    Builder& TagForChildDirectedTreatment(bool childDirected);
    // A second value for the same key replaces the first.
    Builder& AddExtra(std::string key, std::string value);
    AdRequest Build() const;

private:
    AdRequest request_;
};

}  // namespace engine::ads
