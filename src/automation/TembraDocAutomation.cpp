#include "automation/TembraDocAutomation.h"

#include "automation/AutomationHost.h"
#include "automation/AutomationTexts.h"
#include "document/AppState.h"
#include "document/DayCountingChange.h"
#include "document/LossyWrite.h"
#include "document/TembraDoc.h"
#include "document/files/LockFiles.h"
#include "document/files/ReplaceRefusalReason.h"
#include "document/files/SaveFailure.h"
#include "document/files/SaveTarget.h"
#include "model/Event.h"
#include "platform/FileOnDisk.h"
#include "platform/ReplaceRefusal.h"
#include "platform/Sjis.h"
#include "platform/Ui.h"
#include "print/PrHeader.h"
#include "print/PrNewText.h"

#include <array>
#include <filesystem>
#include <utility>

namespace tembra {

namespace {

// The save versions by the names clients give them.
struct SaveVersionEntry {
    const char* name;
    int version;
};
constexpr std::array<SaveVersionEntry, 10> kSaveVersions{{{"new", 58000},
                                                          {"580", 58000},
                                                          {"570", 57000},
                                                          {"560", 56000},
                                                          {"550", 55000},
                                                          {"520", 52000},
                                                          {"510", 51000},
                                                          {"500", 50000},
                                                          {"410", 41000},
                                                          {"400", 40000}}};

// The save version a client names; anything else is the oldest layout still written.
int SaveVersionOf(const AutoArg& arg) {
    constexpr int kFallback = 40000;
    std::string text;
    if (!VariantToString(arg, text)) {
        return kFallback;
    }
    return NamedSaveVersion(text).value_or(kFallback);
}

// A file path argument as the file system takes it (UTF-8); empty when it is none.
std::string PathOf(const AutoArg& arg) {
    return arg.has_value() ? *arg : std::string();
}

// Puts the text into the header's element of that name (a text or input area), or the period or
// the creation date by their item names; false when no element takes it.
bool SetHeaderItem(CPrHeader& header, const std::string& item, const std::string& text) {
    for (const auto& element : header.GetElementList()) {
        switch (element->GetKind()) {
        case kHeaderText:
        case kHeaderInput:
        case kHeaderInputFixed:
            if (auto* area = dynamic_cast<CPrNewText*>(element.get());
                area != nullptr && area->GetText() == item) {
                area->SetContents(text);
                return true;
            }
            break;
        case kHeaderPeriod:
            if (item == kPeriodItem && !text.empty()) {
                CPrHeader::PeriodTexts texts;
                if (!SplitPeriod(text, texts)) {
                    return false;
                }
                header.SetHeaderTexts(texts);
                header.SetPeriodSetFlag(1);
                return true;
            }
            break;
        case kHeaderCreated:
            if (CPrHeader::DateTexts texts;
                item == kCreatedItem && SplitDate(text, texts[0], texts[1], texts[2], ',')) {
                header.SetHeaderTexts2(texts);
                header.SetDateSetFlag(1);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace

std::optional<int> NamedSaveVersion(std::string_view name) {
    for (const SaveVersionEntry& e : kSaveVersions) {
        if (name == e.name) {
            return e.version;
        }
    }
    return std::nullopt;
}

std::string SaveVersionNames() {
    std::string names;
    for (const SaveVersionEntry& e : kSaveVersions) {
        names += (names.empty() ? "" : ", ") + std::string(e.name);
    }
    return names;
}

CTembraDocAutomation::CTembraDocAutomation(CTembraDoc& doc, IAutomationHost& host,
                                           ISettingsChanges& settings)
    : m_doc(doc), m_host(host), m_settings(settings) {}

// ---- Properties ---------------------------------------------------------------------------------

long CTembraDocAutomation::GetMaeYohaku() const {
    return m_state.maeYohaku;
}
void CTembraDocAutomation::SetMaeYohaku(long days) {
    m_state.maeYohaku = days;
}
long CTembraDocAutomation::GetAtoYohaku() const {
    return m_state.atoYohaku;
}
void CTembraDocAutomation::SetAtoYohaku(long days) {
    m_state.atoYohaku = days;
}
short CTembraDocAutomation::GetInsertLine() const {
    return m_state.insertLine;
}

bool CTembraDocAutomation::HasRow(int row) const {
    const CSyokiSet& settings = m_doc.GetState().GetSyokiSet();
    return row >= settings.GetFirstRow() && row <= settings.GetLastRow();
}

bool CTembraDocAutomation::SetInsertLine(short row) {
    // A row the chart does not have would hold records that are counted but never drawn.
    if (!HasRow(row)) {
        return false;
    }
    m_state.insertLine = row;
    CSyokiSet& settings = m_doc.GetState().GetSyokiSet();
    CAppState* app = GetAppState();
    if (row == 1) {
        settings.SetInsertRow(-1);
        app->FreezeInsertLine();
    }
    if (app->IsInsertLineFrozen()) {
        return true;
    }
    const short wanted = static_cast<short>(row - 2);
    const short current = settings.GetInsertRow();
    settings.SetInsertRow(current == -1 ? wanted : std::min(wanted, current));
    return true;
}

// ---- File and program ---------------------------------------------------------------------------

AutoResult CTembraDocAutomation::FileSaveAs(const AutoArg& path, const AutoArg& version,
                                            const AutoArg& overwrite) {
    // The version asked for becomes the form of this chart's later saves once the chart is saved
    // in it (a DocClose "1"): a call that writes nothing changes nothing for the saves after it,
    // and no other chart's form ever changes.
    const int saveVersion = SaveVersionOf(version);
    const std::string name = PathOf(path);
    if (name.empty()) {
        return AutoResult::I2Notice(0);
    }
    // Whether the chart holds the lock of that name itself: it was opened writable before
    // AppInit, from that file or one sharing its lock (a DOS pair beside it).
    const std::string& own = m_doc.GetPathName();
    const bool ownLock =
        !m_doc.GetState().IsAutomated() && !m_doc.GetState().IsReadOnly() && !own.empty() &&
        CFileOnDisk::SamePath(LockFilePath(name).string(), LockFilePath(own).string());
    std::error_code ec;
    if (std::filesystem::exists(name, ec)) {
        // A lock beside the file: someone has it open, and writing would take it from under
        // them. The chart's own lock is no one else's; every other one refuses, saying whose.
        const std::filesystem::path lock = LockFilePath(name);
        if (std::filesystem::exists(std::filesystem::symlink_status(lock, ec))) {
            if (GetAppState()->IsLockedByAnother(name)) {
                return AutoResult::I2Notice(0);
            }
            if (!ownLock) {
                Ui().MessageBox(
                    Sjis::FromUtf8("ロックファイルがあるため保存できません。\n" + lock.string()),
                    MB_OK | MB_ICONEXCLAMATION, 0);
                return AutoResult::I2Notice(0);
            }
        }
        std::string permission;
        if (VariantToString(overwrite, permission) && permission == "0") {
            return AutoResult::I2Notice(0);
        }
    }
    // The window's checks of a save, as for any save of the chart: a read-only chart's own
    // name, a file that may not be replaced, a form no chart is written in.
    if (!m_doc.MaySaveUnder(name)) {
        return AutoResult::I2Notice(0);
    }
    const CSaveTarget form{name, saveVersion};
    CLossyWrite lossy(m_doc);
    // A client that names an older version or the DOS export has chosen that form: what it
    // cannot hold is written off and named in the answer, as nobody is there to be asked. A save
    // in the chart's own form that would drop what a chart in elapsed days keeps for its way
    // back is asked about as the window asks: unanswered, nothing is written.
    const bool chosenForm = saveVersion != kCurrentFileVersion ||
                            CTembraDoc::GetStreamKind(name) == CTembraDoc::StreamKind::Dos;
    std::optional<ChartDifferences> lost;
    if (chosenForm) {
        lost = lossy.Find(form);
        if (!lost) {
            return AutoResult::I2Notice(0);
        }
    } else if (!lossy.Confirm(form)) {
        return AutoResult::I2Notice(0);
    }
    // So is the chart's file changed on disk since it was read, and a name that is a link to
    // another file or leads through someone else's link: the call is refused, with the question
    // or refusal that names it. The call takes no lock: one somebody took since is found here.
    std::optional<CSaveTarget> target = m_doc.ConfirmSaveOver(name, saveVersion, true);
    if (!target) {
        return AutoResult::I2Notice(0);
    }
    // The file is written beside the target and renamed over it: a failed save leaves what was
    // there, and the answer says why it failed.
    if (!m_doc.SaveDocument(*target)) {
        ReportSaveFailure(m_doc.GetLastSaveError());
        return AutoResult::I2Notice(0);
    }
    if (ownLock && CTembraDoc::GetStreamKind(name) != CTembraDoc::StreamKind::Dos) {
        // The chart's lock holds the file now under its name.
        GetAppState()->HoldSavedDocumentFile(name);
    }
    m_doc.GetState().SetSaveVersion(saveVersion);
    if (m_doc.GetState().IsAutomated() && m_doc.GetPathName().empty() &&
        CTembraDoc::GetStreamKind(name) != CTembraDoc::StreamKind::Dos) {
        // A chart a client made has no file until it saves one: that file is its own now, which a
        // DocClose "1" saves into (an export leaves it without one).
        m_doc.SetPathName(name, FALSE);
    }
    if (lost && !lost->Empty()) {
        Ui().MessageBox(
            Sjis::FromUtf8("保存しました。この形式では次の内容は保存されていません。\n") +
                lost->Lines(),
            MB_OK | MB_ICONINFORMATION, CLossyWrite::QuestionId(form));
    }
    return AutoResult::I2Notice(-1);
}

AutoResult CTembraDocAutomation::FileOpen(const AutoArg& path) {
    const std::string name = PathOf(path);
    if (name.empty()) {
        return AutoResult::I2Notice(0);
    }
    m_host.CloseIdleDocuments(m_doc);
    m_doc.SetModifiedFlag(TRUE);
    if (!m_doc.OnOpenDocument(name)) {
        return AutoResult::I2Notice(0);
    }
    // The chart is that file now: its title names it, a close that saves writes it, and the
    // close lets go of the lock it took.
    m_doc.SetPathName(name, FALSE);
    // A file this user may not write opens read-only without a word: the window's title marks
    // it. A client sees no title, and is told why.
    if (const ReplaceRefusal refusal = ReplaceRefusalOf(name);
        refusal && m_doc.GetState().IsReadOnly()) {
        Ui().MessageBox(ReplaceRefusalReason(name, refusal) + "\n" +
                            Sjis::FromUtf8("書込禁止モードで読み込みます。"),
                        MB_OK | MB_ICONINFORMATION, 0);
    }
    // What the open told (read-only, and why) goes with the answer.
    return AutoResult::I2Notice(-1);
}

AutoResult CTembraDocAutomation::AppInit() {
    // A chart driven by a client holds no lock: one its file open took before goes now, or
    // nothing would release it.
    if (!m_doc.GetState().IsAutomated() && !m_doc.GetState().IsReadOnly() &&
        !m_doc.GetPathName().empty()) {
        GetAppState()->LockDocumentFile(m_doc.GetPathName(), 0);
    }
    m_doc.GetState().SetAutomated(TRUE);
    return AutoResult::Void();
}

AutoResult CTembraDocAutomation::AppClose() {
    FreeTakeIn();
    m_host.CloseApplication(m_doc);
    return AutoResult::I2(-1);
}

AutoResult CTembraDocAutomation::DocClose(const AutoArg& option) {
    std::string text = "0";
    VariantToString(option, text);
    const bool others = m_host.OtherDocumentsOpen(m_doc);
    if (text == "1" && m_doc.IsModified() && m_doc.GetPathName().empty()) {
        // Nothing to save into: the window would ask for a name, which a call cannot. The chart
        // stays open, and so does the program.
        Ui().MessageBox(Sjis::FromUtf8("この工程表にはファイルがないため保存できません。\n"
                                       "FileSaveAs で保存してから閉じてください。"),
                        MB_OK | MB_ICONEXCLAMATION, 0);
        return AutoResult::I2(-1);
    }
    // A chart that stays open (its save failed, the user kept it) keeps the program too.
    if ((text == "0" || text == "1" || text == "2") &&
        !m_host.CloseDocument(m_doc, AutoNumber(text))) {
        return AutoResult::I2(-1);
    }
    if (!others) {
        FreeTakeIn();
        m_host.CloseApplication(m_doc);
    }
    return AutoResult::I2(-1);
}

// ---- Print header -------------------------------------------------------------------------------

AutoResult CTembraDocAutomation::HeaderItemSet(const AutoArg& name, const AutoArg& value) {
    // A name with characters CP932 cannot hold would arrive as "?" and could match an element
    // named so; the value would be stored as "?".
    if (RefuseUnstorableArg(name) || RefuseUnstorableArg(value)) {
        return AutoResult::I2(0);
    }
    std::string item;
    std::string text;
    VariantToString(name, item);
    VariantToString(value, text);
    if (!SetHeaderItem(m_doc.GetState().GetPrHeader(), item, text)) {
        return AutoResult::I2(0);
    }
    // The windows' titles show the chart's title, which is one of the header's texts: they
    // follow as they do when a window's own dialog changes it.
    m_doc.SetTitle();
    return AutoResult::I2(-1);
}

AutoResult CTembraDocAutomation::HeaderItemGet(const AutoArg& name) {
    if (RefuseUnstorableArg(name)) {
        return AutoResult::Text({});
    }
    std::string item;
    VariantToString(name, item);
    const CPrHeader& header = m_doc.GetState().GetPrHeader();
    const CPrNewElement* element = FindHeaderItem(header, item);
    if (element == nullptr) {
        return AutoResult::Text({});
    }
    switch (element->GetKind()) {
    case kHeaderPeriod:
        return AutoResult::Text(Sjis::ToUtf8(JoinTexts(header.GetHeaderTexts())));
    case kHeaderCreated:
        return AutoResult::Text(Sjis::ToUtf8(JoinTexts(header.GetHeaderTexts2())));
    default:
        return AutoResult::Text(
            Sjis::ToUtf8(static_cast<const CPrNewText&>(*element).GetContents()));
    }
}

// ---- Reading the chart --------------------------------------------------------------------------

AutoResult CTembraDocAutomation::WalkFrom(Cursor& cursor, POSITION from, int type) {
    const auto& list = m_doc.GetState().GetObjList();
    for (POSITION pos = from; pos != nullptr;) {
        const POSITION at = pos;
        const CDataHeader* record = list.GetNext(pos);
        if (IsRecordOf(*record, type)) {
            cursor.pos = at;
            cursor.stamp = list.GetChangeCount();
            return AutoResult::Text(Sjis::ToUtf8(FormatRecord(*record)));
        }
    }
    cursor.pos = nullptr;
    return AutoResult::Text({});
}

AutoResult CTembraDocAutomation::WalkFirst(Cursor& cursor, int type) {
    return WalkFrom(cursor, m_doc.GetState().GetObjList().GetHeadPosition(), type);
}

AutoResult CTembraDocAutomation::WalkNext(Cursor& cursor, int type) {
    const auto& list = m_doc.GetState().GetObjList();
    POSITION pos = cursor.pos;
    if (pos == nullptr) {
        return AutoResult::Text({});
    }
    if (cursor.stamp != list.GetChangeCount()) {
        // The list changed since: the cursor holds only while its record is still there.
        POSITION found = list.GetHeadPosition();
        while (found != nullptr && found != pos) {
            list.GetNext(found);
        }
        if (found == nullptr) {
            cursor.pos = nullptr;
            return AutoResult::Text({});
        }
    }
    list.GetNext(pos);
    return WalkFrom(cursor, pos, type);
}

AutoResult CTembraDocAutomation::GetFirstKoutei() {
    return WalkFirst(m_state.kouteiWalk, kKoutei);
}
AutoResult CTembraDocAutomation::GetNextKoutei() {
    return WalkNext(m_state.kouteiWalk, kKoutei);
}
AutoResult CTembraDocAutomation::GetFirstEvent() {
    return WalkFirst(m_state.eventWalk, kEvent);
}
AutoResult CTembraDocAutomation::GetNextEvent() {
    return WalkNext(m_state.eventWalk, kEvent);
}

AutoResult CTembraDocAutomation::GetKouteiCount() {
    return AutoResult::I4(CountRecords(m_doc.GetState().GetObjList(), kKoutei));
}

AutoResult CTembraDocAutomation::GetEventCount() {
    return AutoResult::I4(CountRecords(m_doc.GetState().GetObjList(), kEvent));
}

std::string CTembraDocAutomation::FormatRecord(const CDataHeader& record) const {
    return IsRecordOf(record, kKoutei) ? FormatKoutei(static_cast<const CKoutei&>(record))
                                       : FormatEvent(static_cast<const CEvent&>(record));
}

} // namespace tembra
