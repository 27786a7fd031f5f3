// The comparison of two charts outside their objects: the calendar's days off, the period and
// the initial settings with the display choices, the print header with its print settings, and
// the layers.
#include "document/TembraDoc.h"
#include "document/comparison/ComparisonTools.h"
#include "model/Calendar.h"
#include "model/Hensoku.h"
#include "model/LayerSet.h"
#include "model/SyokiSet.h"
#include "platform/Sjis.h"
#include "print/PrHeader.h"
#include "print/PrNewText.h"

#include <algorithm>
#include <array>

namespace tembra::comparison {

namespace {

// A setting of a record that is one of its kind (the settings, the print header): told by its
// name in the kind's group, with what it is and what it becomes when shown.
template <class T> struct Setting {
    // Each setting is compared by the text that value gives for the two records. When shown is
    // false, a difference adds only the setting's name, with an empty change, so long or raw texts
    // are not printed.
    const char* what;
    std::function<std::string(const T&)> value;
    bool shown = true;
};

// Every setting that differs goes into the group as one object; when none does and the records
// differ all the same, "その他".
template <class T>
void CompareSettingsOf(Comparison& c, DifferenceOrder order, const std::string& group, T& a, T& b,
                       const std::vector<Setting<T>>& settings, CObject* recordA, CObject* recordB,
                       bool named = false) {
    // Each setting that differs becomes its own entry in the group. Shown settings carry
    // "before→after"; the others carry an empty change.
    for (const Setting<T>& setting : settings) {
        const std::string va = setting.value(a);
        const std::string vb = setting.value(b);
        if (va == vb) {
            continue;
        }
        // named may already be true when the caller passes it in. CompareSettings passes
        // periodMoved, so a moved period alone counts as the named difference and suppresses
        // "その他".
        named = true;
        c.Add(order, group, {J(setting.what), setting.shown ? va + J("→") + vb : std::string()},
              nullptr);
    }
    // The fallback runs only when recordA is given. The caller must then pass recordB as well,
    // because it is dereferenced unchecked. The records are compared as their stored forms, so a
    // difference no setting names still yields one "その他" entry.
    if (!named && recordA != nullptr && c.was.Of(*recordA) != c.comes.Of(*recordB)) {
        c.Add(order, group, {J("その他"), {}}, nullptr);
    }
}

// Any non-zero value reads as one text and zero as the other. Flags stored as 1, 2 or -1 therefore
// all compare alike.
std::string OnOff(std::int64_t value) {
    return J(value != 0 ? "あり" : "なし");
}

// "3日", "1週" …: the step of a date-label or ruled-line unit.
std::string StepText(WORD unit, WORD step) {
    // The unit indexes this table of unit names. GetThinningStep turns the stored step into the
    // count shown, e.g. unit 0 with a count of 3 gives "3日". A unit past the table shows the raw
    // unit and step as numbers.
    static constexpr std::array<const char*, kUnitCount> kUnits{"日", "週",   "か月",
                                                                "年", "時間", "分"};
    const int value = GetThinningStep(unit, step);
    return unit < kUnits.size() ? Number(value) + J(kUnits[unit]) : Numbers({unit, step});
}

// The kinds of all kDateRowMax date rows are joined by "/", e.g. kinds 1, 0, 2 give "1/0/2". Its
// setting is not shown, so only its name is reported.
std::string DateRowsText(const CSyokiSet& s) {
    std::string text;
    for (int i = 0; i < kDateRowMax; ++i) {
        text += (i == 0 ? "" : "/") + Number(s.GetDateRowKind(i));
    }
    return text;
}

} // namespace

// ---- Calendar ----------------------------------------------------------------------------------

void CompareCalendars(Comparison& c, CTembraDoc& was, CTembraDoc& comes) {
    const CCalendar& a = was.GetState().GetWorkCalendar();
    const CCalendar& b = comes.GetState().GetWorkCalendar();
    // Alike day by day: no day off differs (the common case, in one pass over the tables).
    if (a.IsSameAs(&b) != FALSE) {
        return;
    }
    // Every day from GetMinDate to GetMaxDate is checked, and each day whose off state differs is
    // one entry. The group depends on whether the day was off in was. The note about working-day
    // counts is added only when there is no context.
    for (CTime day = GetMinDate(); day <= GetMaxDate(); day += kOneDay) {
        const bool offA = a.IsHoliday(day) != FALSE;
        if (offA == (b.IsHoliday(day) != FALSE)) {
            continue;
        }
        // Compared as they are (not after a way back), the processes keep their dates and count
        // other working days.
        c.Add(DifferenceOrder::Calendar,
              J(offA ? "カレンダーの休工日" : "カレンダーで稼働日にした休日"),
              {day.Format("%Y/%m/%d"), {}}, "日",
              c.context.empty() ? "これらの日にかかる工程の稼働日数が変わります" : nullptr);
    }
}

// ---- Settings ----------------------------------------------------------------------------------

void CompareSettings(Comparison& c, CTembraDoc& was, CTembraDoc& comes) {
    CSyokiSet& a = was.GetState().GetSyokiSet();
    CSyokiSet& b = comes.GetState().GetSyokiSet();
    // periodMoved is true when either end of the work period differs. Besides adding the period
    // entry, it is passed as named to CompareSettingsOf, so a period change is not reported again
    // as "その他".
    const bool periodMoved =
        a.GetWorkStartDate() != b.GetWorkStartDate() || a.GetWorkEndDate() != b.GetWorkEndDate();
    if (periodMoved) {
        // Named as the chart compared names them (a chart of one counting against one of the
        // other: each in its own).
        const DateNames namesB(b.IsElapsed(), b.GetNobeBaseDate());
        // When both charts count days the same way, c.dates.RangeChange names the change.
        // Otherwise was's range is named by c.dates and comes's range by namesB, built from
        // comes's own counting and base date.
        const std::string change =
            a.IsElapsed() == b.IsElapsed()
                ? c.dates.RangeChange(a.GetWorkStartDate(), a.GetWorkEndDate(),
                                      b.GetWorkStartDate(), b.GetWorkEndDate())
                : c.dates.Range(a.GetWorkStartDate(), a.GetWorkEndDate()) + J("→") +
                      namesB.Range(b.GetWorkStartDate(), b.GetWorkEndDate());
        c.Add(DifferenceOrder::Period, J("工期"), {{}, change}, nullptr);
    }
    const std::vector<Setting<CSyokiSet>> settings{
        {"日数の数え方", [](const CSyokiSet& s) { return J(s.IsElapsed() ? "延日" : "暦日"); }},
        {"延日の第１日",
         [](const CSyokiSet& s) {
             // The base date matters only to a chart counting elapsed days. For a calendar-day
             // chart the text is empty, so a differing stored base date is not named here.
             return s.IsElapsed() ? s.GetNobeBaseDate().Format("%Y/%m/%d") : std::string();
         }},
        {"表示期間の前後の余白",
         [](const CSyokiSet& s) {
             // Shown as the margin days before and after the displayed period, e.g. 7 and 14 give
             // "7日・14日".
             return Number(s.GetMaeYohaku().GetDays()) + J("日・") +
                    Number(s.GetAtoYohaku().GetDays()) + J("日");
         }},
        {"日付の間隔",
         [](const CSyokiSet& s) { return StepText(s.GetDateUnit(), s.GetOption2()); }},
        {"罫線の間隔",
         [](const CSyokiSet& s) { return StepText(s.GetKeisenUnit(), s.GetKeisenStep()); }},
        {"日付欄の行（和暦など）", DateRowsText, false},
        {"休日の表示", [](const CSyokiSet& s) { return Number(s.GetHolidayShade()); }},
        {"時間軸の変則期間",
         [](const CSyokiSet& s) { return Number(s.GetHensoku()->GetDataCount()) + J("件"); }},
        {"行数",
         [](const CSyokiSet& s) {
             // Rows are stored from zero and shown from one. First row 0 and last row 49 read as
             // "1～50行".
             return Number(s.GetFirstRow() + 1) + J("～") + Number(s.GetLastRow() + 1) + J("行");
         }},
        {"用紙",
         [](const CSyokiSet& s) {
             // The paper and its orientation are compared as raw numbers, and the values are not
             // shown.
             return Numbers({s.GetPageSetting().GetPaper(), s.GetPageSetting().GetMuki()});
         },
         false},
        {"項目欄の幅",
         [](const CSyokiSet& s) { return Number(s.GetPageSetting().GetLeftWidth()); }},
        {"文字の書体",
         [](const CSyokiSet& s) {
             const CConfigChart& chart = s.GetChart();
             // The seven fonts are joined into one text. A change in any of them is one "文字の書体"
             // entry without values.
             return FontText(chart.GetDateStyle().GetLogFont()) +
                    FontText(chart.GetKoumokuAttr().GetLogFont()) +
                    FontText(chart.GetYogoAttr().GetLogFont()) +
                    FontText(s.GetEvent().GetLogFont()) + FontText(s.GetZukei().GetLogFont()) +
                    FontText(s.GetShin().GetLogFont()) + FontText(s.GetPaperFont());
         },
         false},
        {"日付欄・項目欄の見出し",
         [](const CSyokiSet& s) {
             const CAreaNameSet& names = s.GetChart().GetAreaNameSet();
             return Quoted(names.GetHizukeName()) + Quoted(names.GetKoumokuName());
         }},
    };
    // Both records are passed, so a difference that no listed setting catches still gives "その他".
    CompareSettingsOf(c, DifferenceOrder::Settings, J("初期設定"), a, b, settings, &a, &b,
                      periodMoved);
    // The row count comes from the document state, not from the settings record. It is checked
    // after the fallback and can therefore appear beside "その他".
    if (was.GetState().GetSheetRowCount() != comes.GetState().GetSheetRowCount()) {
        c.Add(DifferenceOrder::Settings, J("初期設定"),
              {J("安全計画表の行数"), Number(was.GetState().GetSheetRowCount()) + J("→") +
                                          Number(comes.GetState().GetSheetRowCount())},
              nullptr);
    }
}

// ---- Print header ------------------------------------------------------------------------------

void ComparePrintHeaders(Comparison& c, CTembraDoc& was, CTembraDoc& comes) {
    CPrHeader& a = was.GetState().GetPrHeader();
    CPrHeader& b = comes.GetState().GetPrHeader();
    // named covers the header entries, the print-setting entries and the texts, so the final "その他"
    // appears only when none of them was added.
    bool named = false;
    const auto add = [&](DifferenceOrder order, const char* group, std::string name,
                         std::string change) {
        named = true;
        c.Add(order, J(group), {std::move(name), std::move(change)}, nullptr);
    };
    // The layout first: a title block replaced by another is the loss that explains the texts
    // after it, and the question names only the first few of a long list.
    if (a.GetLayoutName() != b.GetLayoutName() || a.GetLayoutKind() != b.GetLayoutKind()) {
        // The layout differs if its name or its kind differs. Only the names go into the change
        // text, so a change of kind alone shows the same name on both sides.
        add(DifferenceOrder::Header, "印刷ヘッダー", J("レイアウト"),
            TextChange(a.GetLayoutName(), b.GetLayoutName()));
    }
    if (a.GetTitleText() != b.GetTitleText()) {
        add(DifferenceOrder::Header, "印刷ヘッダー", J("工事名称"),
            TextChange(a.GetTitleText(), b.GetTitleText()));
    }
    // The texts of the header by their names; the title's element is told above.
    const CPrNewText* titleA = a.GetTitleElement();
    // Only text elements of was's header are visited. The title element and elements with an empty
    // label are skipped, and each remaining element is matched in comes's header by its label.
    for (const auto& element : a.GetElementList()) {
        const auto* text = dynamic_cast<const CPrNewText*>(element.get());
        if (text == nullptr || text == titleA || text->GetText().empty()) {
            continue;
        }
        const CPrNewText* other = b.FindElementByText(text->GetText());
        const std::string contents = other != nullptr ? other->GetContents() : std::string();
        // A text missing from comes that was empty in was loses nothing, so it is not reported.
        if (other == nullptr && text->GetContents().empty()) {
            continue;
        }
        // A missing text reports its contents becoming empty. A matched text is reported only when
        // its contents differ.
        if (other == nullptr || contents != text->GetContents()) {
            add(DifferenceOrder::Header, "印刷ヘッダー", Quoted(text->GetText()),
                TextChange(text->GetContents(), contents));
        }
    }
    const std::vector<Setting<CPrHeader>> print{
        {"期間の印刷", [](const CPrHeader& h) { return OnOff(h.GetKikan()); }},
        {"作成日の印刷", [](const CPrHeader& h) { return OnOff(h.GetToDay()); }},
        {"期間の指定",
         [](const CPrHeader& h) {
             // The flag and every header text are joined by "/", so a change in any part differs.
             // Only the name is shown.
             std::string text = OnOff(h.GetPeriodSetFlag());
             for (const std::string& part : h.GetHeaderTexts()) {
                 text += "/" + part;
             }
             return text;
         },
         false},
        {"作成日の指定",
         [](const CPrHeader& h) {
             std::string text = OnOff(h.GetDateSetFlag());
             for (const std::string& part : h.GetHeaderTexts2()) {
                 text += "/" + part;
             }
             return text;
         },
         false},
        {"休日の網掛け", [](const CPrHeader& h) { return Number(h.GetAmikake()); }},
        {"印刷する範囲", [](const CPrHeader& h) { return Number(h.GetSelect()); }, false},
        {"罫線",
         [](const CPrHeader& h) {
             return Numbers({h.GetKeisen(), h.GetKeisenDotFlag(), h.GetKeisenDotWidth(),
                             h.GetKeisenDotItv(), h.GetKeisenDotLen(), h.GetKeisenDot2Width(),
                             h.GetHolidayLine(), h.GetVoldLineEx()});
         },
         false},
        {"色",
         [](const CPrHeader& h) {
             // The colours are widened to std::int64_t so that they share one number list with the
             // hatch.
             return Numbers({static_cast<std::int64_t>(h.GetColor()),
                             static_cast<std::int64_t>(h.GetAmikakeColor()),
                             static_cast<std::int64_t>(h.GetSatdayColor()),
                             static_cast<std::int64_t>(h.GetSundayColor()), h.GetHatch()});
         },
         false},
    };
    // CompareSettingsOf gets no records here, so it never adds "その他" itself. Counting objects
    // before and after tells whether it added any print-setting entry, which also counts as named.
    const std::size_t before = c.differences.CountObjects();
    CompareSettingsOf(c, DifferenceOrder::Print, J("印刷設定"), a, b, print, nullptr, nullptr);
    named = named || c.differences.CountObjects() != before;
    // The whole stored header records are compared only when nothing was named. That puts "その他" in
    // the header group.
    if (!named && c.was.Of(a) != c.comes.Of(b)) {
        add(DifferenceOrder::Header, "印刷ヘッダー", J("その他"), {});
    }
}

// ---- Layers ------------------------------------------------------------------------------------

void CompareLayers(Comparison& c, CTembraDoc& was, CTembraDoc& comes) {
    // The current layer is stored from zero and shown from one.
    if (was.GetState().GetCurrentLayer() != comes.GetState().GetCurrentLayer()) {
        c.Add(DifferenceOrder::Layers, J("レイヤー"),
              {J("作図するレイヤー"), Number(was.GetState().GetCurrentLayer() + 1) + J("→") +
                                          Number(comes.GetState().GetCurrentLayer() + 1)},
              nullptr);
    }
    const auto& a = was.GetState().GetLayers();
    const auto& b = comes.GetState().GetLayers();
    // The walk runs to the longer list, and a layer missing on one side is null. For example, a
    // third layer only in comes compares "" with its quoted name and state, giving "レイヤー3" with a
    // name change from "".
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const CLayerSet* la = i < a.size() ? a[i].get() : nullptr;
        const CLayerSet* lb = i < b.size() ? b[i].get() : nullptr;
        const std::string name = J("レイヤー") + Number(static_cast<std::int64_t>(i) + 1);
        const auto text = [](const CLayerSet* layer) {
            return layer != nullptr ? Quoted(layer->GetName()) + Number(layer->GetState())
                                    : std::string();
        };
        // A layer is compared by its quoted name followed by its state number. Equal texts mean
        // nothing to report.
        if (text(la) == text(lb)) {
            continue;
        }
        // With both layers present and the same name, only the state differs, so the entry goes to
        // the display group without a change text. Otherwise it goes to the name group with the
        // names, a missing one read as empty.
        const bool sameName = la != nullptr && lb != nullptr && la->GetName() == lb->GetName();
        c.Add(DifferenceOrder::Layers, J(sameName ? "レイヤーの表示" : "レイヤーの名前"),
              {name, sameName ? std::string()
                              : TextChange(la != nullptr ? la->GetName() : "",
                                           lb != nullptr ? lb->GetName() : "")},
              "件");
    }
}

} // namespace tembra::comparison
