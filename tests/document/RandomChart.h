// A chart made by random edits of the kinds a user makes: processes with terms (a term now and
// then with a link position other than above and below, as hand-made and older files hold it),
// item cells in more than one column, events, shapes at a time of day, progress lines, deletes
// of selected objects and of rows, row inserts, each delete or insert undone now and then. And
// what a chart holds, written out apart from the program's comparer, to tell two charts apart.
#pragma once

#include "document/ChartEvents.h"
#include "document/ChartShapes.h"
#include "document/ChartTerms.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/parts/ChartProgressLines.h"
#include "document/state/EditTransaction.h"
#include "model/Event.h"
#include "model/Koumoku.h"
#include "model/KoumokuData.h"
#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "model/Shincyoku.h"
#include "model/SyokiSet.h"
#include "model/Yogo.h"
#include "platform/Sjis.h"
#include "shapes/Zukei2.h"
#include "shapes/ZukeiArrow1.h"
#include "shapes/ZukeiArrow2.h"
#include "shapes/ZukeiBox.h"
#include "shapes/ZukeiLine.h"
#include "support/PropertySeeds.h"

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tembra::test {

// Builds a random chart in the given document through the document's own create, add, delete and
// undo calls. Every choice is drawn from the caller's generator, so one seed gives one chart. Only
// references are held, so the document and the generator must outlive it.
class RandomChart {
public:
    RandomChart(CTembraDoc& doc, std::mt19937& random) : m_doc(doc), m_random(random) {}

    // The period, the item columns and the current layer, then steps random edits.
    void Make(int steps) {
        // Day() counts its offsets from this same first day, so the dates it draws fall from the
        // start of the period onward.
        m_doc.GetState().GetSyokiSet().SetStartDate(CTime(2027, 4, 1));
        m_doc.GetState().GetSyokiSet().SetEndDate(CTime(2027, 9, 30));
        // The level count fixes the item columns; AddCell picks its column below this count, so it
        // always names a column that exists.
        m_doc.GetState().GetKoumoku()->SetLevelCount(Between(m_random, 1, 3));
        m_doc.GetState().SetCurrentLayer(Below(m_random, 16));
        for (int step = 0; step < steps; ++step) {
            // Nine outcomes: cases 0 and 1 both add a process, so processes come about twice as
            // often as each other kind, and 8 adds a term.
            switch (Below(m_random, 9)) {
            case 0:
            case 1:
                AddProcess();
                break;
            case 2:
                AddCell();
                break;
            case 3:
                AddEvent();
                break;
            case 4:
                AddShape();
                break;
            case 5:
                AddProgressLine();
                break;
            case 6:
                DeleteSelected();
                break;
            case 7:
                DeleteOrInsertRows();
                break;
            default:
                AddTerm();
                break;
            }
        }
        // Leaves no object selected, so charts built from the same seed end in the same state.
        m_doc.GetState().UnselectAll(FALSE);
    }

    // The processes of the chart, in either list.
    std::vector<CKoutei*> Processes() const {
        // Both the object list and the selection list are searched, so a process counts whichever
        // list holds it.
        std::vector<CKoutei*> found;
        for (const ObList<CDataHeader>* list :
             {&m_doc.GetState().GetObjList(), &m_doc.GetState().GetSelList()}) {
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
                if (CKoutei* process = AsKoutei(list->GetNext(pos))) {
                    found.push_back(process);
                }
            }
        }
        return found;
    }

private:
    // A date from and to whole days after the first day of the period, at midnight.
    CTime Day(int from, int to) {
        return CTime(2027, 4, 1) + CTimeSpan(Between(m_random, from, to), 0, 0, 0);
    }
    // One to three words from the table, joined and converted from UTF-8 with Sjis::FromUtf8, so
    // the text stored is in that encoding.
    std::string Text() {
        static const char* const words[] = {"A", "基礎", "$実$", "xy", "配管", "1F"};
        std::string text;
        for (int i = Between(m_random, 1, 3); i > 0; --i) {
            text += Sjis::FromUtf8(words[Below(m_random, 6)]);
        }
        return text;
    }

    // A process on one row, starting 0 to 120 days in and lasting 1 to 20 days. When CreateKoutei
    // gives null, nothing is added.
    void AddProcess() {
        CChartPos pos;
        const CTime start = Day(0, 120);
        pos.SetStartDate(start);
        pos.SetEndDate(start + CTimeSpan(Between(m_random, 1, 20), 0, 0, 0));
        const int row = Between(m_random, 0, 30);
        pos.SetStartRow(static_cast<WORD>(row));
        pos.SetEndRow(static_cast<WORD>(row));
        std::unique_ptr<CKoutei> process = m_doc.GetState().CreateKoutei(&pos);
        if (process == nullptr) {
            return;
        }
        process->SetLayer(static_cast<WORD>(Below(m_random, 16)));
        // release hands the process over to AddObj; the unique_ptr no longer deletes it.
        m_doc.GetState().AddObj(process.release(), FALSE);
        // The term goes to a random process, which need not be the one just added.
        if (Chance(m_random, 60)) {
            AddTerm();
        }
    }

    void AddTerm() {
        const std::vector<CKoutei*> processes = Processes();
        if (processes.empty()) {
            return;
        }
        CKoutei* process = processes[static_cast<std::size_t>(
            Below(m_random, static_cast<int>(processes.size())))];
        std::unique_ptr<CYogo> term = m_doc.GetTerms().CreateYogo();
        if (term == nullptr) {
            return;
        }
        term->SetText(Text());
        term->SetDateKind(static_cast<WORD>(Below(m_random, 3)));
        // Above, below, or a value every reader takes as above.
        static const short positions[] = {0, 1, 2, -1};
        // Mostly 0; with OneIn's chance the value is drawn from all four, 0 among them.
        term->GetAttr().m_linkPosition = positions[OneIn(m_random, 3) ? Below(m_random, 4) : 0];
        process->AddYogo(term, TRUE);
    }

    // A cell at a random row in a column that exists; when CreateKoumokuData gives null, no text
    // is set.
    void AddCell() {
        const int column = Below(m_random, m_doc.GetState().GetKoumoku()->GetLevelCount());
        if (CKoumokuData* cell =
                m_doc.GetKoumokuCells().CreateKoumokuData(Between(m_random, 0, 30), column)) {
            cell->SetText(Text());
        }
    }

    void AddEvent() {
        std::unique_ptr<CEvent> event = m_doc.GetEvents().CreateEvent();
        if (event == nullptr) {
            return;
        }
        event->SetStartDate(Day(0, 150));
        event->SetStartRow(static_cast<WORD>(Between(m_random, 0, 30)));
        event->SetText(Text());
        event->SetLayer(static_cast<WORD>(Below(m_random, 16)));
        m_doc.GetState().AddObj(event.release(), FALSE);
    }

    void AddShape() {
        std::unique_ptr<CZukei2> shape;
        // One of four shape classes, each drawn with the same chance.
        switch (Below(m_random, 4)) {
        case 0:
            shape = std::make_unique<CZukeiArrow1>();
            break;
        case 1:
            shape = std::make_unique<CZukeiArrow2>();
            break;
        case 2:
            shape = std::make_unique<CZukeiBox>();
            break;
        default:
            shape = std::make_unique<CZukeiLine>();
            break;
        }
        // Each call draws afresh, so the two anchors get independent dates, each at a random time
        // of day.
        const auto at = [this] {
            return Day(0, 150) +
                   CTimeSpan(0, Below(m_random, 24), Below(m_random, 60), Below(m_random, 60));
        };
        // The rows are drawn in tenths: a draw of 127 gives row 12.7.
        shape->SetAnchors(at(), Between(m_random, 0, 300) / 10.0, at(),
                          Between(m_random, 0, 300) / 10.0);
        shape->SetLayer(static_cast<WORD>(Below(m_random, 16)));
        m_doc.GetShapes().AddZukei(shape.release(), FALSE);
    }

    // A line dated 20 to 90 days in, with up to three points, each a row of 0 to 30 moved to a
    // date 10 to 100 days in. A row drawn twice keeps its last date.
    void AddProgressLine() {
        std::unique_ptr<CShincyoku> line = m_doc.GetProgressLines().CreateShincyoku(Day(20, 90));
        if (line == nullptr) {
            return;
        }
        for (int i = Below(m_random, 4); i > 0; --i) {
            line->SetPointDate(Between(m_random, 0, 30), Day(10, 100));
        }
        m_doc.GetProgressLines().AddShincyoku(line.release(), Redraw::No);
    }

    // A process or an event selected whole and deleted as the Edit menu deletes it; undone now
    // and then.
    void DeleteSelected() {
        // Only processes and events in the object list are candidates; objects already selected
        // and other kinds are not.
        std::vector<CDataHeader*> objects;
        for (POSITION pos = m_doc.GetState().GetObjList().GetHeadPosition(); pos != nullptr;) {
            CDataHeader* object = m_doc.GetState().GetObjList().GetNext(pos);
            if (AsKoutei(object) != nullptr || AsEvent(object) != nullptr) {
                objects.push_back(object);
            }
        }
        if (objects.empty()) {
            return;
        }
        CDataHeader* object =
            objects[static_cast<std::size_t>(Below(m_random, static_cast<int>(objects.size())))];
        // A process is selected through its own Select, any other object through the base one.
        // SelectAt then receives the object's position as FindObj finds it.
        if (CKoutei* process = AsKoutei(object)) {
            process->Select();
        } else {
            object->Select();
        }
        m_doc.GetState().SelectAt(m_doc.GetState().FindObj(object));
        {
            // The transaction covers only this block, so it has ended before UndoNowAndThen may
            // undo it.
            const CEditTransaction edit(m_doc.GetState().GetUndoHistory(), kEverything);
            m_doc.DeleteSelection();
        }
        UndoNowAndThen();
    }

    // Rows deleted or inserted across the chart, undone now and then.
    void DeleteOrInsertRows() {
        // first is 0 to 25 and last lies 0 to 2 rows past it, so one to three rows are deleted or
        // inserted.
        const int first = Between(m_random, 0, 25);
        const int last = first + Below(m_random, 3);
        {
            const CEditTransaction edit(m_doc.GetState().GetUndoHistory(), kEverything);
            if (Chance(m_random, 50)) {
                m_doc.DeleteRows(first, last);
            } else {
                m_doc.InsertRows(first, last);
            }
        }
        UndoNowAndThen();
    }

    // Undo happens on roughly half the calls; the selection is cleared either way, so the next
    // edit starts with nothing selected.
    void UndoNowAndThen() {
        if (Chance(m_random, 50)) {
            m_doc.GetState().GetUndoHistory().Undo();
        }
        m_doc.GetState().UnselectAll(FALSE);
    }

    // Every kind of change the transactions record, so an undo can restore objects, cells, shapes
    // and hatches alike.
    static constexpr ChartChange kEverything =
        ChartChange::Objects | ChartChange::Cells | ChartChange::Shapes | ChartChange::Hatches;

    CTembraDoc& m_doc;
    std::mt19937& m_random;
};

// What a chart holds, one line a value, in an order of its own (sorted): the current layer and
// the layers, the processes with their parts and terms (a term's link position as every reader
// takes it), the events, the progress lines, the shapes and the item cells by their place.
inline std::string ChartValues(CTembraDoc& doc) {
    // Each value becomes a line and the lines are sorted at the end, so the order of objects
    // within or across the lists does not matter. Two charts match when their strings match.
    std::vector<std::string> lines;
    // Times are written as their GetTime value, so a difference of even one second shows.
    const auto time = [](const CTime& t) { return std::to_string(t.GetTime()); };
    lines.push_back("current layer " + std::to_string(doc.GetState().GetCurrentLayer()));
    for (const ObList<CDataHeader>* list :
         {&doc.GetState().GetObjList(), &doc.GetState().GetSelList()}) {
        for (POSITION pos = list->GetHeadPosition(); pos != nullptr;) {
            CDataHeader* object = list->GetNext(pos);
            std::ostringstream line;
            line << "layer " << object->GetLayer() << " ";
            if (const CKoutei* p = AsKoutei(object)) {
                // Besides its own times and rows, a process shows the start dates of its start and
                // end nodes, so a node left behind by a row edit shows up.
                line << "process " << time(p->GetStartTime()) << "-" << time(p->GetEndTime())
                     << " rows " << p->GetStartRow() << "-" << p->GetEndRow() << " nodes "
                     << time(p->GetStartLand()->GetPos().GetStartDate()) << " "
                     << time(p->GetEndLand()->GetPos().GetStartDate());
                for (int i = 0; i < p->GetYogoCount(); ++i) {
                    const CYogo* term = p->GetYogo(i);
                    line << " term[" << term->GetText() << " kind " << term->GetDateKind()
                         << " below " << (term->GetAttr().GetLinkPosition() == 1) << "]";
                }
            } else if (const CEvent* e = AsEvent(object)) {
                line << "event " << time(e->GetStartDate()) << " row " << e->GetStartRow() << " "
                     << e->GetText();
            } else {
                // Any other object is told apart only by its type.
                line << "object type " << object->GetType();
            }
            lines.push_back(line.str());
        }
    }
    for (POSITION pos = doc.GetState().GetShincyokuList().GetHeadPosition(); pos != nullptr;) {
        const auto* line = AsShincyoku(doc.GetState().GetShincyokuList().GetNext(pos));
        std::string text = "progress line " + time(line->GetDate());
        // Rows 0 to 30, the same rows AddProgressLine can set.
        for (int row = 0; row <= 30; ++row) {
            text += " " + time(line->GetPointDate(row));
        }
        lines.push_back(text);
    }
    for (POSITION pos = doc.GetState().GetZukeiList().GetHeadPosition(); pos != nullptr;) {
        // A shape that is not a CZukei2 gives one fixed line, so only how many such shapes there
        // are can differ.
        const auto* shape =
            dynamic_cast<const CZukei2*>(doc.GetState().GetZukeiList().GetNext(pos));
        if (shape == nullptr) {
            lines.push_back("shape of another kind");
            continue;
        }
        std::ostringstream line;
        line << "shape " << shape->GetKind() << " layer " << shape->GetLayer() << " "
             << time(shape->GetAnchor1().GetDate()) << "/" << shape->GetAnchor1().GetRow() << " "
             << time(shape->GetAnchor2().GetDate()) << "/" << shape->GetAnchor2().GetRow();
        lines.push_back(line.str());
    }
    const CKoumoku& table = doc.GetState().GetKoumokuTable();
    for (int column = 0; column < table.GetRowCount(); ++column) {
        for (int row = 0; row < table.GetColCount(column); ++row) {
            // Each cell shows both the slot it sits in and the row and column it records itself,
            // so a cell filed under the wrong slot tells two charts apart.
            if (const auto* cell = dynamic_cast<const CKoumokuData*>(table.GetAt(row, column))) {
                lines.push_back("cell " + std::to_string(row) + "," + std::to_string(column) +
                                " own " + std::to_string(cell->GetRow()) + "," +
                                std::to_string(cell->GetColumn()) + " " + cell->GetText());
            }
        }
    }
    // Sorting makes the result independent of list order; the strings compare whole.
    std::sort(lines.begin(), lines.end());
    std::string values;
    for (const std::string& line : lines) {
        values += line + "\n";
    }
    return values;
}

} // namespace tembra::test
