/*
 * Builds the table of record kinds that the record fuzz target and the seed writer choose from,
 * each entry pairing a class name with a factory that returns a RecordSlot, and sets a document up
 * for a version and a context byte. Slots come in four shapes: an owned object read bare or
 * through the archive's object tags, a document member read in place after the document empties
 * it, a plain group of fields, and a bare table whose cells the slot frees. Each slot's Load,
 * Store and Object act on the same storage, so a load and the stores after it see one record. The
 * position of a kind in the table is the number the first byte of a record input and of each
 * record seed selects.
 */
#include "fuzz/RecordKinds.h"

#include "model/AreaNameData.h"
#include "model/AreaNameDataGrid.h"
#include "model/AreaNameDataSlant.h"
#include "model/AreaNameDataStd.h"
#include "model/AreaNameSet.h"
#include "model/Calendar.h"
#include "model/ChartPos.h"
#include "model/DataHeader.h"
#include "model/Event.h"
#include "model/Hensoku.h"
#include "model/Koumoku.h"
#include "model/KoumokuData.h"
#include "model/Koutei.h"
#include "model/KtkmHatch.h"
#include "model/LayerSet.h"
#include "model/ObTable.h"
#include "model/SeqNumber.h"
#include "model/Shigen.h"
#include "model/Shincyoku.h"
#include "model/SyokiSet.h"
#include "model/Yogo.h"
#include "print/PrHeader.h"
#include "print/PrHeaderBase.h"
#include "print/PrNewElement.h"
#include "print/PrNewLine.h"
#include "print/PrNewText.h"

#include <type_traits>

namespace tembra::fuzz {

namespace {

// A record of its own. Every record this slot has held stays alive until the slot goes (after
// the archive), as the archive may still refer to it.
template <class T> class OwnRecord final : public RecordSlot {
public:
    // One default record is made at once, so an untagged Load has an object to serialize into and
    // Object has a record before any Load.
    explicit OwnRecord(bool tagged) : m_tagged(tagged) {
        m_records.push_back(std::make_unique<T>());
    }

    void Load(CArchive& ar) override {
        if (m_tagged) {
            // A tagged load appends the object the archive creates instead of replacing the last
            // one, so records read earlier stay alive for later references; Store and Object then
            // use the newest.
            m_records.push_back(ar.ReadOwned<T>());
        } else {
            // An untagged load fills the newest record in place; a second untagged Load reads over
            // the same object.
            m_records.back()->Serialize(ar);
        }
    }
    void Store(CArchive& ar) override {
        if (m_tagged) {
            // Writing through the archive's object path stores the class tag that a tagged load
            // reads back.
            ar.WriteObject(m_records.back().get());
        } else {
            m_records.back()->Serialize(ar);
        }
    }
    CObject* Object() override { return m_records.back().get(); }

private:
    bool m_tagged;
    std::vector<std::unique_ptr<T>> m_records;
};

// A member of the document, read as the document reads it: what the document empties before the
// read (before), then the member's fields.
template <class T> class MemberRecord final : public RecordSlot {
public:
    // The slot keeps no record of its own: member returns a reference into the document each time,
    // so the slot must not outlive the document; before may be null.
    MemberRecord(CTembraDoc& document, T& (*member)(CTembraDoc&), void (*before)(CTembraDoc&))
        : m_document(document), m_member(member), m_before(before) {}

    void Load(CArchive& ar) override {
        // The emptying runs only on load; Store writes whatever the member holds at that moment.
        if (m_before != nullptr) {
            m_before(m_document);
        }
        m_member(m_document).Serialize(ar);
    }
    void Store(CArchive& ar) override { m_member(m_document).Serialize(ar); }
    CObject* Object() override {
        // Chosen at compile time: a member type not derived from CObject gives null, which callers
        // of Object must accept.
        if constexpr (std::is_base_of_v<CObject, T>) {
            return &m_member(m_document);
        } else {
            return nullptr;
        }
    }

private:
    CTembraDoc& m_document;
    T& (*m_member)(CTembraDoc&);
    void (*m_before)(CTembraDoc&);
};

// A part that is not an object (the period of a record, the area names of the settings).
template <class T> class FieldsRecord final : public RecordSlot {
public:
    // Load and Store call the same Serialize on one field group, so whatever that code reads for
    // the document's version it also writes.
    void Load(CArchive& ar) override { m_fields.Serialize(ar); }
    void Store(CArchive& ar) override { m_fields.Serialize(ar); }
    CObject* Object() override { return nullptr; }

private:
    T m_fields;
};

// A bare table, whose cells belong to whoever holds it: here the slot.
class TableRecord final : public RecordSlot {
public:
    // The slot owns the cells, so the destructor frees each one before the table goes.
    ~TableRecord() override { DeleteCells(); }

    void Load(CArchive& ar) override { m_table.Serialize(ar); }
    void Store(CArchive& ar) override { m_table.Serialize(ar); }
    CObject* Object() override { return &m_table; }

private:
    void DeleteCells() {
        // The column count is asked per row, so rows of different lengths are each freed whole;
        // GetAt takes the column before the row, and deleting a null cell does nothing.
        for (int row = 0; row < m_table.GetRowCount(); ++row) {
            for (int column = 0; column < m_table.GetColCount(row); ++column) {
                delete m_table.GetAt(column, row);
            }
        }
        m_table.DeleteAll();
    }

    CObTable m_table;
};

// Every factory has the signature (document, tagged) so any of them fits a table entry; Own
// ignores the document, and Fields and Table ignore both.
template <class T> std::unique_ptr<RecordSlot> Own(CTembraDoc&, bool tagged) {
    return std::make_unique<OwnRecord<T>>(tagged);
}

template <class T> std::unique_ptr<RecordSlot> Fields(CTembraDoc&, bool) {
    return std::make_unique<FieldsRecord<T>>();
}

std::unique_ptr<RecordSlot> Table(CTembraDoc&, bool) {
    return std::make_unique<TableRecord>();
}

// The work calendar is read in place with nothing emptied first.
std::unique_ptr<RecordSlot> Calendar(CTembraDoc& doc, bool) {
    return std::make_unique<MemberRecord<CCalendar>>(
        doc, [](CTembraDoc& d) -> CCalendar& { return d.GetState().GetWorkCalendar(); }, nullptr);
}

std::unique_ptr<RecordSlot> Settings(CTembraDoc& doc, bool) {
    return std::make_unique<MemberRecord<CSyokiSet>>(
        doc, [](CTembraDoc& d) -> CSyokiSet& { return d.GetState().GetSyokiSet(); }, nullptr);
}

// The header's elements are removed before each load, as the document empties them before its own
// read.
std::unique_ptr<RecordSlot> PrintHeader(CTembraDoc& doc, bool) {
    return std::make_unique<MemberRecord<CPrHeader>>(
        doc, [](CTembraDoc& d) -> CPrHeader& { return d.GetState().GetPrHeader(); },
        [](CTembraDoc& d) { d.GetState().GetPrHeader().RemoveAllElements(); });
}

// The item table is reached through the pointer the state returns; FreeAllKoumoku runs before each
// load.
std::unique_ptr<RecordSlot> ItemTable(CTembraDoc& doc, bool) {
    return std::make_unique<MemberRecord<CKoumoku>>(
        doc, [](CTembraDoc& d) -> CKoumoku& { return *d.GetState().GetKoumoku(); },
        [](CTembraDoc& d) { d.GetState().FreeAllKoumoku(); });
}

std::unique_ptr<RecordSlot> Counter(CTembraDoc& doc, bool) {
    return std::make_unique<MemberRecord<CSeqNumberCtrl>>(
        doc, [](CTembraDoc& d) -> CSeqNumberCtrl& { return d.GetState().GetSeqNumberCtrl(); },
        nullptr);
}

} // namespace

// Built once on the first call and kept for the process. Entries with true are document members,
// which the fuzz target never loads a second time from one archive. Record seeds store an entry's
// position, so reordering or inserting entries changes what existing seeds select.
const std::vector<RecordKind>& RecordKinds() {
    static const std::vector<RecordKind> kinds = {
        {"CDataHeader", Own<CDataHeader>},
        {"CChartPos", Fields<CChartPos>},
        {"CKouteiLines", Own<CKouteiLines>},
        {"CLand", Own<CLand>},
        {"CKoutei", Own<CKoutei>},
        {"CYogo", Own<CYogo>},
        {"CShigenData", Own<CShigenData>},
        {"CShigenName", Own<CShigenName>},
        {"CShigen", Own<CShigen>},
        {"CKoumokuData", Own<CKoumokuData>},
        {"CKoumoku", ItemTable, true},
        {"CObTable", Table},
        {"CShinPoint", Own<CShinPoint>},
        {"CShincyoku", Own<CShincyoku>},
        {"CEvent", Own<CEvent>},
        {"CKtkmHatch", Own<CKtkmHatch>},
        {"CLayerSet", Own<CLayerSet>},
        {"CHensokuData", Own<CHensokuData>},
        {"CHensoku", Own<CHensoku>},
        {"CCalendar", Calendar, true},
        {"CAreaNameSet", Fields<CAreaNameSet>},
        {"CAreaNameData", Own<CAreaNameData>},
        {"CAreaNameDataStd", Own<CAreaNameDataStd>},
        {"CAreaNameDataGrid", Own<CAreaNameDataGrid>},
        {"CAreaNameDataSlant", Own<CAreaNameDataSlant>},
        {"CSyokiSet", Settings, true},
        {"CPrText", Own<CPrText>},
        {"CPrLine", Own<CPrLine>},
        {"CPrElement", Own<CPrElement>},
        {"CPrHeaderBase", Own<CPrHeaderBase>},
        {"CPrNewElement", Own<CPrNewElement>},
        {"CPrNewText", Own<CPrNewText>},
        {"CPrNewLine", Own<CPrNewLine>},
        {"CPrHeader", PrintHeader, true},
        {"CObSeqNumber", Own<CObSeqNumber>},
        {"CSeqNumberCtrl", Counter, true},
    };
    return kinds;
}

void SetUpDocument(CTembraDoc& document, int version, std::uint8_t context) {
    // The version set here is what the records' version-dependent Serialize code sees for the
    // whole run.
    document.GetState().SetVersion(version);
    // An insert reads processes and events (any mask but the whole one is an insert).
    document.GetState().SetInsertMask((context & kContextInsert) != 0 ? 0x0090 : kInsertMaskAll);
    // Nobe mode is 1 when the elapsed bit is set and 0 otherwise; the seed writer keeps this value
    // across SetDefault so a seed matches its context byte.
    document.GetState().GetSyokiSet().SetNobeMode((context & kContextElapsed) != 0 ? 1 : 0);
}

} // namespace tembra::fuzz
