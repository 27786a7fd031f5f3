/*
 * Builds the candidate lists of the plan frames from a plan catalogue: weekly targets and their
 * actions, and disasters and their countermeasures. Each list opens with the blank entry and takes
 * each text only once, with texts compared by the rule of SamePlanText through CandidateTexts' key
 * set. ListTargets and ListDisasters also return the records they matched, in listed. ListActions
 * and ListMeasures take that list with the chosen text and give the lower band's candidates.
 */
#include "safety/PlanCandidates.h"

#include "platform/Sjis.h"
#include "safety/PlanCatalog.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <utility>

namespace tembra {

namespace {

// The Shift_JIS lead-byte ranges; the byte after a lead byte is its trail byte.
bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

unsigned char FoldAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// The form in which SamePlanText compares a text: ASCII letters folded, double-byte characters
// as they are. Nothing for a text that ends in a lead byte alone: it equals no text.
std::optional<std::string> PlanTextKey(std::string_view text) {
    std::string key(text);
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (IsLeadByte(c)) {
            if (i + 1 >= key.size()) {
                return std::nullopt;
            }
            // The trail byte is skipped, not folded, so a trail byte in the 'A'..'Z' range stays
            // as it is.
            ++i;
        } else {
            key[i] = static_cast<char>(FoldAscii(c));
        }
    }
    return key;
}

// A candidate list that takes each text once. The texts already taken are looked up by their
// key, not walked: a catalogue of thousands of entries would otherwise cost their square.
class CandidateTexts {
public:
    // Texts already in the list, such as the blank entry, are seeded into the key set so they are
    // not added again.
    explicit CandidateTexts(std::vector<std::string>& texts) : m_texts(texts) {
        for (const std::string& text : texts) {
            if (std::optional<std::string> key = PlanTextKey(text)) {
                m_keys.insert(std::move(*key));
            }
        }
    }

    // A text with no key (one ending in a lone lead byte) is always appended, since it equals no
    // text.
    void AddOnce(const std::string& text) {
        std::optional<std::string> key = PlanTextKey(text);
        if (key && !m_keys.insert(std::move(*key)).second) {
            return;
        }
        m_texts.push_back(text);
    }

private:
    std::vector<std::string>& m_texts;
    std::unordered_set<std::string> m_keys;
};

// An empty filter passes every key; otherwise the key must start with the filter, so "AB" passes
// "ABC" but not "XAB".
bool PassesFilter(std::string_view key, std::string_view filter) {
    return filter.empty() || key.substr(0, filter.size()) == filter;
}

} // namespace

const std::string& PlanBlankEntry() {
    // Built once and returned by reference in its CP932 form.
    static const std::string blank = Sjis::FromUtf8("*-------<  空  白  >-------*");
    return blank;
}

// "Abc" and "aBC" compare equal; texts of different byte lengths never do.
bool SamePlanText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (IsLeadByte(ca)) {
            // A double-byte character: both bytes as they are (a trail byte may look like a
            // letter).
            if (ca != cb || i + 1 >= a.size() || a[i + 1] != b[i + 1]) {
                return false;
            }
            ++i;
        } else if (FoldAscii(ca) != FoldAscii(cb)) {
            return false;
        }
    }
    return true;
}

PlanTargetCandidates ListTargets(const CPlanCatalog& catalog, int bigPos, int midPos,
                                 std::string_view filter) {
    // The big group's number picks the source. Group 1 takes the targets with the mid-group number
    // in any of their first three slots. Groups 2 and 3 take the actions with it in slots 0–2 or
    // 3–5, then every target naming such an action. Any other group gives only the blank entry.
    // listed records each match, including filtered-out ones and repeats.
    PlanTargetCandidates result;
    result.texts.push_back(PlanBlankEntry());
    const CPlanMidGroup* mid = catalog.FindMidGroup(bigPos, midPos);
    if (mid == nullptr) {
        return result;
    }
    const double big = catalog.BigGroups()[static_cast<std::size_t>(bigPos)]->GetNumber();
    const double number = mid->GetNumber();
    CandidateTexts texts(result.texts);
    const auto offer = [&](const CPlanTarget& target) {
        if (PassesFilter(target.GetKey(), filter)) {
            texts.AddOnce(target.GetText());
        }
        result.listed.push_back(&target);
    };
    if (big == 1.0) {
        for (const auto& target : catalog.Targets()) {
            // A target matching in two slots is offered twice; its text is still listed once.
            for (int i = 0; i < 3; ++i) {
                if (target->GetMidGroup(i) == number) {
                    offer(*target);
                }
            }
        }
    } else if (big == 2.0 || big == 3.0) {
        const int first = big == 2.0 ? 0 : 3;
        for (const auto& action : catalog.Actions()) {
            for (int i = first; i < first + 3; ++i) {
                if (action->GetMidGroup(i) != number) {
                    continue;
                }
                for (const auto& target : catalog.Targets()) {
                    for (int j = 0; j < CPlanTarget::kActionCount; ++j) {
                        if (target->GetAction(j) == static_cast<double>(action->GetNumber())) {
                            offer(*target);
                            // Only the first action slot naming this action counts, so a target is
                            // listed once per matching action slot.
                            break;
                        }
                    }
                }
            }
        }
    }
    return result;
}

std::vector<std::string> ListActions(const CPlanCatalog& catalog,
                                     const std::vector<const CPlanTarget*>& listed,
                                     std::string_view chosen, std::string_view filter) {
    std::vector<std::string> texts{PlanBlankEntry()};
    CandidateTexts once(texts);
    // A target listed again (once per action that lists it) offers nothing new.
    std::unordered_set<const CPlanTarget*> visited;
    for (const CPlanTarget* target : listed) {
        // The chosen text is compared byte for byte here, not by SamePlanText.
        if (target->GetText() != chosen || !visited.insert(target).second) {
            continue;
        }
        for (const auto& action : catalog.Actions()) {
            bool named = false;
            // A target names an action when any of its action numbers equals the action's number;
            // each named action whose key passes the filter is offered.
            for (int j = 0; j < CPlanTarget::kActionCount && !named; ++j) {
                named = target->GetAction(j) == static_cast<double>(action->GetNumber());
            }
            if (named && PassesFilter(action->GetKey(), filter)) {
                once.AddOnce(action->GetText());
            }
        }
    }
    return texts;
}

PlanDisasterCandidates ListDisasters(const CPlanCatalog& catalog, int bigPos, int midPos) {
    PlanDisasterCandidates result;
    result.texts.push_back(PlanBlankEntry());
    const CPlanMidGroup* mid = catalog.FindMidGroup(bigPos, midPos);
    if (mid == nullptr) {
        return result;
    }
    const double big = catalog.BigGroups()[static_cast<std::size_t>(bigPos)]->GetNumber();
    const double number = mid->GetNumber();
    CandidateTexts texts(result.texts);
    for (const auto& record : catalog.Disasters()) {
        // Group 1 counts matches over slots 0–2, group 2 looks at slot 3 and group 3 at slot 4;
        // the record joins listed once per match.
        int matches = 0;
        if (big == 1.0) {
            for (int i = 0; i < 3; ++i) {
                matches += record->GetMidGroup(i) == number ? 1 : 0;
            }
        } else if (big == 2.0) {
            matches = record->GetMidGroup(3) == number ? 1 : 0;
        } else if (big == 3.0) {
            matches = record->GetMidGroup(4) == number ? 1 : 0;
        }
        for (int m = 0; m < matches; ++m) {
            texts.AddOnce(record->GetDisaster());
            result.listed.push_back(record.get());
        }
    }
    return result;
}

std::vector<std::string> ListMeasures(const std::vector<const CPlanYogo*>& listed,
                                      std::string_view chosen) {
    std::vector<std::string> texts{PlanBlankEntry()};
    CandidateTexts once(texts);
    for (const CPlanYogo* record : listed) {
        // Only records whose disaster equals the chosen text byte for byte give their
        // countermeasure.
        if (record->GetDisaster() == chosen) {
            once.AddOnce(record->GetMeasure());
        }
    }
    return texts;
}

} // namespace tembra
