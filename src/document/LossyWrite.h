// A write of a chart in a form that cannot hold all of it, and the question before it: a save in
// an older file version, the DOS export, and any save of a chart counting elapsed days that keeps
// for its way back to calendar days what no file holds (the calendar it left, the dates of its
// objects, DayCountingReturn.h).
//
// What the user is asked is read off the write itself: the chart is written in the form in
// memory, by the writer the save then runs, and read back as an open reads it; the two are
// compared object by object (ChartComparison.h). A chart that keeps dates for its way back is
// also taken back to calendar days as the user would take it (CalendarReturn.h), once as the
// write's copy with what it keeps and once as its file gives it back, each by the way back the
// dialog then proposes, and the two are compared: the proposals themselves, with why the file
// could not hold the one the chart came with (WayBackProposals.h), and the charts they leave, the
// spare days as each way back gives them. The question
// lists exactly the differences: by kind, the first few objects by name and date, and how many;
// the calendar's own days and the proposal that cause them first. A write that loses nothing asks
// nothing.
//
// A save in the chart's own older form that nobody chose for this save (Ctrl+S, the save of a
// close) does not drop the new work on the habitual answer: where that form cannot hold the chart,
// the question offers the current form first (nothing lost, the default), then the older form
// with what goes, and cancel. A save that wrote everything leaves the chart unmarked; one that
// left something out of an older form leaves it marked changed.
//
// The forms stay as they are specified: nothing is added to any file.
#pragma once

#include "document/comparison/ChartDifferences.h"
#include "document/files/SaveTarget.h"
#include "platform/Types.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tembra {

class CTembraDoc;

// The question before a save of a chart counting elapsed days in the chart's own form.
constexpr unsigned kElapsedSaveQuestionId = 5972;
// The question before a save in an older file version.
constexpr unsigned kVersionSaveQuestionId = 5973;
// The question before a save in the chart's own older form that cannot hold the chart: the
// current form (Yes), the older form (No) or nothing (Cancel).
constexpr unsigned kFormChoiceQuestionId = 5974;

class CLossyWrite {
public:
    explicit CLossyWrite(CTembraDoc& doc) : m_doc(doc) {}

    // Whether a write to the target can lose anything: an older version, the DOS form, or a chart
    // counting elapsed days that keeps what it needs for its way back.
    bool MayLose(const CSaveTarget& target) const;
    // The differences the write would bring (none when it cannot lose anything); nothing when
    // the form refused the chart (its message shown), as the write itself would.
    std::optional<ChartDifferences> Find(const CSaveTarget& target);
    // Its two parts: what the form itself loses (the chart against what the form gives back),
    // and what the chart keeps for its way back and no file holds (the two ways back compared,
    // each from the chart as the file of the version holds it).
    std::optional<ChartDifferences> FindInForm(const CSaveTarget& target);
    std::optional<ChartDifferences> FindOnWayBack(int version = kCurrentFileVersion);
    // Before the write: asks (Yes/No, No the default) when anything differs. True to write; a No
    // or a refusal of the form leaves the chart as it is and nothing is to be written.
    bool Confirm(const CSaveTarget& target);

    // What a save writes once asked: the file version, and whether the write leaves out of an
    // older version what the chart holds (the chart stays marked changed after it).
    struct Decision {
        int version = kCurrentFileVersion;
        bool leavesOut = false;
    };
    // Before the write, as Confirm asks; with ownForm (the target's version is the chart's own
    // form, which no dialog chose for this save) an older version that cannot hold the chart is
    // the three-way question instead: Yes (the default) the current form, asked about as its own
    // write is; No the older form; Cancel nothing. Nothing: nothing is to be written.
    std::optional<Decision> Decide(const CSaveTarget& target, bool ownForm);
    // The three-way question for the differences an older version would leave out (CP932).
    static std::string FormChoice(const CSaveTarget& target, const ChartDifferences& found);
    // The question for the differences a write to the target brings (CP932): message 5972 for
    // the chart's own form, 5973 naming an older version, the DOS export's own.
    static std::string Question(const CSaveTarget& target, const ChartDifferences& found);
    // The string id of that question (0 for the DOS export's).
    static unsigned QuestionId(const CSaveTarget& target);

private:
    // The chart's bytes in its own form read back, with or without what it keeps for its way
    // back (for the objects the bytes hold).
    std::unique_ptr<CTembraDoc> ReadBack(const std::vector<BYTE>& bytes, bool withReturnState);

    CTembraDoc& m_doc;
};

} // namespace tembra
