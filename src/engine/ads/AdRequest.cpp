/*
 * Collects the settings of an ad request through chained calls and renders them as text. Each
 * setter changes the request held by the builder and returns the builder; Build() hands out a
 * copy, so later calls on the builder leave earlier requests unchanged. Describe() then lists only
 * what was set.
 */
#include "engine/ads/AdRequest.h"

#include <algorithm>
#include <cstdio>

namespace engine::ads {
namespace {

// Keeps the order of first insertion and drops a value that is already there.
void addOnce(std::vector<std::string>& list, std::string value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(std::move(value));
}

std::string joined(const std::vector<std::string>& list) {
    std::string out;
    for (const auto& item : list) {
        // The comma depends on the text so far, not on the position: a and b give "a,b", but an
        // empty first item leaves no comma behind it.
        if (!out.empty()) out += ',';
        out += item;
    }
    return out;
}

const char* genderName(Gender gender) {
    switch (gender) {
        case Gender::Male: return "male";
        case Gender::Female: return "female";
        // Unknown leaves the switch and shares the final return with values outside the
        // enumeration.
        case Gender::Unknown: break;
    }
    return "unknown";
}

std::string isoDate(const std::chrono::year_month_day& date) {
    // Zero-padded, as in 2001-02-03; 16 bytes also hold a negative five-digit year.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace

AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string deviceId) {
    addOnce(request_.testDevices_, std::move(deviceId));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword) {
    addOnce(request_.keywords_, std::move(keyword));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::SetGender(Gender gender) {
    request_.gender_ = gender;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::SetBirthday(std::chrono::year_month_day birthday) {
    request_.birthday_ = birthday;
    return *this;
}

// Stores an explicit false too, which differs from never calling this: Describe() prints false but
// omits an unset tag.
AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool childDirected) {
    request_.childDirected_ = childDirected;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
    // A repeated key replaces the earlier value, unlike the lists, which keep the first entry.
    request_.extras_[std::move(key)] = std::move(value);
    return *this;
}

AdRequest AdRequest::Builder::Build() const { return request_; }

// Unset parts are left out before joining, so no stray separators appear: keywords a and b with a
// female gender give "keywords=a,b; gender=female", and an untouched request gives an empty
// string.
std::string AdRequest::Describe() const {
    std::vector<std::string> parts;
    if (!testDevices_.empty()) parts.push_back("testDevices=" + joined(testDevices_));
    if (!keywords_.empty()) parts.push_back("keywords=" + joined(keywords_));
    if (gender_ != Gender::Unknown) parts.push_back(std::string("gender=") + genderName(gender_));
    if (birthday_) parts.push_back("birthday=" + isoDate(*birthday_));
    if (childDirected_) parts.push_back(std::string("childDirected=") + (*childDirected_ ? "true" : "false"));
    if (!extras_.empty()) {
        std::vector<std::string> pairs;
        for (const auto& [key, value] : extras_) pairs.push_back(key + ":" + value);
        parts.push_back("extras=" + joined(pairs));
    }
    std::string out;
    for (const auto& part : parts) {
        if (!out.empty()) out += "; ";
        out += part;
    }
    return out;
}

}  // namespace engine::ads
