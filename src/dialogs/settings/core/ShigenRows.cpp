/*
 * Pages a resource-name table five rows at a time and keeps the text and enable flags each row
 * shows. Fill rebuilds the rows from m_first and the table, and every bind, paging or reload ends
 * in it. m_picked holds the quantities a picked process shows; these take precedence over the
 * table's in Quantity and Entries until SetQuantity calls TakePicked, which writes them into the
 * table. A new entry is numbered index + 1, and a process resource numbered n refers to the entry
 * at index n - 1.
 */
#include "dialogs/settings/core/ShigenRows.h"

#include "document/seams/DocumentSeams.h"
#include "document/state/DocumentState.h"
#include "model/Koutei.h"
#include "platform/RangeMessage.h"
#include "platform/Sjis.h"

namespace tembra {

namespace {

// Whole days followed by the day suffix converted from UTF-8. For example, 12 days gives "12" and
// the suffix.
std::string DaysText(const CTimeSpan& span) {
    return std::to_string(static_cast<long>(span.GetDays())) + Sjis::FromUtf8("日");
}

} // namespace

bool CShigenRows::Exists(std::size_t index) const {
    // A null slot inside the table counts as no entry.
    return m_table != nullptr && index < m_table->size() && (*m_table)[index] != nullptr;
}

WORD CShigenRows::Quantity(std::size_t index) const {
    // A picked value is used even when the table slot at that index is null.
    if (m_picked && index < m_picked->size()) {
        return (*m_picked)[index];
    }
    return Exists(index) ? (*m_table)[index]->GetQuantity() : WORD{0};
}

void CShigenRows::TakePicked() {
    if (!m_picked) {
        return;
    }
    // The picked vector has the table size from the time of the pick, so entries appended since
    // then keep their own quantity.
    for (std::size_t i = 0; i < m_picked->size(); ++i) {
        if (Exists(i)) {
            (*m_table)[i]->SetQuantity((*m_picked)[i]);
        }
    }
    // Cleared so that Quantity reads the table again.
    m_picked.reset();
}

void CShigenRows::Bind(CShigenNameTable* table) {
    m_table = table;
    // Any pick from a previous table is dropped along with the page position.
    m_picked.reset();
    m_first = 0;
    Fill();
}

ShigenFocus CShigenRows::Fill() {
    // With no table, count is -1 and every row stays disabled.
    const int count = m_table != nullptr ? static_cast<int>(m_table->size()) : -1;
    const int last = count - 1;
    for (int r = 0; r < kRows; ++r) {
        ShigenRow& row = m_rows[static_cast<std::size_t>(r)];
        row = ShigenRow{};
        // For example, with 7 entries and m_first at 5, rows 0 and 1 show entries 5 and 6, row 2
        // (i = 7) is the free slot with only its name enabled, and rows 3 and 4 stay disabled.
        const int i = m_first + r;
        if (m_table == nullptr) {
            continue;
        }
        if (i <= last && Exists(static_cast<std::size_t>(i))) {
            const CShigenName& entry = *(*m_table)[static_cast<std::size_t>(i)];
            row.name = entry.GetName();
            row.quantity = std::to_string(Quantity(static_cast<std::size_t>(i)));
            row.nameEnabled = row.quantityEnabled = true;
        } else if (i == last + 1) {
            row.nameEnabled = true;
        }
    }
    // Next is enabled only when the page's last row shows an entry, so the next page holds at
    // least the free slot.
    m_nextEnabled = m_table != nullptr && last >= m_first + kRows - 1;
    m_prevEnabled = m_first >= kRows;
    return count > 0 ? ShigenFocus::FirstQuantity : ShigenFocus::FirstName;
}

void CShigenRows::Reload() {
    const int count = m_table != nullptr ? static_cast<int>(m_table->size()) : 0;
    // The page whose first row is the free slot at the most.
    while (m_first >= kRows && m_first > count) {
        m_first -= kRows;
    }
    Fill();
}

ShigenFocus CShigenRows::Next() {
    // m_nextEnabled is not checked here; the page advances unconditionally.
    m_first += kRows;
    Fill();
    const int last = m_table != nullptr ? static_cast<int>(m_table->size()) - 1 : -1;
    // FirstName is returned when the new page starts at or beyond the free slot.
    return m_first > last ? ShigenFocus::FirstName : ShigenFocus::FirstQuantity;
}

ShigenFocus CShigenRows::Previous() {
    if (m_first >= kRows) {
        m_first -= kRows;
    }
    Fill();
    return ShigenFocus::FirstQuantity;
}

bool CShigenRows::SetName(int row, const std::string& name) {
    if (m_table == nullptr || row < 0 || row >= kRows) {
        return false;
    }
    const std::size_t i = static_cast<std::size_t>(m_first + row);
    // Rows past the free slot are refused; only index == size may append.
    if (i > m_table->size()) {
        return false;
    }
    if (i == m_table->size()) {
        // The new entry's number is i + 1, matching the index-plus-one rule that resources use.
        m_table->push_back(std::make_unique<CShigenName>(static_cast<WORD>(i + 1), 0, ""));
    } else if ((*m_table)[i] == nullptr) {
        return false;
    }
    (*m_table)[i]->SetName(name.empty() ? std::string(" ") : name);
    ShigenRow& current = m_rows[static_cast<std::size_t>(row)];
    current.name = name;
    current.quantityEnabled = true;
    if (row + 1 < kRows) {
        m_rows[static_cast<std::size_t>(row + 1)].nameEnabled = true;
    } else {
        // Naming the last row means the free slot is on the next page.
        m_nextEnabled = true;
    }
    return true;
}

bool CShigenRows::RemoveLast(int row) {
    if (m_table == nullptr || row < 0 || row >= kRows ||
        static_cast<std::size_t>(m_first + row) + 1 != m_table->size()) {
        return false;
    }
    m_table->pop_back();
    Reload();
    return true;
}

std::optional<int> CShigenRows::ParseQuantity(const std::string& text) {
    // Empty or all-blank text reads as 0.
    if (text.find_first_not_of(" \t") == std::string::npos) {
        return 0;
    }
    if (const std::optional<long> value = ParseIntInRange(text, 0, kMaxQuantity)) {
        return static_cast<int>(*value);
    }
    return std::nullopt;
}

bool CShigenRows::SetQuantity(int row, const std::string& text) {
    const std::optional<int> value = ParseQuantity(text);
    if (!value) {
        return false;
    }
    // A parsable quantity for a row outside 0 to 4 still returns true but changes nothing.
    if (row >= 0 && row < kRows) {
        m_rows[static_cast<std::size_t>(row)].quantity = text;
        const std::size_t i = static_cast<std::size_t>(m_first + row);
        // The pick is taken first, so the typed value then overwrites the picked one at i.
        TakePicked();
        if (Exists(i)) {
            (*m_table)[i]->SetQuantity(static_cast<WORD>(*value));
        }
    }
    return true;
}

ShigenKouteiTexts CShigenRows::ShowKoutei(const CKoutei* process, const CDocumentState& state,
                                          CDocumentSeams& seams) {
    ShigenKouteiTexts texts;
    if (process != nullptr) {
        if (process->GetYogoCount() > 0) {
            if (const CYogo* term = process->GetYogo(0)) {
                texts.workName = term->GetText();
            }
        }
        // The spans as the dates and the calendar give them now (spare days never beyond the
        // duration), read without touching the process.
        const IKouteiDocument* seam = &seams.Koutei();
        const CTimeSpan duration = process->CalcSpan(seam, TRUE);
        const CTimeSpan spare =
            process->GetSpareDays() > duration ? duration : process->GetSpareDays();
        const CTimeSpan real = duration - spare;
        texts.realDays = DaysText(real);
        texts.totalDays =
            DaysText(state.GetWorkCalendar().AddWorkTime(process->GetStartTime(), real));
    }
    // Shown only: the table is the chart's, and a pick is no edit of it.
    m_picked.reset();
    if (m_table != nullptr) {
        // Every entry starts at 0, and only the process's resources fill in their own quantities.
        m_picked.emplace(m_table->size(), WORD{0});
    }
    for (ShigenRow& row : m_rows) {
        row.quantity.clear();
    }
    const CShigen* resources = process != nullptr ? process->GetShigen() : nullptr;
    if (resources == nullptr || m_table == nullptr) {
        return texts;
    }
    for (const std::unique_ptr<CShigenData>& resource : resources->GetEntries()) {
        const int n = resource != nullptr ? resource->GetNumber() : 0;
        // A number that names no entry of the table is a resource of another table: nothing
        // to show it in.
        if (n < 1 || !Exists(static_cast<std::size_t>(n - 1))) {
            continue;
        }
        (*m_picked)[static_cast<std::size_t>(n - 1)] = resource->GetQuantity();
        // Only numbers on the current page show in a row. With m_first at 5, numbers 6 to 10 go to
        // rows 0 to 4.
        if (n > m_first && n <= m_first + kRows) {
            m_rows[static_cast<std::size_t>(n - m_first - 1)].quantity =
                std::to_string(resource->GetQuantity());
        }
    }
    return texts;
}

std::vector<CShigenData> CShigenRows::Entries() const {
    std::vector<CShigenData> entries;
    if (m_table == nullptr) {
        return entries;
    }
    for (std::size_t i = 0; i < m_table->size(); ++i) {
        if (const CShigenName* entry = (*m_table)[i].get()) {
            // Null slots are skipped, and each entry keeps its own number rather than its
            // position.
            entries.emplace_back(entry->GetNumber(), Quantity(i));
        }
    }
    return entries;
}

} // namespace tembra
