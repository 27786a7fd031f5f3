#include "exchange/DosExportLosses.h"

#include "document/RecordCast.h"
#include "document/TembraDoc.h"
#include "exchange/DosConvert.h"
#include "exchange/ExchangeSupport.h"
#include "model/Calendar.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "shapes/Zukei.h"

#include <algorithm>
#include <array>
#include <set>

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
};
constexpr std::array<LossText, 6> kLossTexts{{
    {DosExportLoss::CalendarChanges, "カレンダーで変更した休日（休工日など）"},
    {DosExportLoss::OtherItemColumns, "項目欄の２列目以降"},
    {DosExportLoss::LineStyles, "DOS版にない工程線の線種"},
    {DosExportLoss::Colors, "DOS版にない色"},
    {DosExportLoss::HolidayCounting, "工程の暦日・稼働日の指定"},
    {DosExportLoss::ShapeKinds, "DOS版にない種類の線画（枠付き文字など）"},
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

} // namespace

std::vector<DosExportLoss> FindDosExportLosses(const CTembraDoc& document) {
    std::set<DosExportLoss> found;
    if (HasCalendarChanges(document.GetWorkCalendar())) {
        found.insert(DosExportLoss::CalendarChanges);
    }
    if (HasOtherItemColumns(document)) {
        found.insert(DosExportLoss::OtherItemColumns);
    }
    const WORD newHoliday = document.GetSyokiSet().GetChart().GetKouteiAttr().GetHoliday();
    const auto inspect = [&](const CDataHeader* object) {
        if (const CKoutei* process = AsKoutei(object)) {
            const CKouteiAttr& attr = process->GetLines()->GetAttr();
            if (std::find(kDosLineStyles.begin(), kDosLineStyles.end(), attr.m_style) ==
                kDosLineStyles.end()) {
                found.insert(DosExportLoss::LineStyles);
            }
            if (!ColorKept(attr.m_color, true)) {
                found.insert(DosExportLoss::Colors);
            }
            if (attr.GetHoliday() != newHoliday) {
                found.insert(DosExportLoss::HolidayCounting);
            }
            for (int i = 0; i < process->GetYogoCount(); ++i) {
                if (const CYogo* term = process->GetYogo(i);
                    term != nullptr && !ColorKept(term->GetAttr().m_color, true)) {
                    found.insert(DosExportLoss::Colors);
                }
            }
        } else if (const CEvent* event = AsEvent(const_cast<CDataHeader*>(object))) {
            if (!ColorKept(event->GetColor(), false)) {
                found.insert(DosExportLoss::Colors);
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
            found.insert(DosExportLoss::ShapeKinds);
        } else if (shape->GetKind() != kZukeiGroup && !ColorKept(shape->GetColor(), false)) {
            found.insert(DosExportLoss::Colors);
        }
    }
    return {found.begin(), found.end()};
}

std::string DosExportLossQuestion(const std::vector<DosExportLoss>& losses) {
    std::string text = "DOS形式では次の内容は保存されません。\n";
    for (const DosExportLoss loss : losses) {
        for (const LossText& entry : kLossTexts) {
            if (entry.loss == loss) {
                text += "・" + std::string(entry.text) + "\n";
            }
        }
    }
    text += "保存を続けますか？";
    return Exchange::J(text);
}

} // namespace tembra
