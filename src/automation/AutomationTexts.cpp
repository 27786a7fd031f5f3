/*
 * Turns a chart's processes and events into the comma-separated texts clients read, counts the
 * records of one kind in an object list, splits a client's period value into its six bounded
 * parts, and finds the print header element that a client's item name reaches. The functions share
 * no state and can be called in any order; each reads only the objects it is handed.
 */
#include "automation/AutomationTexts.h"

#include "model/DataHeader.h"
#include "model/Event.h"
#include "model/Koutei.h"
#include "model/Yogo.h"
#include "print/PrNewText.h"

#include <array>
#include <cstdio>

namespace tembra {

namespace {

constexpr const char* kDateFormat = "%Y/%m/%d %H:%M:%S";

} // namespace

bool IsRecordOf(const CDataHeader& record, int type) {
    // Both words must match: a record of the right type with a sub-kind other than 1 is not
    // counted or walked.
    return record.GetType() == type && record.GetKind() == 1;
}

int CountRecords(const ObList<CDataHeader>& list, int type) {
    int count = 0;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        if (IsRecordOf(*list.GetNext(pos), type)) {
            ++count;
        }
    }
    return count;
}

std::string FormatKoutei(const CKoutei& koutei) {
    const CChartPos& pos = koutei.GetLines()->GetPos();
    // Rows are cast to short, so they print as signed 16-bit numbers.
    std::string text = pos.GetStartDate().Format(kDateFormat) + ',' +
                       std::to_string(static_cast<short>(pos.GetStartRow())) + ',' +
                       pos.GetEndDate().Format(kDateFormat) + ',' +
                       std::to_string(static_cast<short>(pos.GetEndRow())) + ',';
    std::string terms;
    for (int i = 0; i < koutei.GetYogoCount(); ++i) {
        if (const CYogo* yogo = koutei.GetYogo(i); yogo != nullptr) {
            // The line feed depends on the index, not on whether an earlier term was written, so a
            // null first term leaves the text starting with a line feed.
            if (i > 0) {
                terms += '\n';
            }
            terms += yogo->GetText();
        }
    }
    return text + terms;
}

std::string FormatEvent(const CEvent& event) {
    return event.GetStartDate().Format(kDateFormat) + ',' +
           std::to_string(static_cast<short>(event.GetStartRow())) + ',' + event.GetText();
}

// For example, "2024,4,1,2025,3,31" gives "2024", "4", "1", "2025", "3", "31". A part past its
// bound is cut ("20245" becomes "2024"). Missing parts come out empty, because once pos reaches
// the end each find yields the size: "2024,04" gives "2024", "04" and four empty texts.
bool SplitPeriod(std::string_view value, CPrHeader::PeriodTexts& texts) {
    if (value.size() > kPeriodValueCapacity) {
        return false;
    }
    std::size_t pos = 0;
    for (std::size_t i = 0; i < kPeriodPartBounds.size(); ++i) {
        const std::size_t stop = std::min(value.find(',', pos), value.size());
        texts[i] = std::string(value.substr(pos, std::min(stop - pos, kPeriodPartBounds[i])));
        pos = stop < value.size() ? stop + 1 : value.size();
    }
    return true;
}

// The first element in list order that matches wins. Names are compared byte for byte with the
// area's text. A text-kind element that is not a CPrNewText is skipped.
const CPrNewElement* FindHeaderItem(const CPrHeader& header, std::string_view name) {
    for (const auto& element : header.GetElementList()) {
        switch (element->GetKind()) {
        case kHeaderText:
        case kHeaderInput:
        case kHeaderInputFixed:
            if (const auto* area = dynamic_cast<const CPrNewText*>(element.get());
                area != nullptr && area->GetText() == name) {
                return element.get();
            }
            break;
        case kHeaderPeriod:
            if (name == kPeriodItem) {
                return element.get();
            }
            break;
        case kHeaderCreated:
            if (name == kCreatedItem) {
                return element.get();
            }
            break;
        default:
            break;
        }
    }
    return nullptr;
}

} // namespace tembra
