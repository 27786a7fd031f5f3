/*
 * Checks typed group and person names against what the profile line format keeps and against the
 * names already there, maps each refusal to its message, and reads and writes the groups and their
 * persons. Groups are the keys of the group-list section, and each group's persons are the keys of
 * a section named after it; comment keys are dropped on every read. Damaged runs the same name
 * check over what was read, so a file that a write would alter is caught before anything is
 * written. SaveGroup and DeleteGroup make their changes inside a ProfileBatch and return what its
 * commit reports.
 */
#include "safety/DutyStaffFile.h"

#include "model/ConfigPath.h"
#include "platform/Profile.h"
#include "platform/ProfileFile.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "platform/TypedText.h"
#include "platform/Ui.h"

#include <algorithm>

namespace tembra {

namespace {

constexpr UINT kNameExists = 5115;
constexpr UINT IDS_DUTY_GROUP_NAME_RULE = 5935;
constexpr UINT IDS_DUTY_PERSON_NAME_RULE = 5936;
constexpr UINT IDS_DUTY_NAME_TOO_LONG = 5937;

// Only these three ASCII bytes count as blanks at a name's ends.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v';
}

bool HasLineBreakOrZero(const std::string& name) {
    // The explicit length 3 keeps the zero byte in the set; a plain literal would end just before
    // it.
    return name.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
}

// Every key of the section but the comments, whole, in file order.
std::vector<std::string> ReadStaffKeys(const ProfileFile& file, const std::string& section) {
    std::vector<std::string> keys = file.KeyNames(section);
    // A key starting with ";" is a comment line; all other keys stay in the order the file gives
    // them.
    std::erase_if(keys, [](const std::string& key) { return key.starts_with(';'); });
    return keys;
}

// Whether two names of the list are one to the file (equal but for ASCII case).
bool HasFoldedTwins(const std::vector<std::string>& names) {
    std::vector<std::string> folded;
    folded.reserve(names.size());
    for (const std::string& name : names) {
        // For example "Kato" and "KATO" both fold to "KATO", so after sorting they sit side by
        // side and adjacent_find reports the pair.
        folded.push_back(Sjis::ToUpperAscii(name));
    }
    std::sort(folded.begin(), folded.end());
    return std::adjacent_find(folded.begin(), folded.end()) != folded.end();
}

// A name read from the file that no write can give back (a long one is no matter of the file).
bool Unwritable(DutyNameProblem problem) {
    return problem == DutyNameProblem::Unstorable || problem == DutyNameProblem::LoneLeadByte;
}

} // namespace

DutyNameProblem CheckDutyName(const std::string& name, const std::vector<std::string>& names,
                              int skip, DutyNameKind kind) {
    // Empty is tested first, so name.front() and name.back() below always have a character to
    // read.
    if (name.empty()) {
        return DutyNameProblem::Empty;
    }
    const bool group = kind == DutyNameKind::Group;
    // The "]" test and the group-list name apply only to groups, because only a group name becomes
    // a section header; " A", "A=B" or "[A" fail for either kind.
    if (name.find('=') != std::string::npos || HasLineBreakOrZero(name) || name.front() == '[' ||
        name.front() == ';' || IsBlank(name.front()) || IsBlank(name.back()) ||
        (group && (Sjis::FindByte(name, ']') != std::string::npos ||
                   Sjis::EqualsNoCase(name, CDutyStaffFile::kGroupSection)))) {
        return DutyNameProblem::Unstorable;
    }
    // Unstorable is tested first, so a name that fails both is reported under the line-format
    // rule.
    if (EndsInLoneLeadByte(name)) {
        return DutyNameProblem::LoneLeadByte;
    }
    // Characters are counted, not bytes: 100 two-byte characters (200 bytes) pass, and 101
    // characters fail.
    if (Sjis::CharCount(name) > kMaxDutyNameChars) {
        return DutyNameProblem::TooLong;
    }
    // The comparison ignores ASCII case, so "abc" against an existing "ABC" is Duplicate; skip
    // keeps a renamed entry from meeting itself, and -1 matches no position.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (static_cast<int>(i) == skip) {
            continue;
        }
        if (Sjis::EqualsNoCase(name, names[i])) {
            return DutyNameProblem::Duplicate;
        }
    }
    return DutyNameProblem::None;
}

UINT DutyNameMessageId(DutyNameProblem problem, DutyNameKind kind) {
    switch (problem) {
    case DutyNameProblem::Duplicate:
        return kNameExists;
    case DutyNameProblem::Unstorable:
        return kind == DutyNameKind::Group ? IDS_DUTY_GROUP_NAME_RULE : IDS_DUTY_PERSON_NAME_RULE;
    case DutyNameProblem::TooLong:
        return IDS_DUTY_NAME_TOO_LONG;
    case DutyNameProblem::LoneLeadByte:
        return IDS_UNSTORABLE_TEXT;
    default:
        return 0;
    }
}

bool RefuseDutyName(DutyNameProblem problem, DutyNameKind kind, const std::string& name) {
    if (problem == DutyNameProblem::None) {
        return false;
    }
    // Empty maps to 0, so it is refused without a message but still returns true.
    if (const UINT id = DutyNameMessageId(problem, kind); id != 0) {
        // Every other message takes the length limit as its one argument; the lone-lead-byte text
        // is built from the name itself.
        const std::string text =
            problem == DutyNameProblem::LoneLeadByte
                ? LastCharacterMessage(name)
                : FormatString(LoadString(id), {std::to_string(kMaxDutyNameChars)});
        Ui().MessageBox(text, MB_OK | MB_ICONEXCLAMATION, id);
    }
    return true;
}

CDutyStaffFile::CDutyStaffFile(const std::filesystem::path& path)
    : m_file(OpenProfileFile(path, ProfileFlavor::IniFile)) {}

CDutyStaffFile::CDutyStaffFile(const CConfigPath& paths)
    : CDutyStaffFile(ConfigPathToFs(paths.GetShiftFilePath())) {}

std::vector<std::string> CDutyStaffFile::Groups() const {
    std::vector<std::string> groups = ReadStaffKeys(m_file, kGroupSection);
    // std::string compares char by char; CP932 order is that of the unsigned bytes.
    std::sort(groups.begin(), groups.end(), [](const std::string& a, const std::string& b) {
        // For example, a lead byte such as 0x82 must sort after 'A' (0x41), but as a signed char
        // it is negative and would sort first.
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
    });
    return groups;
}

std::vector<CToubanEntry> CDutyStaffFile::Persons(const std::string& group) const {
    std::vector<CToubanEntry> persons;
    // An empty group name yields no persons without touching the file.
    if (group.empty()) {
        return persons;
    }
    for (const std::string& key : ReadStaffKeys(m_file, group)) {
        // A non-head is written with an empty value, which reads here as 0.
        persons.push_back({key, static_cast<int>(m_file.GetInt(group, key, 0))});
    }
    return persons;
}

const std::filesystem::path& CDutyStaffFile::Path() const {
    return m_file.Path();
}

bool CDutyStaffFile::Damaged() const {
    const std::vector<std::string> groups = ReadStaffKeys(m_file, kGroupSection);
    if (HasFoldedTwins(groups)) {
        return true;
    }
    for (const std::string& group : groups) {
        // With an empty list, Duplicate cannot arise; repeated names are caught by HasFoldedTwins
        // instead.
        if (Unwritable(CheckDutyName(group, {}))) {
            return true;
        }
        const std::vector<std::string> persons = ReadStaffKeys(m_file, group);
        if (HasFoldedTwins(persons) || std::ranges::any_of(persons, [](const std::string& person) {
                return Unwritable(CheckDutyName(person, {}, -1, DutyNameKind::Person));
            })) {
            return true;
        }
    }
    return false;
}

bool CDutyStaffFile::AddGroup(const std::string& group) {
    return m_file.WriteString(kGroupSection, group, "");
}

bool CDutyStaffFile::SaveGroup(const std::string& oldName, const std::string& newName,
                               const std::vector<CToubanEntry>& persons) {
    // One section to the file when the names differ only in ASCII case: it is written anew.
    const bool sameSection = Sjis::EqualsNoCase(oldName, newName);
    ProfileBatch batch(m_file);
    bool ok = true;
    // The new section first (a section of that name left without its group goes), then the
    // group list, and only then the old section. Inside the batch nothing reaches the file
    // until every write has been taken.
    ok = m_file.DeleteSection(newName) && ok;
    for (const CToubanEntry& person : persons) {
        // Rows with an empty name are left out rather than written as empty keys.
        if (!person.m_name.empty()) {
            ok = m_file.WriteString(newName, person.m_name, person.m_isHead != 0 ? "1" : "") && ok;
        }
    }
    // The test is exact, so a rename that changes only case, such as "abc" to "ABC", still
    // rewrites the group-list key.
    if (oldName != newName) {
        ok = m_file.DeleteKey(kGroupSection, oldName) && ok;
        ok = m_file.WriteString(kGroupSection, newName, "") && ok;
    }
    // When the names differ only in case, the old section is the one just written, so deleting it
    // would lose the new persons.
    if (!sameSection) {
        ok = m_file.DeleteSection(oldName) && ok;
    }
    if (!ok) {
        batch.Abandon();
        return false;
    }
    return batch.Commit();
}

bool CDutyStaffFile::DeleteGroup(const std::string& group) {
    ProfileBatch batch(m_file);
    // The results of the two deletions are not checked; only the commit's result is returned.
    m_file.DeleteKey(kGroupSection, group);
    m_file.DeleteSection(group);
    return batch.Commit();
}

} // namespace tembra
