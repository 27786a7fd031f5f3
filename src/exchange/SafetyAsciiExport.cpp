/*
 * Writes the document as a quoted ASCII text file: a title line, then the calendar holidays, the
 * item cells, the processes with their terms and resources, and the events, with each section
 * closed by -9999. Terms and events are placed through drawing geometry. A CPageLayout built over
 * the document's page layout measures each position, and BringInside slides the layout window
 * until the point lies in the process area. The date and row are then read back from that point
 * with CZukei. The one layout is shared by WriteProcesses and WriteEvents, so the window moves
 * made for one object carry over to the next. OnSafetyAsciiExport opens an empty undo step, clears
 * the selections, proposes a name from the title, refuses any other extension, and then writes the
 * file.
 */
#include "exchange/SafetyAsciiExport.h"

#include "document/KoumokuCells.h"
#include "document/TembraDoc.h"
#include "document/requests/DocFileRequests.h"
#include "document/seams/DocumentSeams.h"
#include "exchange/AsciiLineFile.h"
#include "exchange/ExchangeSupport.h"
#include "model/ChartPos.h"
#include "model/RecordCast.h"
#include "model/UndoStep.h"
#include "model/Utility.h"
#include "platform/Sjis.h"
#include "platform/Ui.h"
#include "render/EventGeometry.h"
#include "render/KouteiLabels.h"
#include "render/PageLayout.h"
#include "shapes/Zukei.h"
#include "shapes/ZukeiView.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tembra {

using Exchange::J;

namespace {

// String id of the save dialog's title.
constexpr UINT IDS_SAVE_TITLE = 61441;
// The proposed name is cut to this many bytes of the title before the stop characters are
// searched.
constexpr std::size_t kShortTitleBytes = 8;
// The proposed name ends before the first of these characters.
constexpr std::string_view kNameStops = " .#%;/\\";
constexpr const char* kExtension = ".akd";
// Holiday dates per calendar line.
constexpr int kHolidaysPerAsciiLine = 5;
// A window moved this many times has reached the end of the calendar long before.
constexpr int kMaxMoves = 100000;

// Written quoted after some lists and bare after the items and each resource list, matching where
// the reader expects each form.
const char* const kEnd = "-9999";
// The full-width quote that stands for a quote inside a quoted text.
const char* const kFullWidthQuote = "＂";

// The styles of process lines and the shape codes of the file; any other style is written as
// it is.
struct ShapeCode {
    WORD style;
    int code;
};
// Looked up by exact style: 0x180 gives 5, while a style missing from the table, such as 9, is
// written as 9.
constexpr std::array<ShapeCode, 11> kShapeCodes{{
    {0, 3},
    {1, 3},
    {2, 0},
    {3, 1},
    {4, 2},
    {5, 3},
    {6, 4},
    {0x140, 8},
    {0x180, 5},
    {0x280, 6},
    {0x380, 7},
}};

int ShapeCodeOf(WORD style) {
    for (const ShapeCode& entry : kShapeCodes) {
        if (entry.style == style) {
            return entry.code;
        }
    }
    return style;
}

// A text in double quotes: a quote inside it as the full-width quote, a line break as a blank,
// so that the field and the line stay whole.
std::string Quoted(std::string_view text) {
    // The text is walked one character at a time using Sjis lengths, so a trail byte that equals a
    // quote or line break is copied unchanged; only single-byte characters are replaced.
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Sjis::CharLength(text, i);
        const char c = text[i];
        if (n == 1 && c == '"') {
            out += J(kFullWidthQuote);
        } else if (n == 1 && (c == '\r' || c == '\n')) {
            out += ' ';
        } else {
            out.append(text.substr(i, n));
        }
        i += n;
    }
    return out + "\"";
}

std::string DateText(const CTime& t) {
    return Quoted(t.Format("%Y/%m/%d"));
}
std::string TimeText(const CTime& t) {
    return Quoted(t.Format("%H:%M"));
}

// The page layout the export measures with: the document's own over its settings.
class ExportLayoutView final : public IPageLayoutView {
public:
    explicit ExportLayoutView(CTembraDoc& document) : m_document(document) {}
    IPageLayoutDocument* GetLayoutDocument() const override {
        return &m_document.GetSeams().PageLayout();
    }

private:
    CTembraDoc& m_document;
};

// Moves the layout's window by its own length, in days and rows, until the point that pointOf
// gives lies inside the process area (or the window meets the end of the calendar or the rows).
template <class PointOf> CPoint BringInside(CPageLayout& layout, PointOf pointOf) {
    // Bounded by kMaxMoves, so a point that never comes inside cannot loop forever.
    CPoint p = pointOf();
    for (int moves = 0; moves < kMaxMoves; ++moves) {
        CRect area = layout.GetKouteiRect();
        // The area's top and bottom are put in order first; a larger y is above the area and calls
        // for earlier rows.
        const int top = std::max(area.top, area.bottom);
        const int bottom = std::min(area.top, area.bottom);
        bool moved = false;
        const CTimeSpan length = layout.GetEndDate() - layout.GetStartDate();
        // The window steps by its day count while keeping its length; a step past the minimum or
        // maximum date stops at that date.
        const CTimeSpan step(layout.GetDayCount(), 0, 0, 0);
        if (p.x < area.left && layout.GetStartDate() > GetMinDate()) {
            const CTime start = std::max(layout.GetStartDate() - step, GetMinDate());
            layout.SetStartDate(start);
            layout.SetEndDate(start + length);
            moved = true;
        } else if (p.x > area.right && layout.GetEndDate() < GetMaxDate()) {
            const CTime end = std::min(layout.GetEndDate() + step, GetMaxDate());
            layout.SetEndDate(end);
            layout.SetStartDate(end - length);
            moved = true;
        }
        if (moved) {
            // The scale is rebuilt before the row checks, but p is only measured again after both
            // directions have moved.
            layout.RebuildScale();
        }
        const int rows = layout.GetLastRow() - layout.GetFirstRow();
        const int count = layout.GetRowCount();
        // Rows move by the row count while keeping the span, and stop at row 0 or at
        // kLastChartRow.
        if (p.y > top && layout.GetFirstRow() > 0) {
            const int first = std::max(layout.GetFirstRow() - count, 0);
            layout.SetFirstRow(static_cast<short>(first));
            layout.SetLastRow(static_cast<short>(first + rows));
            moved = true;
        } else if (p.y < bottom && layout.GetLastRow() < kLastChartRow) {
            const int last = std::min(layout.GetLastRow() + count, kLastChartRow);
            layout.SetLastRow(static_cast<short>(last));
            layout.SetFirstRow(static_cast<short>(last - rows));
            moved = true;
        }
        // Stops when neither direction moved, which means the point is inside or the window is at
        // an edge.
        if (!moved) {
            break;
        }
        p = pointOf();
    }
    return p;
}

// The holidays of the chart's own calendar window (the years its file holds), five a line.
void WriteCalendar(CTembraDoc& document, std::string& out) {
    // A chart too long for one window keeps the window it has.
    document.FitCalendarWindow(FitFailure::Silent);
    const CCalendar& calendar = document.GetState().GetWorkCalendar();
    const CTime firstDay = calendar.GetFirstDay();
    const CTime lastDay = calendar.GetLastDay();
    out += Quoted("$CALENDAR$") + "\n";
    out += DateText(firstDay) + "\n";
    out += DateText(lastDay) + "\n";
    std::string line;
    int count = 0;
    const CTimeSpan day(1, 0, 0, 0);
    // A comma follows each holiday unless it is on the last day, so a full line of five ends with
    // a comma; when no holiday is pending at the last day, an empty line is written.
    for (CTime date = firstDay;;) {
        if (calendar.IsHoliday(date) != FALSE) {
            line += DateText(date);
            ++count;
            date += day;
            if (date > lastDay) {
                out += line + "\n";
                break;
            }
            line += ",";
            if (count == kHolidaysPerAsciiLine) {
                out += line + "\n";
                line.clear();
                count = 0;
            }
        } else {
            date += day;
            if (date > lastDay) {
                out += line + "\n";
                break;
            }
        }
    }
    out += Quoted(kEnd) + "\n\n";
}

void WriteItems(CTembraDoc& document, std::string& out) {
    out += Quoted("$KOUMOKU$") + "\n";
    // Cells are written column by column, with 1-based row and column numbers; cells that are
    // missing or empty are left out.
    const int columns = document.GetKoumokuCells().GetKoumokuColCount();
    const int rows = document.GetKoumokuCells().GetKoumokuRowCount(-1);
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const CKoumokuData* cell = document.GetKoumokuCells().GetKoumokuCell(row, column);
            if (cell == nullptr || cell->GetText().empty()) {
                continue;
            }
            out += StringPrintf("%d,%d,", row + 1, column + 1) + Quoted(cell->GetText()) + "\n";
        }
    }
    out += std::string(kEnd) + "\n\n";
}

void WriteProcesses(CTembraDoc& document, CPageLayout& layout, std::string& out) {
    out += Quoted("$KOUTEI$") + "\n";
    // The resource names come first, closed by a quoted end mark.
    for (const auto& name : document.GetState().GetShigenNames()) {
        out += Quoted(name->GetName()) + "\n";
    }
    out += Quoted(kEnd) + "\n";
    const CZukeiLayoutView view(layout);
    bool any = false;
    for (POSITION pos = document.GetState().GetHeadObjPosition(); pos != nullptr;) {
        const CKoutei* process = AsKoutei(document.GetState().GetNextObj(pos));
        if (process == nullptr) {
            continue;
        }
        any = true;
        const CKouteiAttr& attr = process->GetLines()->GetAttr();
        const CTime start = process->GetStartTime();
        const CTime end = process->GetEndTime();
        // Fields in order: start date, start time and row, end date, end time and row, bend
        // offset, spare days, type, width and shape code; rows are written from 1.
        out += DateText(start) + "," + TimeText(start) +
               StringPrintf(",%d,", process->GetStartRow() + 1) + DateText(end) + "," +
               TimeText(end) +
               StringPrintf(",%d,%d,%ld,%d,%d,%d", process->GetEndRow() + 1,
                            process->GetLines()->GetBendOffset(),
                            static_cast<long>(process->GetSpareDays().GetDays()), attr.m_type,
                            attr.m_width, ShapeCodeOf(attr.m_style)) +
               "\n";
        for (int i = 0; i < process->GetYogoCount(); ++i) {
            const CYogo* term = process->GetYogo(i);
            if (term == nullptr) {
                continue;
            }
            // The rectangle's left edge and vertical middle; a term without a text stands at
            // its anchor.
            const CPoint p = BringInside(layout, [&] {
                const CRect rect = GetYogoRect(*process, layout, nullptr, i);
                if (rect.IsRectNull()) {
                    int x = 0;
                    int y = 0;
                    GetYogoAnchor(*process, layout, i, x, y);
                    return CPoint(x, y);
                }
                const int top = std::max(rect.top, rect.bottom);
                return CPoint(std::min(rect.left, rect.right), top - std::abs(rect.Height()) / 2);
            });
            // The date comes from the point's x; the row is written as a decimal with one place.
            const CTime date = CZukei::XToDate(view, p.x);
            std::string text = term->GetText();
            // Called with the term's text and fills in the text that is written out.
            FormatYogoText(*process, layout, *term, text);
            out += DateText(date) + "," + TimeText(date) +
                   StringPrintf(",%.1f,", CZukei::YToRow(view, p.y)) + Quoted(text) +
                   StringPrintf(",%d", (term->GetAttr().m_attrb & kLabelBold) != 0 ? 1 : 0) + "\n";
        }
        out += Quoted(kEnd) + "\n";
        // Each resource entry becomes a line of number and quantity, and the list is closed by a
        // bare end mark.
        if (const CShigen* resources = process->GetShigen()) {
            for (const auto& entry : resources->GetEntries()) {
                out += StringPrintf("%d,%d", entry->GetNumber(), entry->GetQuantity()) + "\n";
            }
        }
        out += std::string(kEnd) + "\n";
    }
    // With no processes, an empty term list and an empty resource list are written where a process
    // would be.
    if (!any) {
        out += Quoted(kEnd) + "\n" + kEnd + "\n";
    }
    out += Quoted(kEnd) + "\n\n";
}

void WriteEvents(CTembraDoc& document, CPageLayout& layout, std::string& out) {
    out += Quoted("$GYOUJI$") + "\n";
    const CZukeiLayoutView view(layout);
    for (POSITION pos = document.GetState().GetHeadObjPosition(); pos != nullptr;) {
        const CEvent* event = AsEvent(document.GetState().GetNextObj(pos));
        if (event == nullptr) {
            continue;
        }
        // The text rectangle's left edge and top; an event without a text stands at its anchor.
        const CPoint p = BringInside(layout, [&] {
            CRect rect;
            if (CalcTextRect(*event, layout, nullptr, nullptr, nullptr, &rect) == 0) {
                return GetAnchorPoint(*event, layout);
            }
            return CPoint(std::min(rect.left, rect.right), std::max(rect.top, rect.bottom));
        });
        const CTime date = CZukei::XToDate(view, p.x);
        // The event's row is truncated and written from 1.
        const int row = Exchange::Trunc(CZukei::YToRow(view, p.y)) + 1;
        // Date macros are expanded first, and the result is then cut to the event text's capacity.
        const std::string text = Sjis::Cut(ExpandDateMacros(*event, layout), CEvent::kTextCapacity);
        out += DateText(date) + "," + TimeText(date) + StringPrintf(",%d,", row) + Quoted(text) +
               StringPrintf(",%d", (event->GetStyle() & kEventBold) != 0 ? 1 : 0) + "\n";
    }
    out += Quoted(kEnd) + "\n\n";
}

} // namespace

// The loop steps by Sjis character lengths so a trail byte is never taken for a stop: a title of
// "Site 1.old" is cut to "Site 1.o", then stops at the space, giving "Site.akd"; an empty title
// gives ".akd" alone.
std::string ProposeSafetyAsciiName(const std::string& title) {
    std::string name = Sjis::Cut(title, kShortTitleBytes);
    for (std::size_t i = 0; i < name.size(); i += Sjis::CharLength(name, i)) {
        if (kNameStops.find(name[i]) != std::string_view::npos) {
            name.resize(i);
            break;
        }
    }
    return name + kExtension;
}

std::string BuildSafetyAscii(CTembraDoc& document) {
    // The layout is set up once over the document's page layout and then shared by every section
    // that measures positions.
    ExportLayoutView view(document);
    CPageLayout layout;
    layout.Init(&view);
    std::string out = Quoted(J("ＶＯＲＬＡＮ アスキーデータ １．００")) + "\n\n";
    WriteCalendar(document, out);
    WriteItems(document, out);
    WriteProcesses(document, layout, out);
    WriteEvents(document, layout, out);
    return out;
}

bool ExportSafetyAscii(CTembraDoc& document, const std::filesystem::path& path) {
    CAsciiLineFile file;
    // Returns false if the file cannot be opened; otherwise the result comes from Close.
    if (!file.Open(path, CAsciiLineFile::modeWrite)) {
        return false;
    }
    file.WriteString(BuildSafetyAscii(document));
    return file.Close() != FALSE;
}

void OnSafetyAsciiExport(CTembraDoc& document) {
    // What was done before the export can no longer be undone.
    OpenEmptyStep(document.GetState().GetUndoHistory());
    document.GetState().UnselectAll(TRUE);
    document.GetKoumokuCells().ClearSelectedKoumokuCells(RestoreSavedMode::Yes);
    FileDialogRequest request;
    request.path = Sjis::ToUtf8(ProposeSafetyAsciiName(document.GetTitle()));
    request.titleId = IDS_SAVE_TITLE;
    request.open = false;
    request.filter = FileDialogRequest::Filter::SafetyAscii;
    if (Ui().RunDialog(request) != IDOK || request.path.empty()) {
        return;
    }
    const std::filesystem::path path(request.path);
    // The extension is compared without regard to case; any other extension shows a message and
    // nothing is written.
    if (!Sjis::EqualsNoCase(path.extension().string(), kExtension)) {
        AfxMessageBox(IDS_UNSUPPORTED_FILE_TYPE, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CWaitCursor wait;
    ExportSafetyAscii(document, path);
}

} // namespace tembra
