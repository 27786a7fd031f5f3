/*
 * Carries the print settings sheet's values between the document, the sheet and the application
 * defaults. CopyInPrintValues fills a VrPrintValues from a print header and settings record, or
 * from the defaults when either is missing. After the sheet is edited, ChangesDocument compares
 * what was offered with what was taken. ApplyPrintValues writes the values back to the header and
 * page margins, and StorePrintDefaults writes only the options to the defaults. Every write path
 * goes through ApplyPrintOptions, so the dotted-line factor is always clamped before it is stored.
 */
#include "print/VrPrintValues.h"

#include "model/SyokiSet.h"
#include "print/LayoutFileChange.h"
#include "print/PrHeader.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace tembra {

namespace {

// The factor of a text: the whole text (blanks around it allowed) must be a number.
std::optional<double> ParseRate(const std::string& text) {
    // Only spaces are trimmed, not tabs. from_chars must then consume every remaining byte, so "
    // 1.5 " parses to 1.5, while "1.5x" and an all-blank text give no value.
    std::string_view s(text);
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

WORD PackKeisen(int vertical, int horizontal) {
    // Only the low byte of each choice is kept; for example, vertical 2 and horizontal 1 pack to
    // 0x0201.
    return static_cast<WORD>(((vertical & 0xFF) << 8) | (horizontal & 0xFF));
}

CPoint MarginPair(int left, int top) {
    // The document keeps the top margin negated, so left 10 and top 20 become the pair (10, -20).
    return CPoint(left, -top);
}

void ShownMargins(const CPoint& pair, int& left, int& top) {
    // Absolute values are taken so a stored pair of either sign shows as positive;
    // ShownMargins(MarginPair(l, t)) gives back l and t for non-negative margins.
    left = std::abs(static_cast<int>(pair.x));
    top = std::abs(static_cast<int>(pair.y));
}

// Both bounds are inclusive, so "0.5" and "3.0" pass.
bool IsLineRateInRange(const std::string& text) {
    const std::optional<double> rate = ParseRate(text);
    return rate && *rate >= kLineRateMin && *rate <= kLineRateMax;
}

std::string ClampLineRate(const std::string& text) {
    const std::optional<double> rate = ParseRate(text);
    // "abc" and "0.2" both become "0.5", and "4" becomes "3.0". A text in range is returned
    // untouched, surrounding blanks included.
    if (!rate || *rate < kLineRateMin) {
        return "0.5";
    }
    if (*rate > kLineRateMax) {
        return "3.0";
    }
    return text;
}

CConfigPrint::PeriodTexts PeriodTextsOf(const CTime& from, const CTime& to) {
    // std::to_string adds no padding, so March is "3", not "03".
    return {std::to_string(from.GetYear()), std::to_string(from.GetMonth()),
            std::to_string(from.GetDay()),  std::to_string(to.GetYear()),
            std::to_string(to.GetMonth()),  std::to_string(to.GetDay())};
}

CConfigPrint::DateTexts DateTextsOf(const CTime& date) {
    return {std::to_string(date.GetYear()), std::to_string(date.GetMonth()),
            std::to_string(date.GetDay())};
}

std::string PaperText(int paperCode) {
    static constexpr std::array<const char*, 6> kPapers = {"A4", "B4", "A3", "A3縦", "A2", "A1"};
    // Any code outside 0 to 5, negative ones included, gives an empty text.
    if (paperCode < 0 || paperCode >= static_cast<int>(kPapers.size())) {
        return {};
    }
    return kPapers[static_cast<std::size_t>(paperCode)];
}

std::string ScaleText(WORD zoomPrinting) {
    return zoomPrinting != 0 ? "ON" : "OFF";
}

namespace {

void CopyInOptions(const CConfigPrint& print, VrPrintValues& v) {
    v.kikan = print.GetKikan();
    v.toDay = print.GetToDay();
    v.amikake = print.GetAmikake();
    v.amikakeColor = print.GetAmikakeColor();
    v.holidayLine = print.GetHolidayLine();
    v.keisenVertical = print.GetKeisenVertical();
    v.keisenHorizontal = print.GetKeisenHorizontal();
    v.color = print.GetColor();
    v.keisenDotFlag = print.GetKeisenDotFlag();
    v.keisenDotWidth = print.GetKeisenDotWidth();
    v.keisenDotItv = print.GetKeisenDotItv();
    v.keisenDotLen = print.GetKeisenDotLen();
    v.keisenDot2Width = print.GetKeisenDot2Width();
    v.voldLineEx = print.GetVoldLineEx();
    v.lineRate = print.GetLineRate();
    v.zoomPrinting = print.GetZoomPrinting();
    v.crossType = print.GetCrossType();
    v.arcRay = print.GetArcRay();
    v.satdayColor = print.GetSatdayColor();
    v.sundayColor = print.GetSundayColor();
    v.hatch = print.GetHatch();
}

} // namespace

VrPrintValues CopyInPrintValues(const CPrHeader* header, const CSyokiSet* settings,
                                const CConfigPrint& defaults,
                                const std::optional<LayoutPeriod>& view, const CTime& today) {
    VrPrintValues v;
    // With either pointer null, only the options come from the defaults; texts stay empty, margins
    // 0 and the page range 1 to 1 from the struct's initializers.
    if (header == nullptr || settings == nullptr) {
        CopyInOptions(defaults, v);
        return v;
    }
    CopyInOptions(*header, v);
    v.formatName = header->GetLayoutName();
    v.layoutNotice = ChartLayoutNotice(*header, *settings);
    v.elapsed = settings->IsElapsed();
    // An active view's layout dates take precedence over the settings' start and end dates.
    v.layoutPeriod = view ? PeriodTextsOf(view->start, view->end)
                          : PeriodTextsOf(settings->GetStartDate(), settings->GetEndDate());
    v.period = header->GetPeriodSetFlag() != 0 ? header->GetHeaderTexts() : v.layoutPeriod;
    v.date = header->GetDateSetFlag() != 0 ? header->GetHeaderTexts2() : DateTextsOf(today);
    // Stored negated, shown positive.
    ShownMargins(settings->GetPageSetting().GetMarginShift(), v.marginLeft, v.marginTop);
    return v;
}

bool ChangesDocument(const VrPrintValues& offered, const VrPrintValues& taken) {
    // The values as applying writes them: a factor out of bounds (as a profile may have left it
    // in the header) is brought within them, which changes the document.
    VrPrintValues written = taken;
    // Clamping here means a taken "4" against an offered "4" still counts as a change, because
    // applying writes "3.0".
    written.lineRate = ClampLineRate(taken.lineRate);
    // The offered page range is copied in so that a change to the page range alone is not an edit
    // of the document.
    written.fromPage = offered.fromPage;
    written.toPage = offered.toPage;
    return !(written == offered);
}

void ApplyPrintOptions(const VrPrintValues& v, CConfigPrint& print) {
    print.SetKikan(v.kikan);
    print.SetToDay(v.toDay);
    print.SetAmikake(v.amikake);
    print.SetAmikakeColor(v.amikakeColor);
    print.SetHolidayLine(v.holidayLine);
    // The two choices are stored as one packed word.
    print.SetKeisen(PackKeisen(v.keisenVertical, v.keisenHorizontal));
    print.SetColor(v.color);
    print.SetKeisenDotFlag(v.keisenDotFlag);
    print.SetKeisenDotWidth(v.keisenDotWidth);
    print.SetKeisenDotItv(v.keisenDotItv);
    print.SetKeisenDotLen(v.keisenDotLen);
    print.SetKeisenDot2Width(v.keisenDot2Width);
    print.SetVoldLineEx(v.voldLineEx);
    // A factor the page never checked (the page was not opened) is brought within bounds here.
    print.SetLineRate(ClampLineRate(v.lineRate));
    print.SetZoomPrinting(v.zoomPrinting);
    print.SetCrossType(v.crossType);
    print.SetArcRay(v.arcRay);
    print.SetSatdayColor(v.satdayColor);
    print.SetSundayColor(v.sundayColor);
    print.SetHatch(v.hatch);
}

void ApplyPrintValues(const VrPrintValues& v, CPrHeader& header, CSyokiSet& settings) {
    // The header is passed as a CConfigPrint, so it receives the same options as the defaults.
    ApplyPrintOptions(v, header);
    header.SetHeaderTexts(v.period);
    // Raising both flags makes the next copy-in take these texts from the header instead of the
    // view's dates or today.
    header.SetPeriodSetFlag(1);
    header.SetHeaderTexts2(v.date);
    header.SetDateSetFlag(1);
    // The page keeps the printer's offset; the margin shift becomes the pair itself.
    CPrintArea& page = settings.GetPageSetting();
    const CPoint pair = MarginPair(v.marginLeft, v.marginTop);
    const CPoint printer = page.GetPrinterOffset();
    // The printer offset is added to the pair: margins left 10 and top 20 with an offset of (3,
    // -4) pass (13, -24).
    page.AdjustMargins(pair.x + printer.x, pair.y + printer.y);
}

BOOL StorePrintDefaults(const VrPrintValues& values, CConfigPrint& defaults) {
    ApplyPrintOptions(values, defaults);
    // Write's result is the caller's only sign that the profile failed.
    return defaults.Write(0);
}

} // namespace tembra
