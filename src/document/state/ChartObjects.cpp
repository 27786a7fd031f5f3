/*
 * Holds the records of one chart and the tables they refer to, looks them up, and deletes them
 * list by list. The selection list is given OwnedBySelection, so its deletes pass shapes over and
 * leave them to the shape list. The destructor empties the object lists before the item table.
 * DeleteAllZukei takes selected shapes out of the selection before the shape list deletes them.
 */
#include "document/state/ChartObjects.h"

#include "model/RecordCast.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace tembra {

CChartObjects::~CChartObjects() {
    // The selection may refer to shapes of the shape list: it goes first.
    DeleteAllObjects();
    DeleteAllKoumoku();
}

// The selection list's test of ownership: false only for a drawing shape.
bool CChartObjects::OwnedBySelection(const CDataHeader* object) {
    return object->GetType() != kTypeZukei;
}

// ---- Lookups ------------------------------------------------------------------------------------

bool CChartObjects::Holds(const CDataHeader* record) const {
    // Stops at the first list that holds the record; hatchings, embedded items and the tables are
    // never searched.
    for (const ObList<CDataHeader>* list :
         {&m_objList, &m_selList, &m_shincyokuList, &m_zukeiList, &m_chartList}) {
        if (list->Find(record) != nullptr) {
            return true;
        }
    }
    return false;
}

namespace {

const CObSeqNumber* NumberOf(const CKoutei& process, int which) {
    switch (which) {
    case 0:
        return &process.GetSeqNumber();
    case 1:
        return &process.GetStartLandNo();
    case 2:
        return &process.GetEndLandNo();
    default:
        return nullptr;
    }
}

} // namespace

CKoutei* CChartObjects::FindKouteiByNumber(const CObSeqNumber& number, int which,
                                           bool inSelection) const {
    return FindKouteiByNumberIn(inSelection ? m_selList : m_objList, number, which);
}

CKoutei* CChartObjects::FindKouteiByNumberIn(const ObList<CDataHeader>& list,
                                             const CObSeqNumber& number, int which) {
    if (number.IsNull()) {
        return nullptr;
    }
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        // Entries that are not processes are passed over.
        CKoutei* process = AsKoutei(list.GetNext(pos));
        if (process == nullptr) {
            continue;
        }
        // An unknown which gives null for every process, so the search ends with null: which 3
        // finds nothing.
        const CObSeqNumber* own = NumberOf(*process, which);
        if (own != nullptr && *own == number) {
            return process;
        }
    }
    return nullptr;
}

short CChartObjects::GetLayerState(const CDataHeader* object) const {
    // The layer word is clamped to the last layer: layer 20 reads layer 15. A table shorter than
    // that, as before CreateLayers, gives 0.
    const std::size_t layer = std::min<std::size_t>(object->GetLayer(), CLayerSet::kLayerCount - 1);
    return layer < m_layers.size() ? m_layers[layer]->GetState() : short{0};
}

CKoumokuData* CChartObjects::GetKoumokuCell(int row, int column) {
    // The item table counts the other way round: GetRowCount is the number of item columns and
    // GetColCount(column) the number of rows in that column. With 3 columns, column 3 is refused.
    if (column < 0 || column >= m_koumoku.GetRowCount() || row < 0 ||
        row >= m_koumoku.GetColCount(column)) {
        return nullptr;
    }
    auto* cell = dynamic_cast<CKoumokuData*>(m_koumoku.GetAt(row, column));
    if (cell != nullptr) {
        // Each field is written only when it disagrees, so a cell already in place is left
        // untouched.
        if (cell->GetRow() != row) {
            cell->SetRow(static_cast<WORD>(row));
        }
        if (cell->GetColumn() != column) {
            cell->SetColumn(static_cast<WORD>(column));
        }
    }
    return cell;
}

// ---- Creation and deletion ----------------------------------------------------------------------

int CChartObjects::CreateLayers() {
    // A chart has its sixteen layers and no more: a file cannot hold more, and the reader refuses
    // one that does. A table that has them already is left as it is.
    while (m_layers.size() < static_cast<std::size_t>(CLayerSet::kLayerCount)) {
        try {
            // On failure the layers made so far stay, and a later call goes on from their count.
            m_layers.push_back(std::make_unique<CLayerSet>());
        } catch (const std::bad_alloc&) {
            return 0;
        }
    }
    return 1;
}

void CChartObjects::DeleteAllObjects() {
    m_selList.DeleteAll();
    m_objList.DeleteAll();
}

void CChartObjects::DeleteAllKoumoku() {
    // The table is a grid of pointers: a cell that stands in it twice is deleted once.
    std::vector<CObject*> cells;
    for (int itemColumn = 0; itemColumn < m_koumoku.GetRowCount(); ++itemColumn) {
        for (int row = 0; row < m_koumoku.GetColCount(itemColumn); ++row) {
            if (CObject* cell = m_koumoku.GetAt(row, itemColumn)) {
                cells.push_back(cell);
            }
        }
    }
    // Sorting, then unique, leaves each address once, so a cell that stands twice in the grid is
    // deleted only once.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    // The grid lets go of its pointers before the cells are deleted.
    m_koumoku.DeleteAll();
    for (CObject* cell : cells) {
        delete cell;
    }
}

void CChartObjects::DeleteAllProgressLines() {
    m_shincyokuList.DeleteAll();
}

void CChartObjects::DeleteAllZukei() {
    // A selected shape must not outlive its entry in the selection.
    for (POSITION pos = m_selList.GetHeadPosition(); pos != nullptr;) {
        // GetNext has already moved pos past this entry, so removing the entry at current leaves
        // the walk going.
        const POSITION current = pos;
        if (m_selList.GetNext(pos)->GetType() == kTypeZukei) {
            m_selList.RemoveAt(current);
        }
    }
    m_zukeiList.DeleteAll();
}

void CChartObjects::DeleteAllCntrItems() {
    m_cntrItems.DeleteAll();
}

void CChartObjects::DeleteAllResources() {
    // The swap empties the member table at once; its entries are then destroyed from the last to
    // the first.
    CShigenNameTable doomed;
    doomed.swap(m_shigenNames);
    while (!doomed.empty()) {
        doomed.pop_back();
    }
}

void CChartObjects::DeleteAllCharts() {
    m_chartList.DeleteAll();
}

void CChartObjects::DeleteAllLayers() {
    // Popping from the back destroys layer 15 first and layer 0 last.
    while (!m_layers.empty()) {
        m_layers.pop_back();
    }
}

void CChartObjects::DeleteAllHatches() {
    m_hatchList.DeleteAll();
}

} // namespace tembra
