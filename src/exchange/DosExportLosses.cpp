#include "exchange/DosExportLosses.h"

#include "document/ChartProgressLines.h"
#include "document/ChartShapes.h"
#include "document/EmbeddedItems.h"
#include "document/RecordCast.h"
#include "document/TembraDoc.h"
#include "exchange/DosConvert.h"
#include "exchange/DosFormat.h"
#include "exchange/ExchangeSupport.h"
#include "model/Calendar.h"
#include "model/Event.h"
#include "model/Hensoku.h"
#include "model/KoumokuData.h"
#include "model/Koutei.h"
#include "model/Shincyoku.h"
#include "model/SyokiSet.h"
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
    // What the count counts (UTF-8), with the words before it; null for a loss not counted.
    const char* prefix;
    const char* unit;
    // What becomes of it (UTF-8), or null.
    const char* note;
};
// The row numbers the texts name are the first rows past the DOS limits.
static_assert(Dos::Koumoku::kRowsWritten == 130 && Dos::Shincyoku::kPointsRead == 100 &&
              Dos::Event::kTextField == 41);
constexpr std::array<LossText, 19> kLossTexts{{
    {DosExportLoss::CalendarChanges, "カレンダーで休日・稼働日に変更した日", nullptr, "日",
     "これらの日にかかる工程の稼働日数が変わります"},
    {DosExportLoss::RelationLines, "関係線", nullptr, "本", "通常の工程線として読み込まれます"},
    {DosExportLoss::Resources, "資源名称と工程の資源", "資源のある工程", "本", nullptr},
    {DosExportLoss::ResourceCharts, "山積・出来高グラフ", nullptr, "件", nullptr},
    {DosExportLoss::Fills, "塗り潰し", nullptr, "件", nullptr},
    {DosExportLoss::EmbeddedItems, "貼り付けたオブジェクト", nullptr, "件", nullptr},
    {DosExportLoss::IrregularPeriods, "時間軸の変則期間", nullptr, "件", nullptr},
    {DosExportLoss::DateRows, "日付欄の行の構成（和暦の行など）", nullptr, nullptr, nullptr},
    {DosExportLoss::EventTexts, "行事の文字の41バイト目以降", nullptr, "件", nullptr},
    {DosExportLoss::Hyperlinks, "行事・用語のハイパーリンク", nullptr, "件", nullptr},
    {DosExportLoss::OwnFonts, "行事・用語・項目欄の個別の字体", nullptr, "件", nullptr},
    {DosExportLoss::OtherItemColumns, "項目欄の２列目以降", nullptr, nullptr, nullptr},
    {DosExportLoss::ItemRows, "項目欄の131行目以降", nullptr, "行", nullptr},
    {DosExportLoss::ItemColors, "項目欄の文字の色", nullptr, "件", nullptr},
    {DosExportLoss::LineStyles, "DOS版にない工程線の線種", nullptr, nullptr, nullptr},
    {DosExportLoss::Colors, "DOS版にない色", nullptr, nullptr, nullptr},
    {DosExportLoss::HolidayCounting, "工程の暦日・稼働日の指定", nullptr, nullptr, nullptr},
    {DosExportLoss::ShapeKinds, "DOS版にない種類の線画（枠付き文字など）", nullptr, nullptr,
     nullptr},
    {DosExportLoss::ProgressPoints, "進捗線の101行目以降の点", nullptr, "点", nullptr},
}};

// The bytes of an event's text its record holds (the field's last byte is the closing zero).
constexpr std::size_t kEventTextBytes = Dos::Event::kTextField - 1;

// How many of the calendar's changed days the question names by date.
constexpr std::size_t kDaysNamed = 5;

// Whether a colour comes back from the DOS colour index the record holds; process and term
// records hold its low three bits only.
bool ColorKept(COLORREF color, bool threeBits) {
    int index = CDosConvert::RgbToDosColor(color);
    if (threeBits && index > 7) {
        index = 7;
    }
    return CDosConvert::DosColorToRgb(index) == color;
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// The days the user made holidays or working days, in date order.
std::vector<CTime> CalendarChanges(const CCalendar& calendar) {
    std::vector<CTime> days;
    for (int year = CCalendar::kFirstYear; year <= CCalendar::kLastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DaysInMonth(year, month); ++day) {
                if ((calendar.GetDayFlag(year, month, day) & CCalendar::kUserToggle) != 0) {
                    days.emplace_back(year, month, day, 0, 0, 0);
                }
            }
        }
    }
    return days;
}

// The date rows an import gives a chart of this date mode and unit differ from the chart's.
bool HasOwnDateRows(const CSyokiSet& settings) {
    std::array<WORD, kDateRowMax> given{};
    GetDefaultDateRows(settings.GetNobeMode(), settings.GetDateUnit(), given);
    for (int i = 0; i < kDateRowMax; ++i) {
        if (settings.GetDateRowKind(i) != given[static_cast<std::size_t>(i)]) {
            return true;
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

// The item cells, of any column and row, with a font of their own.
int CountItemFonts(const CKoumoku& table) {
    int cells = 0;
    for (int column = 0; column < table.GetRowCount(); ++column) {
        for (int row = 0; row < table.GetColCount(column); ++row) {
            if (const CKoumokuData* cell = ItemCell(table, row, column);
                cell != nullptr && cell->GetOwnFont() != 0) {
                ++cells;
            }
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
    const std::vector<CTime> changedDays = CalendarChanges(document.GetWorkCalendar());
    count(DosExportLoss::CalendarChanges, static_cast<int>(changedDays.size()));
    if (!document.GetShigenNames().empty()) {
        found.try_emplace(DosExportLoss::Resources);
    }
    const CChartObjects& objects = document.GetChartObjects();
    count(DosExportLoss::ResourceCharts, objects.GetChartList().GetCount());
    count(DosExportLoss::Fills, objects.GetHatchList().GetCount());
    count(DosExportLoss::EmbeddedItems, document.GetEmbeddedItems().CountCntrItems());
    const CSyokiSet& settings = document.GetSyokiSet();
    count(DosExportLoss::IrregularPeriods, settings.GetHensoku()->GetDataCount());
    if (HasOwnDateRows(settings)) {
        found.try_emplace(DosExportLoss::DateRows);
    }
    if (HasOtherItemColumns(document)) {
        found.try_emplace(DosExportLoss::OtherItemColumns);
    }
    count(DosExportLoss::ItemRows, CountItemRowsPastLimit(document.GetKoumokuTable()));
    count(DosExportLoss::ItemColors, CountItemColors(document));
    count(DosExportLoss::OwnFonts, CountItemFonts(document.GetKoumokuTable()));
    count(DosExportLoss::ProgressPoints, CountProgressPointsPastLimit(document));
    const WORD newHoliday = settings.GetChart().GetKouteiAttr().GetHoliday();
    const auto inspect = [&](const CDataHeader* object) {
        if (const CKoutei* process = AsKoutei(object)) {
            if (process->IsRelationLine() != 0) {
                count(DosExportLoss::RelationLines, 1);
            }
            if (process->GetShigenCount() > 0) {
                count(DosExportLoss::Resources, 1);
            }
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
                const CYogo* term = process->GetYogo(i);
                if (term == nullptr) {
                    continue;
                }
                if (!ColorKept(term->GetAttr().m_color, true)) {
                    found.try_emplace(DosExportLoss::Colors);
                }
                count(DosExportLoss::Hyperlinks, term->GetHyperlink().empty() ? 0 : 1);
                count(DosExportLoss::OwnFonts, term->GetAttr().m_ownFont != 0 ? 1 : 0);
            }
        } else if (const CEvent* event = AsEvent(const_cast<CDataHeader*>(object))) {
            if (!ColorKept(event->GetColor(), false)) {
                found.try_emplace(DosExportLoss::Colors);
            }
            count(DosExportLoss::EventTexts, event->GetText().size() > kEventTextBytes ? 1 : 0);
            count(DosExportLoss::Hyperlinks, event->GetHyperlink().empty() ? 0 : 1);
            count(DosExportLoss::OwnFonts, event->HasOwnFont() ? 1 : 0);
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
        losses.push_back(
            {loss, n, loss == DosExportLoss::CalendarChanges ? changedDays : std::vector<CTime>()});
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
            if (entry.unit != nullptr && found.count > 0) {
                text += "（" + std::string(entry.prefix != nullptr ? entry.prefix : "") +
                        std::to_string(found.count) + entry.unit;
                // The first days by date, the rest counted above.
                for (std::size_t i = 0; i < found.days.size() && i < kDaysNamed; ++i) {
                    text += (i == 0 ? "：" : "、") + found.days[i].Format("%Y/%m/%d");
                }
                if (found.days.size() > kDaysNamed) {
                    text += " ほか";
                }
                text += "）";
            }
            if (entry.note != nullptr) {
                text += "\n　" + std::string(entry.note);
            }
            text += "\n";
        }
    }
    text += "保存を続けますか？";
    return Exchange::J(text);
}

} // namespace tembra
