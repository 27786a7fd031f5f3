/*
 * Each catalogue record type reads itself from one line here. The line is viewed as a string_view,
 * and fields are taken off its front one comma at a time by TakeField. Numbers go through ToReal
 * and ToInt. Big and middle groups keep whatever is left of the line as their name, while targets,
 * enforcements and yogo records read a fixed count of fields. The getters give 0 for an index
 * outside their array.
 */
#include "platform/NumberText.h"
#include "safety/PlanBigGroup.h"
#include "safety/PlanEnforce.h"
#include "safety/PlanMidGroup.h"
#include "safety/PlanTarget.h"
#include "safety/PlanTemplateRecord.h"
#include "safety/PlanYogo.h"

#include <cstdlib>

namespace tembra {

CPlanTemplateRecord::~CPlanTemplateRecord() = default;

std::string CPlanTemplateRecord::TakeField(std::string_view& rest) {
    // Without a comma nothing is consumed, so every later TakeField on the same rest also gives an
    // empty field. For example, "3,abc" gives "3" and leaves "abc", while "abc" gives "" and
    // leaves "abc".
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) {
        return {};
    }
    std::string field(rest.substr(0, comma));
    rest.remove_prefix(comma + 1);
    return field;
}

double CPlanTemplateRecord::ToReal(std::string_view field) {
    return NumberText::StrToD(field);
}

int CPlanTemplateRecord::ToInt(std::string_view field) {
    // atoi needs a NUL-terminated string and a string_view need not end in one, so the field is
    // copied first.
    const std::string text(field);
    return std::atoi(text.c_str());
}

void CPlanBigGroup::ParseLine(std::string line) {
    std::string_view rest = line;
    m_number = ToReal(TakeField(rest));
    // The name is the whole remainder, commas included.
    m_name = rest;
}

void CPlanMidGroup::ParseLine(std::string line) {
    std::string_view rest = line;
    m_bigGroup = ToReal(TakeField(rest));
    m_number = ToReal(TakeField(rest));
    m_name = rest;
}

void CPlanTarget::ParseLine(std::string line) {
    std::string_view rest = line;
    for (double& mid : m_midGroups) {
        mid = ToReal(TakeField(rest));
    }
    m_text = TakeField(rest);
    m_key = TakeField(rest);
    // An action field with no comma after it reads as 0.
    for (int& action : m_actions) {
        action = ToInt(TakeField(rest));
    }
}

double CPlanTarget::GetMidGroup(int i) const {
    return i >= 0 && i < 3 ? m_midGroups[static_cast<std::size_t>(i)] : 0.0;
}

double CPlanTarget::GetAction(int i) const {
    return i >= 0 && i < kActionCount ? m_actions[static_cast<std::size_t>(i)] : 0.0;
}

void CPlanEnforce::ParseLine(std::string line) {
    std::string_view rest = line;
    m_number = ToInt(TakeField(rest));
    m_text = TakeField(rest);
    m_key = TakeField(rest);
    for (double& mid : m_midGroups) {
        mid = ToReal(TakeField(rest));
    }
}

double CPlanEnforce::GetMidGroup(int i) const {
    return i >= 0 && i < 6 ? m_midGroups[static_cast<std::size_t>(i)] : 0.0;
}

void CPlanYogo::ParseLine(std::string line) {
    std::string_view rest = line;
    m_disaster = TakeField(rest);
    m_measure = TakeField(rest);
    for (int i = 0; i < 4; ++i) {
        m_midGroups[static_cast<std::size_t>(i)] = ToReal(TakeField(rest));
    }
    // The fifth value is read from the remainder itself, so it needs no trailing comma.
    m_midGroups[4] = ToReal(rest);
}

double CPlanYogo::GetMidGroup(int i) const {
    return i >= 0 && i < 5 ? m_midGroups[static_cast<std::size_t>(i)] : 0.0;
}

} // namespace tembra
