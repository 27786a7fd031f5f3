// The values of a chart a user sees and a save keeps, one line each, written field by field here
// and apart from the program's own comparison of charts: the period and rows, the title, the
// layers, the calendar's days in the period, every process (dates, rows, line and node
// attributes, terms), event, progress line, drawing shape and item cell. Two charts read from
// what should be the same file give the same lines; the lines that differ name what changed.
#pragma once

#include "document/ChartLayers.h"
#include "document/ChartShapes.h"
#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/parts/ChartProgressLines.h"
#include "model/Calendar.h"
#include "model/Event.h"
#include "model/KoumokuData.h"
#include "model/Koutei.h"
#include "model/RecordCast.h"
#include "model/Shincyoku.h"
#include "model/SyokiSet.h"
#include "model/Yogo.h"
#include "shapes/Zukei.h"

#include <sstream>
#include <string>
#include <vector>

namespace tembra::test {

// The raw GetTime count as decimal text, so the lines compare exact times rather than a formatted
// date.
inline std::string DateText(const CTime& time) {
    return std::to_string(time.GetTime());
}

// Lines come in a fixed order: period, layers, days, the objects in document order, progress
// lines, shapes, then item cells. ValueDifferences pairs lines by position, so this order must
// stay the same for both charts.
inline std::vector<std::string> ChartValues(CTembraDoc& doc) {
    std::vector<std::string> values;
    // Takes the stream by reference and copies its text into the list.
    const auto add = [&values](const std::ostringstream& line) { values.push_back(line.str()); };
    CSyokiSet& settings = doc.GetState().GetSyokiSet();
    {
        std::ostringstream line;
        line << "period " << DateText(settings.GetStartDate()) << ".."
             << DateText(settings.GetEndDate()) << " rows " << settings.GetFirstRow() << ".."
             << settings.GetLastRow() << " elapsed " << settings.IsElapsed() << " title '"
             << doc.GetState().GetPrHeader().GetTitleText() << "'";
        add(line);
    }
    {
        std::ostringstream line;
        line << "layer " << doc.GetState().GetCurrentLayer();
        // Names at most 16 layers, and no more than the state holds: with 3 layers the line gets
        // three bracketed pairs.
        for (int n = 0; n < 16 && static_cast<std::size_t>(n) < doc.GetState().GetLayers().size();
             ++n) {
            line << " [" << doc.GetChartLayers().GetLayerName(n) << " "
                 << doc.GetChartLayers().IsLayerVisible(n) << "]";
        }
        add(line);
    }
    {
        std::ostringstream line;
        line << "days";
        // One flag per day, both ends included: a period from the 1st to the 3rd gives three
        // numbers. int{} prints the flag as a number should its type be a character type.
        for (CTime day = settings.GetStartDate(); day <= settings.GetEndDate();
             day += CTimeSpan(1, 0, 0, 0)) {
            line << " " << int{doc.GetState().GetWorkCalendar().GetDayFlag(day.GetTime())};
        }
        add(line);
    }
    for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
        CDataHeader* object = doc.GetState().GetNextObj(pos);
        std::ostringstream line;
        if (const CKoutei* p = AsKoutei(object)) {
            const CKouteiAttr& a = p->GetLines()->GetAttr();
            line << "process " << DateText(p->GetStartTime()) << ".." << DateText(p->GetEndTime())
                 << " rows " << p->GetStartRow() << ".." << p->GetEndRow() << " layer "
                 << p->GetLayer() << " line " << a.m_style << "/" << a.m_subStyle << "/" << a.m_type
                 << "/" << a.m_width << "/" << a.m_color << "/" << a.m_holiday << "/" << a.m_hatch;
            // The start node, then the end node, four attributes each.
            for (const CLand* land : {p->GetStartLand(), p->GetEndLand()}) {
                const CLandAttr& n = land->GetAttr();
                line << " node " << n.m_style << "/" << n.m_type << "/" << n.m_color << "/"
                     << n.m_size;
            }
            // Terms in their index order, so a reordering shows as a difference.
            for (int i = 0; i < p->GetYogoCount(); ++i) {
                const CYogo* term = p->GetYogo(i);
                line << " term '" << term->GetText() << "' " << term->GetAttr().m_form << "/"
                     << term->GetAttr().m_attrb << "/" << term->GetAttr().m_color;
            }
        } else if (const CEvent* e = AsEvent(object)) {
            line << "event " << DateText(e->GetStartDate()) << " row " << e->GetStartRow()
                 << " layer " << e->GetLayer() << " '" << e->GetText() << "' " << e->GetForm()
                 << "/" << e->GetStyle() << "/" << e->GetColor() << " at " << e->GetOffsetX() << ","
                 << e->GetOffsetY();
        } else {
            // Any other object gives only its kind, so a change to its other fields leaves the
            // line as it is.
            line << "object of kind " << object->GetKind();
        }
        add(line);
    }
    CChartProgressLines& progress = doc.GetProgressLines();
    for (POSITION pos = progress.GetHeadShincyokuPosition(); pos != nullptr;) {
        const CShincyoku* s = progress.GetNextShincyoku(pos);
        std::ostringstream line;
        line << "progress " << DateText(s->GetDate()) << " layer " << s->GetLayer();
        for (int row = 0; row < s->GetPointCount(); ++row) {
            // Only the rows off the reference are listed, with their dates; rows on it add
            // nothing.
            if (s->IsOffReference(row)) {
                line << " " << row << ":" << DateText(s->GetPointDate(row));
            }
        }
        add(line);
    }
    CChartShapes& shapes = doc.GetShapes();
    for (POSITION pos = shapes.GetHeadZukeiPosition(); pos != nullptr;) {
        const CZukei* shape = shapes.GetNextZukei(pos);
        std::ostringstream line;
        // Only kind and layer: a shape that is moved or resized keeps the same line.
        line << "shape of kind " << shape->GetKind() << " layer " << shape->GetLayer();
        add(line);
    }
    // Rows from first to last and columns 0 to 9; a cell that is null gives no line.
    for (int row = settings.GetFirstRow(); row <= settings.GetLastRow(); ++row) {
        for (int column = 0; column < 10; ++column) {
            if (const CKoumokuData* cell = doc.GetKoumokuCells().GetKoumokuCell(row, column)) {
                std::ostringstream line;
                line << "item " << row << "," << column << " '" << cell->GetText() << "' "
                     << cell->GetFormat() << "/" << cell->GetColor();
                add(line);
            }
        }
    }
    return values;
}

// The lines that differ at the same place, each marked with its side.
inline std::vector<std::string> ValueDifferences(const std::vector<std::string>& read,
                                                 const std::vector<std::string>& back) {
    std::vector<std::string> found;
    // Runs to the longer list's length; past the shorter one, only the longer side's lines are
    // reported. With 3 read lines and 2 back, index 2 gives only "read:  " plus read[2].
    for (std::size_t i = 0; i < read.size() || i < back.size(); ++i) {
        // The short-circuit evaluates read[i] != back[i] only when both indexes are in range.
        if (i < read.size() && (i >= back.size() || read[i] != back[i])) {
            found.push_back("read:  " + read[i]);
        }
        // A differing pair gives both lines, read first; one line inserted early shifts every
        // later pair, so each of those shows too.
        if (i < back.size() && (i >= read.size() || read[i] != back[i])) {
            found.push_back("back:  " + back[i]);
        }
    }
    return found;
}

} // namespace tembra::test
