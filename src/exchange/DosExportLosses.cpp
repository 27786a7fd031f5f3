#include "exchange/DosExportLosses.h"

#include "document/ChartProgressLines.h"
#include "document/ChartShapes.h"
#include "document/RecordCast.h"
#include "document/TembraDoc.h"
#include "exchange/DosConvert.h"
#include "exchange/DosFormat.h"
#include "exchange/ExchangeSupport.h"
#include "model/Calendar.h"
#include "model/Event.h"
#include "model/KoumokuData.h"
#include "model/Koutei.h"
#include "model/Shincyoku.h"
#include "shapes/Zukei.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

namespace tembra {

namespace {

// The line styles that have a DOS line type of their own; any other comes back as style 2.
constexpr std::array<WORD, 8> kDosLineStyles{2, 3, 4, 5, 0x180, 0x280, 0x380, 0x140};

// The shape kinds the DOS form holds (a polyline or polygon as lines, a group by its members).
constexpr std::array<WORD, 13> kDosShapeKinds{
    kZukeiLine,   kZukeiPolyLine, kZukeiPolygon, kZukeiBox,    kZukeiBox2,
    kZukeiCircle, kZukeiEllipse,  kZukeiDelta1,  kZukeiDelta2, kZukeiArrow1,
    kZukeiArrow2, kZukeiDiamond,  kZukeiGroup,
};

struct LossText {
    DosExportLoss loss;
    const char* text; // UTF-8
    // What the count counts (UTF-8); null for a loss not counted.
    const char* unit;
};
// The row numbers the texts name are the first rows past the DOS limits.
static_assert(Dos::Koumoku::kRowsWritten == 130 && Dos::Shincyoku::kPointsRead == 100);
constexpr std::array<LossText, 9> kLossTexts{{
    {DosExportLoss::CalendarChanges, "カレンダーで変更した休日（休工日など）", nullptr},
    {DosExportLoss::OtherItemColumns, "項目欄の２列目以降", nullptr},
    {DosExportLoss::ItemRows, "項目欄の131行目以降", "行"},
    {DosExportLoss::ItemColors, "項目欄の文字の色", "件"},
    {DosExportLoss::LineStyles, "DOS版にない工程線の線種", nullptr},
    {DosExportLoss::Colors, "DOS版にない色", nullptr},
    {DosExportLoss::HolidayCounting, "工程の暦日・稼働日の指定", nullptr},
    {DosExportLoss::ShapeKinds, "DOS版にない種類の線画（枠付き文字など）", nullptr},
    {DosExportLoss::ProgressPoints, "進捗線の101行目以降の点", "点"},
}};

// Whether a colour comes back from the DOS colour index the record holds; process and term
// records hold its low three bits only.
bool ColorKept(COLORREF color, bool threeBits) {
    int index = CDosConvert::RgbToDosColor(color);
    if (threeBits && index > 7) {
        index = 7;
    }
    return CDosConvert::DosColorToRgb(index) == color;
}

bool HasCalendarChanges(const CCalendar& calendar) {
    for (int year = CCalendar::kFirstYear; year <= CCalendar::kLastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= CCalendar::kSlotsPerMonth; ++day) {
                if ((calendar.GetDayFlag(year, month, day) & CCalendar::kUserToggle) != 0) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool HasOtherItemColumns(const CTembraDoc& document) {
    // A table row is an item column, a table column a chart row.
    const CKoumoku& table = document.GetKoumokuTable();
    for (int column = 1; column < table.GetRowCount(); ++column) {
        for (int row = 0; row < table.GetColCount(column); ++row) {
            if (table.GetAt(row, column) != nullptr) {
                return true;
            }
        }
    }
    return false;
}

const CKoumokuData* ItemCell(const CKoumoku& table, int row, int column) {
    return AsKoumokuData(dynamic_cast<CDataHeader*>(table.GetAt(row, column)));
}

// The chart rows past the rows written that hold a cell in any item column.
int CountItemRowsPastLimit(const CKoumoku& table) {
    int rows = 0;
    int longest = 0;
    for (int column = 0; column < table.GetRowCount(); ++column) {
        longest = std::max(longest, table.GetColCount(column));
    }
    for (int row = Dos::Koumoku::kRowsWritten; row < longest; ++row) {
        for (int column = 0; column < table.GetRowCount(); ++column) {
            if (row < table.GetColCount(column) && table.GetAt(row, column) != nullptr) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

// The cells written whose colour an import would not give back: it gives each the colour of a
// new cell.
int CountItemColors(const CTembraDoc& document) {
    const COLORREF newColor = document.GetSyokiSet().GetChart().GetKoumokuAttr().m_color;
    const CKoumoku& table = document.GetKoumokuTable();
    if (table.GetRowCount() == 0) {
        return 0;
    }
    const int rows = std::min(table.GetColCount(0), Dos::Koumoku::kRowsWritten);
    int cells = 0;
    for (int row = 0; row < rows; ++row) {
        if (const CKoumokuData* cell = ItemCell(table, row, 0);
            cell != nullptr && cell->GetColor() != newColor) {
            ++cells;
        }
    }
    return cells;
}

// The points, over all progress lines, on rows an import does not read.
int CountProgressPointsPastLimit(const CTembraDoc& document) {
    const CChartProgressLines& lines = document.GetProgressLines();
    int points = 0;
    for (POSITION pos = lines.GetHeadShincyokuPosition(); pos != nullptr;) {
        const CShincyoku* line = lines.GetNextShincyoku(pos);
        if (line == nullptr) {
            continue;
        }
        for (int row = Dos::Shincyoku::kPointsRead; row < line->GetPointCount(); ++row) {
            if (line->IsOffReference(row)) {
                ++points;
            }
        }
    }
    return points;
}

} // namespace

std::vector<DosExportLossFound> FindDosExportLosses(const CTembraDoc& document) {
    // Each loss once, in the order of the enum, with its count.
    std::map<DosExportLoss, int> found;
    const auto count = [&found](DosExportLoss loss, int n) {
        if (n > 0) {
            found[loss] += n;
        }
    };
    if (HasCalendarChanges(document.GetWorkCalendar())) {
        found.try_emplace(DosExportLoss::CalendarChanges);
    }
    if (HasOtherItemColumns(document)) {
        found.try_emplace(DosExportLoss::OtherItemColumns);
    }
    count(DosExportLoss::ItemRows, CountItemRowsPastLimit(document.GetKoumokuTable()));
    count(DosExportLoss::ItemColors, CountItemColors(document));
    count(DosExportLoss::ProgressPoints, CountProgressPointsPastLimit(document));
    const WORD newHoliday = document.GetSyokiSet().GetChart().GetKouteiAttr().GetHoliday();
    const auto inspect = [&](const CDataHeader* object) {
        if (const CKoutei* process = AsKoutei(object)) {
            const CKouteiAttr& attr = process->GetLines()->GetAttr();
            if (std::find(kDosLineStyles.begin(), kDosLineStyles.end(), attr.m_style) ==
                kDosLineStyles.end()) {
                found.try_emplace(DosExportLoss::LineStyles);
            }
            if (!ColorKept(attr.m_color, true)) {
                found.try_emplace(DosExportLoss::Colors);
            }
            if (attr.GetHoliday() != newHoliday) {
                found.try_emplace(DosExportLoss::HolidayCounting);
            }
            for (int i = 0; i < process->GetYogoCount(); ++i) {
                if (const CYogo* term = process->GetYogo(i);
                    term != nullptr && !ColorKept(term->GetAttr().m_color, true)) {
                    found.try_emplace(DosExportLoss::Colors);
                }
            }
        } else if (const CEvent* event = AsEvent(const_cast<CDataHeader*>(object))) {
            if (!ColorKept(event->GetColor(), false)) {
                found.try_emplace(DosExportLoss::Colors);
            }
        }
    };
    for (POSITION pos = document.GetHeadObjPosition(); pos != nullptr;) {
        inspect(document.GetNextObj(pos));
    }
    for (POSITION pos = document.GetHeadSelPosition(); pos != nullptr;) {
        inspect(document.GetNextSel(pos));
    }
    const CChartShapes& shapes = document.GetShapes();
    for (POSITION pos = shapes.GetHeadZukeiPosition(); pos != nullptr;) {
        const CZukei* shape = shapes.GetNextZukei(pos);
        if (shape == nullptr) {
            continue;
        }
        if (std::find(kDosShapeKinds.begin(), kDosShapeKinds.end(), shape->GetKind()) ==
            kDosShapeKinds.end()) {
            found.try_emplace(DosExportLoss::ShapeKinds);
        } else if (shape->GetKind() != kZukeiGroup && !ColorKept(shape->GetColor(), false)) {
            found.try_emplace(DosExportLoss::Colors);
        }
    }
    std::vector<DosExportLossFound> losses;
    for (const auto& [loss, n] : found) {
        losses.push_back({loss, n});
    }
    return losses;
}

std::string DosExportLossQuestion(const std::vector<DosExportLossFound>& losses) {
    std::string text = "DOS形式では次の内容は保存されません。\n";
    for (const DosExportLossFound& found : losses) {
        for (const LossText& entry : kLossTexts) {
            if (entry.loss != found.loss) {
                continue;
            }
            text += "・" + std::string(entry.text);
            if (entry.unit != nullptr) {
                text += "（" + std::to_string(found.count) + entry.unit + "）";
            }
            text += "\n";
        }
    }
    text += "保存を続けますか？";
    return Exchange::J(text);
}

} // namespace tembra
