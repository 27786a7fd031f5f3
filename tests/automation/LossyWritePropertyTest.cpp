// Random charts written in every form that cannot hold all of them: what the question before the
// write names (CLossyWrite::Find) is what the write does. Each chart (chains of calendar-day and
// working-day processes with spare days and resources, relation lines, events, fills, progress
// points and item cells on any day, shapes and texts, resource names and resource charts, the
// chart's own closures and worked days, some node shapes, line widths and event forms of their
// own) is written by the program's own saves to a file in each older
// version and as a DOS pair and opened again as the program opens it; the same chart switched to
// elapsed days (its first elapsed day on the period's start or on a later day; an edit there or
// not) is written in the current version too, and both the chart of the sitting and the one
// opened again are taken back to calendar days as the user takes them, with what the dialogs
// propose: the way it came in the sitting, what the file holds of it after the open. For every
// form:
//  - the question's list is the comparison of the chart with what the real file gives back (and,
//    where the chart keeps dates for its way back, of the two ways back): nothing listed is
//    untrue;
//  - the question itself is checked against an oracle of its own, which knows nothing of the
//    program's comparison: the chart and what the file gives back are compared object by object,
//    each object by every field its record stores, and day by day for the calendar. Each kind of
//    which an object differs is named and no other; the question names at least as many objects
//    of a kind as differ (a question naming only the first changed process, or none of a kind,
//    fails) and no more than the kind holds; it names exactly the days that differ;
//  - a write the form refuses is refused by the check before it too.
// A few hundred seeds run in the suite; TEMBRA_PROPERTY_SEEDS runs more by hand.
#include "AutomationFixture.h"

#include "chart/Chart.h"
#include "document/ChartComparison.h"
#include "document/ChartEvents.h"
#include "document/ChartShapes.h"
#include "document/ChartTerms.h"
#include "document/ConversionAnswers.h"
#include "document/DayCountingChange.h"
#include "document/KoumokuCells.h"
#include "document/LossyWrite.h"
#include "document/WayBackProposals.h"
#include "document/files/ForeignStreams.h"
#include "document/parts/ChartHatches.h"
#include "document/parts/ChartProgressLines.h"
#include "exchange/ExchangeStreams.h"
#include "model/Calendar.h"
#include "model/KtkmHatch.h"
#include "model/RecordCast.h"
#include "model/Shigen.h"
#include "model/Shincyoku.h"
#include "platform/RegKey.h"
#include "platform/Sjis.h"
#include "shapes/ZukeiBox.h"
#include "shapes/ZukeiLine.h"
#include "shapes/ZukeiString.h"
#include "support/ArchiveBytes.h"
#include "support/PropertySeeds.h"
#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace tembra::test {
namespace {

namespace fs = std::filesystem;

// ---- The oracle: the chart's stored parts, kind by kind ---------------------------------------

// Every part of a chart a file holds, by the order of the question it would be named in: each
// object's record (every field it stores) in the current version, processes and relation lines
// together in the chart's order (a relation line that comes back a process is one object that
// differs); and its calendar.
struct Parts {
    std::map<DifferenceOrder, std::vector<Bytes>> records;
    const CCalendar* calendar = nullptr;
};

// How many days are off in one calendar and not in the other.
std::size_t DaysOffDiffering(const CCalendar& a, const CCalendar& b) {
    std::size_t days = 0;
    for (CTime day = GetMinDate(); day <= GetMaxDate(); day += kOneDay) {
        if ((a.IsHoliday(day) != FALSE) != (b.IsHoliday(day) != FALSE)) {
            ++days;
        }
    }
    return days;
}

// spareAsLeft: a process's spare days as the chart has them go with its record (a store counts
// them anew, no more than the span; they are put back after it).
Parts PartsOf(CTembraDoc& doc, bool spareAsLeft = false) {
    const int version = doc.GetState().GetVersion();
    doc.GetState().SetVersion(kCurrentFileVersion);
    doc.GetState().UnselectAll(FALSE);
    Parts all;
    all.calendar = &doc.GetState().GetWorkCalendar();
    auto& parts = all.records;
    for (POSITION pos = doc.GetState().GetHeadObjPosition(); pos != nullptr;) {
        CDataHeader* object = doc.GetState().GetNextObj(pos);
        if (CKoutei* process = AsKoutei(object)) {
            const CTimeSpan spare = process->GetSpareDays();
            Bytes record = Store(*process, doc);
            process->SetSpareDays(spare);
            if (spareAsLeft) {
                const std::int64_t seconds = spare.GetTotalSeconds();
                for (int shift = 0; shift < 64; shift += 8) {
                    record.push_back(static_cast<BYTE>(seconds >> shift));
                }
            }
            parts[DifferenceOrder::Processes].push_back(std::move(record));
        } else {
            parts[DifferenceOrder::Events].push_back(Store(*object, doc));
        }
    }
    const auto list = [&](DifferenceOrder order, auto& objects) {
        for (POSITION pos = objects.GetHeadPosition(); pos != nullptr;) {
            parts[order].push_back(Store(*objects.GetNext(pos), doc));
        }
    };
    list(DifferenceOrder::ProgressLines, doc.GetState().GetShincyokuList());
    list(DifferenceOrder::Fills, *doc.GetState().GetHatchList());
    list(DifferenceOrder::Shapes, doc.GetState().GetZukeiList());
    list(DifferenceOrder::Charts, doc.GetState().GetChartList());
    parts[DifferenceOrder::Items].push_back(Store(*doc.GetState().GetKoumoku(), doc));
    for (const auto& name : doc.GetState().GetShigenNames()) {
        parts[DifferenceOrder::Resources].push_back(Store(*name, doc));
    }
    parts[DifferenceOrder::Embedded].push_back(Bytes(doc.GetState().GetCntrItems().GetCount()));
    for (const auto& layer : doc.GetState().GetLayers()) {
        parts[DifferenceOrder::Layers].push_back(Store(*layer, doc));
    }
    parts[DifferenceOrder::Layers].push_back(
        Bytes{static_cast<BYTE>(doc.GetState().GetCurrentLayer())});
    parts[DifferenceOrder::Settings].push_back(Store(doc.GetState().GetSyokiSet(), doc));
    parts[DifferenceOrder::Settings].push_back(
        Bytes{static_cast<BYTE>(doc.GetState().GetSheetRowCount()),
              static_cast<BYTE>(doc.GetState().GetSheetRowCount() >> 8)});
    parts[DifferenceOrder::Header].push_back(Store(doc.GetState().GetPrHeader(), doc));
    doc.GetState().SetVersion(version);
    return all;
}

// How many objects of a kind differ: those whose records differ place by place when both charts
// hold as many, else at least those of either chart that the other holds no copy of (each is
// gone, new or changed).
std::size_t ObjectsDiffering(const std::vector<Bytes>& a, const std::vector<Bytes>& b) {
    if (a.size() == b.size()) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            count += a[i] != b[i] ? 1 : 0;
        }
        return count;
    }
    const auto without = [](const std::vector<Bytes>& from, const std::vector<Bytes>& other) {
        std::multiset<Bytes> left(other.begin(), other.end());
        std::size_t count = 0;
        for (const Bytes& record : from) {
            if (const auto it = left.find(record); it != left.end()) {
                left.erase(it);
            } else {
                ++count;
            }
        }
        return count;
    };
    return std::max(without(a, b), without(b, a));
}

// The kinds whose objects the question names one by one (not settings, whose one record the
// question names setting by setting).
bool CountsObjects(DifferenceOrder order) {
    switch (order) {
    case DifferenceOrder::Processes:
    case DifferenceOrder::Events:
    case DifferenceOrder::ProgressLines:
    case DifferenceOrder::Fills:
    case DifferenceOrder::Shapes:
    case DifferenceOrder::Resources:
    case DifferenceOrder::Charts:
        return true;
    default:
        return false;
    }
}

// The kind of the oracle a group of the question belongs to: the period is the settings'
// record, the print settings are the header's, a relation line is a process's record.
DifferenceOrder KindOf(DifferenceOrder order) {
    switch (order) {
    case DifferenceOrder::Period:
        return DifferenceOrder::Settings;
    case DifferenceOrder::Print:
        return DifferenceOrder::Header;
    case DifferenceOrder::RelationLines:
        return DifferenceOrder::Processes;
    default:
        return order;
    }
}

// The question against the oracle: every kind that differs is named and no other; of a kind
// whose objects are named one by one, at least as many objects are named as differ and no group
// names more than both charts hold; the calendar's groups name exactly the days that differ. Of
// two ways back, what 延日→暦日変換 proposed differs or not (proposalsDiffer).
::testing::AssertionResult NamesWhatDiffers(const ChartDifferences& found, const Parts& a,
                                            const Parts& b, bool proposalsDiffer = false) {
    std::map<DifferenceOrder, std::size_t> differing;
    if (proposalsDiffer) {
        differing[DifferenceOrder::WayBack] = 1;
    }
    if (const std::size_t days = DaysOffDiffering(*a.calendar, *b.calendar); days > 0) {
        differing[DifferenceOrder::Calendar] = days;
    }
    std::map<DifferenceOrder, std::size_t> held;
    const std::vector<Bytes> none;
    for (const auto* side : {&a, &b}) {
        for (const auto& [order, records] : side->records) {
            const auto ita = a.records.find(order);
            const auto itb = b.records.find(order);
            const std::vector<Bytes>& ra = ita != a.records.end() ? ita->second : none;
            const std::vector<Bytes>& rb = itb != b.records.end() ? itb->second : none;
            held[order] = ra.size() + rb.size();
            if (const std::size_t count = ObjectsDiffering(ra, rb); count > 0) {
                differing[order] = count;
            }
        }
    }
    std::map<DifferenceOrder, std::size_t> named;
    std::map<DifferenceOrder, std::size_t> largestGroup;
    for (const DifferenceGroup& group : found.Groups()) {
        const DifferenceOrder kind = KindOf(group.order);
        named[kind] += group.objects.size();
        largestGroup[kind] = std::max(largestGroup[kind], group.objects.size());
    }
    std::string wrong;
    for (const auto& [kind, count] : differing) {
        const std::size_t said = named.count(kind) != 0 ? named.at(kind) : 0;
        if (said == 0 || (CountsObjects(kind) && said < count) ||
            (kind == DifferenceOrder::Calendar && said != count)) {
            wrong += " kind " + std::to_string(static_cast<int>(kind)) + ": " +
                     std::to_string(count) + " differ, " + std::to_string(said) + " named;";
        }
    }
    for (const auto& [kind, count] : named) {
        if (differing.count(kind) == 0) {
            wrong += " kind " + std::to_string(static_cast<int>(kind)) + ": none differs, " +
                     std::to_string(count) + " named;";
        } else if (CountsObjects(kind) && largestGroup[kind] > held[kind]) {
            wrong += " kind " + std::to_string(static_cast<int>(kind)) + ": a group names " +
                     std::to_string(largestGroup[kind]) + " of " + std::to_string(held[kind]) + ";";
        }
    }
    if (wrong.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << wrong << "\n" << Sjis::ToUtf8(found.Lines());
}

// ---- Random charts
// -------------------------------------------------------------------------------

class LossyWritePropertyTest : public AutomationFixture {
protected:
    LossyWritePropertyTest() : streams(SetForeignStreams(&ExchangeStreams())) {
        fs::copy_file(fs::path(DataDir()) / AppRegKeyDefaultPath().filename(),
                      AppRegKeyDefaultPath(), fs::copy_options::overwrite_existing);
    }
    ~LossyWritePropertyTest() override { SetForeignStreams(streams); }

    CTime DayIn(const CTime& first, int days) {
        return first + CTimeSpan(Between(random, 0, days), 0, 0, 0);
    }

    void AddProcess(CTembraDoc& doc, const CTime& start, const CTime& end, int row, int endRow,
                    bool workingDays, bool relation) {
        CChartPos pos;
        pos.SetStartDate(start);
        pos.SetEndDate(end);
        pos.SetStartRow(static_cast<WORD>(row));
        pos.SetEndRow(static_cast<WORD>(endRow));
        std::unique_ptr<CKoutei> process = doc.GetState().CreateKoutei(&pos, AssignNumber::Yes);
        CKouteiAttr& attr = process->GetLines()->GetAttr();
        attr.m_holiday = workingDays ? 1 : 0;
        if (Chance(random, 10)) {
            attr.m_width = static_cast<short>(Between(random, 0, 2));
        }
        if (Chance(random, 10)) {
            process->GetEndLand()->SetShape(Chance(random, 50) ? 265 : 521);
        }
        process->SetRelationLine(relation ? 1 : 0);
        if (Chance(random, 30)) {
            process->SetSpareDays(CTimeSpan(Between(random, 1, 3), 0, 0, 0));
        }
        const auto resources = static_cast<int>(doc.GetState().GetShigenNames().size());
        if (resources > 0 && Chance(random, 30)) {
            process->GetShigen()->AddShigenData(
                std::make_unique<CShigenData>(static_cast<WORD>(Between(random, 1, resources)),
                                              static_cast<WORD>(Between(random, 1, 9))));
        }
        if (Chance(random, 80)) {
            std::unique_ptr<CYogo> term = doc.GetTerms().CreateYogo();
            term->SetText("p" + std::to_string(++made));
            process->AddYogo(term, TRUE);
        }
        doc.GetState().AddObj(process.release(), FALSE);
    }

    // Lines, boxes and texts, framed or not, anywhere in the period.
    void AddShapes(CTembraDoc& doc, const CTime& first, int length) {
        for (int i = Between(random, 0, 4); i > 0; --i) {
            const CTime start = DayIn(first, length);
            const CTime end = start + CTimeSpan(Between(random, 0, 20), 0, 0, 0);
            const double row = Between(random, 0, 14);
            const double endRow = row + Between(random, 0, 3);
            std::unique_ptr<CZukei2> shape;
            switch (Between(random, 0, 3)) {
            case 0:
                shape = std::make_unique<CZukeiLine>();
                break;
            case 1:
                shape = std::make_unique<CZukeiBox>();
                break;
            default: {
                auto text = std::make_unique<CZukeiString>();
                if (Chance(random, 50)) {
                    text->SetKind(kZukeiFramedString);
                    text->SetFrameKind(kZukeiBox);
                }
                text->SetText("z" + std::to_string(++made));
                shape = std::move(text);
            }
            }
            shape->SetAnchors(start, row, end, endRow);
            if (Chance(random, 20)) {
                shape->SetWidth(static_cast<short>(Between(random, 0, 3)));
            }
            doc.GetShapes().AddZukei(shape.release(), FALSE);
        }
    }

    // A calendar-day chart of a period starting on any day from 2011 to 2034.
    std::unique_ptr<CTembraDoc> MakeChart() {
        auto doc = NewChart();
        doc->GetState().GetOperation().SetHolidayAuto(1);
        CCalendar& calendar = doc->GetState().GetWorkCalendar();
        calendar.MakeHolidays(nullptr, TRUE, TRUE);
        calendar.TakeRules();
        const CTime first = DayIn(CTime(2011, 1, 1), 365 * 23);
        const int length = Between(random, 90, 300);
        CSyokiSet& settings = doc->GetState().GetSyokiSet();
        settings.SetMaeYohaku(CTimeSpan());
        settings.SetAtoYohaku(CTimeSpan());
        settings.SetStartDate(first);
        settings.SetEndDate(first + CTimeSpan(length, 0, 0, 0));
        for (int i = Between(random, 0, 6); i > 0; --i) {
            calendar.ToggleDayFlag(DayIn(first, length).GetTime(), CCalendar::kUserToggle);
        }
        // Resources the processes draw on.
        for (int i = 1, count = Between(random, 0, 3); i <= count; ++i) {
            doc->GetState().GetShigenNames().push_back(std::make_unique<CShigenName>(
                static_cast<WORD>(i), static_cast<WORD>(Between(random, 0, 20)),
                "r" + std::to_string(++made)));
        }
        // Chains on rows of their own, joined node to node, from any day.
        for (int chain = 0; chain < 3; ++chain) {
            const int row = 3 * chain;
            CTime at = DayIn(first, length / 2);
            for (int k = Between(random, 2, 5); k > 0; --k) {
                const CTime end = at + CTimeSpan(Between(random, 1, 12), 0, 0, 0);
                AddProcess(*doc, at, end, row, row, Chance(random, 55), false);
                if (Chance(random, 12)) {
                    AddProcess(*doc, end, end + CTimeSpan(Between(random, 0, 3), 0, 0, 0), row,
                               row + 1, false, true);
                }
                at = Chance(random, 80) ? end : end + CTimeSpan(Between(random, 1, 4), 0, 0, 0);
            }
        }
        for (int i = Between(random, 0, 5); i > 0; --i) {
            std::unique_ptr<CEvent> event = doc->GetEvents().CreateEvent();
            event->SetStartDate(DayIn(first, length));
            event->SetStartRow(static_cast<WORD>(Between(random, 0, 14)));
            if (Chance(random, 70)) {
                event->SetText("e" + std::to_string(++made));
            }
            if (Chance(random, 10)) {
                event->GetAttr().m_form = 2;
            }
            doc->GetState().AddObj(event.release(), FALSE);
        }
        for (int i = Between(random, 0, 3); i > 0; --i) {
            const CTime start = DayIn(first, length);
            doc->GetState().GetHatchList()->AddTail(
                doc->GetHatches()
                    .CreateHatch(CKtkmHatch::kDateBand, 1, 0, start,
                                 start + CTimeSpan(Between(random, 1, 10), 0, 0, 0), 0, 0, 0, 0)
                    .release());
        }
        for (int i = Between(random, 0, 2); i > 0; --i) {
            std::unique_ptr<CShincyoku> line =
                doc->GetProgressLines().CreateShincyoku(DayIn(first, length));
            for (int row = 0; row < 10; ++row) {
                if (Chance(random, 40)) {
                    line->SetPointDate(row, DayIn(first, length));
                }
            }
            doc->GetProgressLines().AddShincyoku(line.release(), Redraw::No);
        }
        AddShapes(*doc, first, length);
        // Resource charts, some with what only the later versions hold.
        for (int i = Between(random, 0, 2); i > 0; --i) {
            auto chart = std::make_unique<CChart>();
            const auto top = static_cast<short>(Between(random, 0, 10));
            chart->SetTopRow(top);
            chart->SetBottomRow(static_cast<short>(top + Between(random, 1, 4)));
            if (Chance(random, 50)) {
                chart->SetPurpose(static_cast<WORD>(Between(random, 0, 1)));
                chart->SetMaxValue(static_cast<DWORD>(Between(random, 0, 50)));
            }
            if (Chance(random, 30)) {
                chart->SetOptions(static_cast<DWORD>(Between(random, 0, 3)));
            }
            doc->GetState().GetChartList().AddTail(chart.release());
        }
        // Two item columns: the DOS form holds the first.
        doc->GetState().GetKoumoku()->SetLevelCount(2);
        for (int i = Between(random, 0, 4); i > 0; --i) {
            doc->GetKoumokuCells()
                .CreateKoumokuData(Between(random, 0, 14), Chance(random, 80) ? 0 : 1)
                ->SetText("k" + std::to_string(++made));
        }
        return doc;
    }

    // ---- The real writes
    // -------------------------------------------------------------------------

    struct Form {
        const char* name;
        const char* file;
        int version;
    };
    // The program's own save to the file in the form, the file opened again as the program
    // opens it; null when the save was refused.
    std::unique_ptr<CTembraDoc> WriteAndOpen(CTembraDoc& doc, const Form& form) {
        const fs::path path = files.Path() / form.file;
        doc.GetState().SetSaveVersion(form.version);
        const BOOL saved = doc.OnSaveDocument(path.string());
        doc.GetState().SetSaveVersion(kCurrentFileVersion);
        // The chart in memory stays the chart it was.
        doc.GetState().SetVersion(kCurrentFileVersion);
        if (!saved) {
            return nullptr;
        }
        auto opened = std::make_unique<CTembraDoc>();
        EXPECT_TRUE(opened->OnOpenDocument(path.string())) << form.name;
        return opened;
    }

    // Checks the forms on the chart: each form's own losses against the file the program's save
    // writes; when the chart keeps dates for its way back, those against the two ways back, and
    // the whole question of one form (the seed chooses which) as the sum of its two parts.
    void CheckForms(CTembraDoc& doc, bool keeps, std::uint32_t seed) {
        static constexpr Form kForms[] = {
            {"V4.0", "v40.tbr", 40000},
            {"V4.1", "v41.tbr", 41001},
            {"V5.0", "v50.tbr", 50000},
            {"DOS", "dos.phd", kCurrentFileVersion},
        };
        std::optional<ChartDifferences> wayBack = ChartDifferences();
        if (keeps) {
            wayBack = CLossyWrite(doc).FindOnWayBack();
            ASSERT_TRUE(wayBack);
            const Form& whole = kForms[seed % std::size(kForms)];
            const std::optional<ChartDifferences> asked = CLossyWrite(doc).Find(
                CSaveTarget{(files.Path() / whole.file).string(), whole.version});
            std::optional<ChartDifferences> parts = CLossyWrite(doc).FindInForm(
                CSaveTarget{(files.Path() / whole.file).string(), whole.version});
            ASSERT_EQ(asked.has_value(), parts.has_value());
            if (parts) {
                // The way back from the file the form leaves, as its version holds the chart.
                const std::optional<ChartDifferences> wayBackOfForm =
                    CLossyWrite(doc).FindOnWayBack(whole.version);
                ASSERT_TRUE(wayBackOfForm);
                parts->Append(*wayBackOfForm);
                EXPECT_EQ(*asked, *parts) << whole.name;
            }
        }
        for (const Form& form : kForms) {
            SCOPED_TRACE(form.name);
            const CSaveTarget target{(files.Path() / form.file).string(), form.version};
            const std::optional<ChartDifferences> found = CLossyWrite(doc).FindInForm(target);
            // As the chart is written: the check's write has fitted its calendar's window.
            const Parts before = PartsOf(doc);
            std::unique_ptr<CTembraDoc> opened = WriteAndOpen(doc, form);
            ASSERT_EQ(found.has_value(), opened != nullptr) << "refused by the check and the write";
            if (!opened) {
                continue;
            }
            const ChartDifferences expected = CompareCharts(doc, *opened);
            EXPECT_TRUE(NamesWhatDiffers(*found, before, PartsOf(*opened)));
            asked[form.name] += found->Empty() ? 0 : 1;
            EXPECT_EQ(*found, expected) << "asked:\n"
                                        << Sjis::ToUtf8(found->Lines()) << "written:\n"
                                        << Sjis::ToUtf8(expected.Lines());
            ++checked[form.name];
            opened->OnCloseDocument();
        }
        if (!keeps) {
            return;
        }
        // The elapsed-day save: written and opened again, then both ways back.
        SCOPED_TRACE("elapsed days");
        const Form current{"elapsed days", "now.tbr", kCurrentFileVersion};
        std::unique_ptr<CTembraDoc> opened = WriteAndOpen(doc, current);
        ASSERT_NE(opened, nullptr);
        DayConversionValues typed;
        typed.year = anchor.GetYear();
        typed.month = anchor.GetMonth();
        typed.day = anchor.GetDay();
        const DayConversionValues sittingProposal =
            InitialDayConversion(doc.GetState().GetSyokiSet(), doc.GetDayCounting().KeptWayBack());
        EXPECT_EQ(sittingProposal, typed);
        const DayConversionValues fileProposal = InitialDayConversion(
            opened->GetState().GetSyokiSet(), opened->GetDayCounting().KeptWayBack());
        // What the user finds: the proposals, then the charts each leaves, their spare days as
        // each way back gives them.
        ChartDifferences expected;
        CompareWayBackProposals(doc, *opened, expected);
        ASSERT_TRUE(SyokiSetCalendarReturn().ReturnAsProposed(doc));
        ASSERT_TRUE(SyokiSetCalendarReturn().ReturnAsProposed(*opened));
        const Parts sitting = PartsOf(doc, true);
        const Parts file = PartsOf(*opened, true);
        expected.Append(CompareCharts(doc, *opened, Sjis::FromUtf8("暦日に戻したときの"),
                                      SpareDaysRead::AsLeft));
        asked[current.name] += wayBack->Empty() ? 0 : 1;
        EXPECT_EQ(*wayBack, expected) << "asked:\n"
                                      << Sjis::ToUtf8(wayBack->Lines()) << "found:\n"
                                      << Sjis::ToUtf8(expected.Lines());
        EXPECT_TRUE(NamesWhatDiffers(*wayBack, sitting, file, sittingProposal != fileProposal));
        ++checked[current.name];
        opened->OnCloseDocument();
    }

    IForeignStreams* streams;
    std::mt19937 random;
    // The calendar date the chart went to elapsed days with, as its first elapsed day.
    CTime anchor;
    int made = 0;
    // Charts written in each form, and how many of them were asked about.
    std::map<std::string, int> checked;
    std::map<std::string, int> asked;
};

TEST_F(LossyWritePropertyTest, TheQuestionNamesWhatTheWriteDoesInEveryForm) {
    const SeedRange seeds = PropertySeeds(200);
    for (std::uint32_t seed = seeds.first; seed < seeds.first + seeds.count; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        std::unique_ptr<CTembraDoc> chart = MakeChart();
        CheckForms(*chart, false, seed);
        if (HasFatalFailure()) {
            return;
        }
        // The same chart in elapsed days, from its first day or any day of its first half, and
        // edited there or not.
        const CTime first = chart->GetState().GetSyokiSet().GetStartDate();
        const int half =
            static_cast<int>((chart->GetState().GetSyokiSet().GetEndDate() - first).GetDays()) / 2;
        anchor = Chance(random, 50) ? first : DayIn(first + kOneDay, half);
        AnswerConversion(ui.Get(), anchor);
        chart->GetDayCounting().OnChangeNobeReki();
        ASSERT_GT(chart->GetState().GetSyokiSet().GetNobeMode(), 0);
        if (Chance(random, 30)) {
            for (POSITION pos = chart->GetState().GetHeadObjPosition(); pos != nullptr;) {
                if (CKoutei* process = AsKoutei(chart->GetState().GetNextObj(pos))) {
                    process->SetEndDate(process->GetEndTime() + kOneDay);
                    break;
                }
            }
        }
        CheckForms(*chart, true, seed);
        if (HasFatalFailure()) {
            return;
        }
        chart->SetModifiedFlag(FALSE);
        chart->OnCloseDocument();
    }
    for (const auto& [form, count] : checked) {
        RecordProperty(form, count);
        RecordProperty(form + " asked", asked[form]);
    }
}

} // namespace
} // namespace tembra::test
