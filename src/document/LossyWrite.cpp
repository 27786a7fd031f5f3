#include "document/LossyWrite.h"

#include "document/ChartComparison.h"
#include "document/DayCountingChange.h"
#include "document/TembraDoc.h"
#include "document/WayBackProposals.h"
#include "document/daycount/CalendarReturn.h"
#include "document/files/ForeignStreams.h"
#include "platform/Archive.h"
#include "platform/Exception.h"
#include "platform/MemFile.h"
#include "platform/QuietUi.h"
#include "platform/Sjis.h"
#include "platform/StringTable.h"
#include "platform/Ui.h"

#include <filesystem>

namespace tembra {

namespace {

bool IsDos(const CSaveTarget& target) {
    return CTembraDoc::GetStreamKind(target.path) == CTembraDoc::StreamKind::Dos;
}

// "Tembra+ V4.0" for the version 40000.
std::string VersionName(int version) {
    return "Tembra+ V" + std::to_string(version / 10000) + "." +
           std::to_string(version / 1000 % 10);
}

} // namespace

bool CLossyWrite::MayLose(const CSaveTarget& target) const {
    if (IsDos(target)) {
        return true;
    }
    if (CTembraDoc::GetStreamKind(target.path) != CTembraDoc::StreamKind::Native) {
        return false;
    }
    return target.version != kCurrentFileVersion ||
           (m_doc.GetState().GetSyokiSet().IsElapsed() &&
            m_doc.GetDayCounting().GetConversion().KeepsReturnState());
}

std::unique_ptr<CTembraDoc> CLossyWrite::ReadBack(const std::vector<BYTE>& bytes,
                                                  bool withReturnState) {
    const CQuietUi quiet;
    std::string name = m_doc.GetPathName();
    if (CTembraDoc::GetStreamKind(name) != CTembraDoc::StreamKind::Native) {
        name = std::filesystem::path(name).replace_extension(".tbr").string();
    }
    std::unique_ptr<CTembraDoc> copy = CTembraDoc::ReadDocumentBytes(bytes, name);
    if (copy == nullptr || !withReturnState) {
        return copy;
    }
    try {
        CMemFile state;
        {
            CArchive ar(&state, CArchive::store);
            ar.m_pDocument = &m_doc;
            m_doc.GetDayCounting().GetConversion().StoreReturnState(ar);
            ar.Close();
        }
        state.Seek(0, CFile::begin);
        CArchive ar(&state, CArchive::load);
        ar.m_pDocument = copy.get();
        copy->GetDayCounting().GetConversion().LoadReturnState(ar);
        ar.Close();
    } catch (const CException&) {
        return nullptr;
    }
    return copy;
}

std::optional<ChartDifferences> CLossyWrite::Find(const CSaveTarget& target) {
    if (!MayLose(target)) {
        return ChartDifferences();
    }
    std::optional<ChartDifferences> found = FindInForm(target);
    if (!found) {
        return std::nullopt;
    }
    // The way back from the file the write leaves, in the version written, so that nothing the
    // version leaves out is given a date. The DOS export's stays that of the chart's own form.
    const std::optional<ChartDifferences> kept =
        FindOnWayBack(IsDos(target) ? kCurrentFileVersion : target.version);
    if (!kept) {
        return std::nullopt;
    }
    found->Append(*kept);
    return found;
}

std::optional<ChartDifferences> CLossyWrite::FindInForm(const CSaveTarget& target) {
    // The chart written as the write writes it (its refusal told as the write tells it), read
    // back as an open reads it. The chart's own form in the current version holds it whole.
    std::unique_ptr<CTembraDoc> reread;
    if (IsDos(target)) {
        // Without the converters the write itself says that the form cannot be written here.
        if (IForeignStreams* streams = GetForeignStreams()) {
            reread = streams->ReadBackDosDocument(m_doc);
            if (reread == nullptr) {
                return std::nullopt;
            }
        }
    } else if (target.version != kCurrentFileVersion) {
        std::vector<BYTE> bytes;
        if (m_doc.WriteNativeBytes(target.version, bytes) != 0) {
            return std::nullopt;
        }
        const CQuietUi quiet;
        reread = CTembraDoc::ReadDocumentBytes(bytes, target.path);
        if (reread == nullptr) {
            return std::nullopt;
        }
    }
    if (reread == nullptr) {
        return ChartDifferences();
    }
    if (m_doc.GetState().GetSelCount() == 0) {
        return CompareCharts(m_doc, *reread);
    }
    // A write deselects what it writes: what the form gives back is compared with the chart as
    // written, deselected on a copy, so that the user's selection is neither lost nor named.
    const std::unique_ptr<CTembraDoc> written = m_doc.CopyAsItStands();
    if (written == nullptr) {
        return std::nullopt;
    }
    written->GetState().UnselectAll(FALSE);
    return CompareCharts(*written, *reread);
}

std::optional<ChartDifferences> CLossyWrite::FindOnWayBack(int version) {
    // The way back as the user takes it, from the chart as it is and from the chart the file
    // gives back, both as the version holds them: what the version leaves out has no date on
    // either way back.
    ICalendarReturn* route = GetCalendarReturn();
    if (route == nullptr || !m_doc.GetState().GetSyokiSet().IsElapsed() ||
        !m_doc.GetDayCounting().GetConversion().KeepsReturnState()) {
        return ChartDifferences();
    }
    std::vector<BYTE> bytes;
    if (m_doc.WriteNativeBytes(version, bytes) != 0) {
        return std::nullopt;
    }
    std::unique_ptr<CTembraDoc> kept = ReadBack(bytes, true);
    std::unique_ptr<CTembraDoc> given = ReadBack(bytes, false);
    if (kept == nullptr || given == nullptr) {
        return std::nullopt;
    }
    const CQuietUi quiet;
    // What the dialog proposes to each, where the file cannot hold the way the chart came.
    ChartDifferences found;
    CompareWayBackProposals(*kept, *given, found);
    // Each as the dialog proposes it: the way back the chart keeps, and after an open the one its
    // settings give back. The spare days are those each way back gives: the user has them until
    // a save counts them anew.
    route->ReturnAsProposed(*kept);
    route->ReturnAsProposed(*given);
    found.Append(
        CompareCharts(*kept, *given, Sjis::FromUtf8("暦日に戻したときの"), SpareDaysRead::AsLeft));
    return found;
}

bool CLossyWrite::Confirm(const CSaveTarget& target) {
    return Decide(target, false).has_value();
}

std::optional<CLossyWrite::Decision> CLossyWrite::Decide(const CSaveTarget& target, bool ownForm) {
    const bool older = !IsDos(target) && target.version != kCurrentFileVersion;
    if (!MayLose(target)) {
        return Decision{target.version, false};
    }
    const std::optional<ChartDifferences> found = Find(target);
    if (!found) {
        return std::nullopt;
    }
    if (found->Empty()) {
        return Decision{target.version, false};
    }
    if (ownForm && older) {
        switch (Ui().MessageBox(FormChoice(target, *found), MB_YESNOCANCEL | MB_ICONQUESTION,
                                kFormChoiceQuestionId)) {
        case IDYES:
            // What the current form itself cannot hold (an elapsed-day chart's way back) is
            // asked about as any save in it asks.
            return Decide(CSaveTarget{target.path, kCurrentFileVersion}, false);
        case IDNO:
            return Decision{target.version, true};
        default:
            return std::nullopt;
        }
    }
    if (Ui().MessageBox(Question(target, *found), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
                        QuestionId(target)) != IDYES) {
        return std::nullopt;
    }
    // The DOS export is no save of the chart, and the current form's own question is about what
    // no file holds: neither leaves the chart marked.
    return Decision{target.version, older};
}

unsigned CLossyWrite::QuestionId(const CSaveTarget& target) {
    if (IsDos(target)) {
        return 0;
    }
    return target.version != kCurrentFileVersion ? kVersionSaveQuestionId : kElapsedSaveQuestionId;
}

std::string CLossyWrite::Question(const CSaveTarget& target, const ChartDifferences& found) {
    const std::string lines = found.Lines();
    if (IsDos(target)) {
        return Sjis::FromUtf8("DOS形式では次の内容は保存されません。\n") + lines +
               Sjis::FromUtf8("保存を続けますか？");
    }
    if (target.version != kCurrentFileVersion) {
        return FormatString(LoadString(kVersionSaveQuestionId),
                            {VersionName(target.version), lines});
    }
    return FormatString(LoadString(kElapsedSaveQuestionId), {lines});
}

std::string CLossyWrite::FormChoice(const CSaveTarget& target, const ChartDifferences& found) {
    return FormatString(
        LoadString(kFormChoiceQuestionId),
        {VersionName(target.version), found.Lines(), VersionName(kCurrentFileVersion)});
}

} // namespace tembra
