/*
 * Reads and writes resource entries and master-table entries, and keeps the resource list of a
 * process with a label block that lists copied from one another share until one writes it. Every
 * write reaches the block through OwnLabel, which makes a shared block the list's own first.
 * GetAttr also marks the block handed out, so that TakeLabel copies it rather than sharing it. The
 * free functions below measure a list against the master table and build its bracketed label
 * lines.
 */
#include "model/Shigen.h"

#include "model/Utility.h"
#include "platform/Document.h"

#include <algorithm>

namespace tembra {

IMPLEMENT_SERIAL(CShigenData, CObject, 1)
IMPLEMENT_SERIAL(CShigenName, CShigenData, 1)
IMPLEMENT_SERIAL(CShigen, CDataHeader, 1)

void CShigenData::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_number << m_quantity;
    } else {
        ar >> m_number >> m_quantity;
    }
}

void CShigenName::Serialize(CArchive& ar) {
    CShigenData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_name;
    } else {
        ar >> m_name;
    }
}

CShigen::CShigen() : CDataHeader(kTypeKoutei, kKindShigen) {}

const CShigen::Label& CShigen::NewLabel() {
    static const Label label;
    return label;
}

void CShigen::TakeLabel(const CShigen& other) {
    if (m_label && m_label->handedOut) {
        // Handed out, so not shared: written in place.
        const Label& label = other.ReadLabel();
        m_label->attr = label.attr;
        m_label->tail = label.tail;
    } else if (!other.m_label || !other.m_label->handedOut) {
        m_label = other.m_label;
    } else {
        // The other list's block may still change through its handed-out reference, so a copy is
        // taken, and it is marked not handed out so that it can be shared again.
        auto label = std::make_shared<Label>(*other.m_label);
        label->handedOut = false;
        m_label = std::move(label);
    }
}

CShigen::Label& CShigen::OwnLabel() {
    // A null block stands for the new-list block, which is static and never written, so it is
    // copied as well. A use count above one means another list shares the block.
    if (!m_label || m_label.use_count() > 1) {
        auto label = std::make_shared<Label>(ReadLabel());
        label->handedOut = false;
        m_label = std::move(label);
    }
    return *m_label;
}

CElemAttr& CShigen::GetAttr() {
    Label& label = OwnLabel();
    // The reference may be written at any later time, so the block must never be shared again.
    label.handedOut = true;
    return label.attr;
}

void CShigen::CopyFrom(const CShigen& other) {
    if (this == &other) {
        return;
    }
    CDataHeader::operator=(other);
    TakeLabel(other);
    // Copies as plain entries: a list never carries names.
    std::vector<std::unique_ptr<CShigenData>> entries;
    entries.reserve(other.m_entries.size());
    for (const auto& entry : other.m_entries) {
        entries.push_back(std::make_unique<CShigenData>(entry->GetNumber(), entry->GetQuantity()));
    }
    m_entries = std::move(entries);
}

void CShigen::TakeFrom(CShigen& other) {
    if (this == &other) {
        return;
    }
    CDataHeader::operator=(other);
    TakeLabel(other);
    m_entries = std::move(other.m_entries);
    other.m_entries.clear();
}

CShigenData* CShigen::GetNext(POSITION& pos) const {
    // Positions are 1-based. For example, with 2 entries, pos 1 returns entry 0 and moves to 2,
    // and pos 2 returns entry 1 and moves to 0.
    if (pos == 0 || pos > m_entries.size()) {
        pos = 0;
        return nullptr;
    }
    CShigenData* entry = m_entries[pos - 1].get();
    pos = pos < m_entries.size() ? pos + 1 : 0;
    return entry;
}

void CShigen::AddShigenData(std::unique_ptr<CShigenData> entry) {
    if (entry) {
        m_entries.push_back(std::move(entry));
    }
}

BOOL CShigen::BuildFromMaster(const CShigenNameTable& master) {
    BOOL added = FALSE;
    for (const auto& name : master) {
        // The entries are appended after those the list already has. Null master entries and zero
        // quantities add nothing.
        if (name && name->GetQuantity() != 0) {
            m_entries.push_back(
                std::make_unique<CShigenData>(name->GetNumber(), name->GetQuantity()));
            added = TRUE;
        }
    }
    return added;
}

void CShigen::RemapNumbers(const CShigenNameTable& table) {
    for (const auto& entry : m_entries) {
        const std::size_t number = entry->GetNumber();
        // Number 0, a number past the table or a null slot leaves the entry unchanged.
        if (number == 0 || number > table.size() || !table[number - 1]) {
            continue;
        }
        const WORD mapped = table[number - 1]->GetNumber();
        if (mapped != entry->GetNumber()) {
            entry->SetNumber(mapped);
        }
    }
}

void CShigen::Serialize(CArchive& ar) {
    CDataHeader::Serialize(ar);
    BYTE head[kElemAttrHeadSize];
    if (ar.IsStoring()) {
        const Label& label = ReadLabel();
        ElemAttrToHead(label.attr, label.tail, head);
        ar.Write(head, kElemAttrHeadSize);
        if (label.attr.m_ownFont != 0) {
            LogFont16::Store(ar, label.attr.GetLogFont());
        }
        ar.WriteCount(static_cast<DWORD>(m_entries.size()));
        for (const auto& entry : m_entries) {
            ar.WriteObject(entry.get());
        }
        return;
    }

    ar.ReadExact(head, kElemAttrHeadSize);
    // The block is made the list's own before the head is decoded into it, so a block shared with
    // other lists is left unchanged.
    Label& label = OwnLabel();
    ElemAttrFromHead(head, label.attr, label.tail);
    if (label.attr.m_ownFont != 0) {
        label.attr.SetLogFont(LogFont16::Load(ar));
    } else if (const auto* document = ar.GetDocumentSeam<const ILabelDocument>()) {
        label.attr.SetLogFont(document->GetShigenFont());
    }
    // Every entry must be an object of its own: a null or a second reference to one entry
    // would leave the list with a hole or with two owners of one object.
    const DWORD count = ar.ReadCount();
    std::vector<std::unique_ptr<CShigenData>> entries;
    for (DWORD i = 0; i < count; ++i) {
        entries.push_back(ar.ReadOwned<CShigenData>());
    }
    // The list's entries are replaced only after the whole count has been read.
    m_entries = std::move(entries);
}

// ---- Resource labels ----------------------------------------------------------------------------

namespace {

// The table entry of a resource number (1-based), or null.
const CShigenName* EntryOf(const CShigenNameTable& table, WORD number) {
    // Number 0 and numbers past the table give null, so those entries show an empty name.
    return number >= 1 && number <= table.size() ? table[number - 1U].get() : nullptr;
}

std::string NameOf(const CShigenNameTable& table, WORD number) {
    const CShigenName* entry = EntryOf(table, number);
    return entry != nullptr ? entry->GetName() : std::string();
}

// The longest name (the first of equals) and the largest amount over the entries with one.
struct ListMeasure {
    std::string longestName;
    int largest = 0;
};

ListMeasure Measure(const CShigen& list, const CShigenNameTable& table) {
    ListMeasure measure;
    for (const auto& entry : list.GetEntries()) {
        // Entries without an amount count toward neither the longest name nor the largest amount.
        if (entry->GetQuantity() == 0) {
            continue;
        }
        measure.largest = std::max<int>(measure.largest, entry->GetQuantity());
        std::string name = NameOf(table, entry->GetNumber());
        // The comparison is strict, so the first of two names of equal length is kept.
        if (name.size() > measure.longestName.size()) {
            measure.longestName = std::move(name);
        }
    }
    return measure;
}

} // namespace

int GetShigenName(const CShigenNameTable& table, int n, std::string& name) {
    // n is 0-based here, unlike resource numbers. A null slot gives an empty name and returns 0.
    if (n < 0 || static_cast<std::size_t>(n) >= table.size()) {
        return -1;
    }
    const CShigenName* entry = table[static_cast<std::size_t>(n)].get();
    name = entry != nullptr ? entry->GetName() : std::string();
    return static_cast<int>(name.size());
}

void MeasureShigenList(const CShigen& list, const CShigenNameTable& table, int& nameLength,
                       int& amount) {
    const ListMeasure measure = Measure(list, table);
    nameLength = static_cast<int>(measure.longestName.size());
    amount = measure.largest;
}

std::string FormatShigenLine(std::string_view name, int amount, int nameLength, int largest) {
    // The width is the digit count of the largest amount. For example, largest 120 gives width 3,
    // so amount 5 becomes "  5".
    const int width = static_cast<int>(StringPrintf("%d", largest).size());
    std::string line = "[";
    line += name;
    // A name longer than nameLength is neither cut nor padded. For example, "ab" with nameLength
    // 4, amount 5 and largest 120 gives "[ab     5]".
    if (static_cast<int>(name.size()) < nameLength) {
        line.append(static_cast<std::size_t>(nameLength) - name.size(), ' ');
    }
    line += ' ';
    // The amount right-aligned to the digits of the largest amount.
    line += StringPrintf("%*d", width, amount);
    line += ']';
    return line;
}

std::string GetShigenLabel(const CShigen& list, const CShigenNameTable& table, int index) {
    const ListMeasure measure = Measure(list, table);
    const auto& entries = list.GetEntries();
    if (index >= 0 && static_cast<std::size_t>(index) < entries.size()) {
        const CShigenData& entry = *entries[static_cast<std::size_t>(index)];
        if (entry.GetQuantity() != 0) {
            return FormatShigenLine(NameOf(table, entry.GetNumber()), entry.GetQuantity(),
                                    static_cast<int>(measure.longestName.size()), measure.largest);
        }
    }
    // An index out of range, or an entry with amount 0, gets this unpadded widest line. With no
    // amounts at all it is "[ 0]".
    return "[" + measure.longestName + " " + StringPrintf("%d", measure.largest) + "]";
}

} // namespace tembra
