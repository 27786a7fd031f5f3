// A chart driven by a client, as the tests of the automation members see it: the document file
// fixture's program, a host that notes what it is asked, and settings changes that note what
// reaches them.
#pragma once

#include "automation/AutomationHost.h"
#include "automation/SettingsChanges.h"
#include "automation/TembraDocAutomation.h"
#include "dialogs/settings/core/SyokiSetAutomation.h"
#include "dialogs/settings/core/SyokiSetNobeModel.h"
#include "document/DocFileFixture.h"
#include "document/daycount/CalendarReturn.h"
#include "model/Event.h"
#include "support/SteppedRecords.h"

#include <string>
#include <vector>

namespace tembra::test {

class RecordingHost : public IAutomationHost {
public:
    void CloseIdleDocuments(CTembraDoc&) override { ++idleCloses; }
    bool CloseDocument(CTembraDoc&, int option) override {
        closedWith.push_back(option);
        return closes;
    }
    bool OtherDocumentsOpen(const CTembraDoc&) const override { return othersOpen; }
    void CloseApplication(CTembraDoc&) override { ++appCloses; }
    void BeginQuestion() override { ++questions; }
    void EndQuestion() override { --questions; }

    int idleCloses = 0;
    std::vector<int> closedWith;
    // Whether a close asked for goes through (false: the chart stays open).
    bool closes = true;
    bool othersOpen = false;
    int appCloses = 0;
    // How deep the member's own questions are open.
    int questions = 0;
};

class RecordingSettings : public ISettingsChanges {
public:
    explicit RecordingSettings(const RecordingHost& h) : host(h) {}
    int PaperChange(CTembraDoc&, int p) override {
        paper = p;
        questionsAtPaper = host.questions;
        return 1;
    }
    int KikanChange(CTembraDoc&, const CTime& s, const CTime& e) override {
        start = s;
        end = e;
        return 1;
    }
    bool KikanPeriod(CTembraDoc&, const CTime& s, const CTime& e, CTime& periodStart,
                     CTime& periodEnd) override {
        periodStart = s;
        periodEnd = e;
        return true;
    }
    int LineChange(CTembraDoc&, int r) override {
        rows = r;
        return 1;
    }
    int ChangeNobeToReki(CTembraDoc&, const DayConversionValues& v,
                         const DayConversionCheck&) override {
        conversion = v;
        return 1;
    }

    const RecordingHost& host;
    int paper = -1;
    // How deep the host's questions were open while the paper changed.
    int questionsAtPaper = 0;
    CTime start;
    CTime end;
    int rows = -1;
    DayConversionValues conversion{};
};

class AutomationFixture : public DocFileFixture {
protected:
    AutomationFixture()
        : route(SetCalendarReturn(&SyokiSetCalendarReturn())), doc(NewChart()),
          automation(*doc, host, settings) {
        automation.AppInit();
    }

    ~AutomationFixture() override {
        if (doc) {
            EXPECT_TRUE(NoUnsteppedRecords(doc->GetState().GetUndoHistory()));
        }
        // The way back to calendar days the program installs, as the program's context does.
        SetCalendarReturn(route);
    }

    // 初期設定（延） closed with 決定 as it opens after 暦日→延日: the period its model proposes
    // for the conversion, stored as the program's dialog stores it.
    void AcceptElapsedSettingsAsTheyOpen() {
        ui->OnDialog("SyokiSetNobeDlg", [](DialogRequest& r) {
            auto& request = static_cast<SyokiSetNobeDlgRequest&>(r);
            CSyokiSetNobeModel model(&request.document->GetState(),
                                     &request.document->GetDayCounting());
            SyokiSetConversion record;
            if (request.conversion != nullptr) {
                record = MakeSyokiSetConversion(*request.conversion,
                                                request.document->GetState().GetSyokiSet(), true);
            }
            model.LoadPeriod(&request.results.settings,
                             request.conversion != nullptr ? &record : nullptr);
            model.InitControls();
            if (!model.CanClose()) {
                return IDCANCEL;
            }
            model.StorePeriod(&request.results.settings);
            return IDOK;
        });
    }

    // 初期設定（暦） closed with 決定 as it opens after 延日→暦日, likewise.
    void AcceptCalendarSettingsAsTheyOpen() {
        ui->OnDialog("SyokiSetRekiDlg", [](DialogRequest& r) {
            auto& request = static_cast<SyokiSetRekiDlgRequest&>(r);
            CSyokiSetRekiModel model(&request.document->GetState(),
                                     &request.document->GetDayCounting());
            SyokiSetConversion record;
            if (request.conversion != nullptr) {
                record = MakeSyokiSetConversion(*request.conversion,
                                                request.document->GetState().GetSyokiSet(), false);
            }
            model.LoadPeriod(&request.results.settings,
                             request.conversion != nullptr ? &record : nullptr);
            model.InitControls();
            if (!model.CanClose()) {
                return IDCANCEL;
            }
            model.StorePeriod(&request.results.settings);
            return IDOK;
        });
    }

    static AutoArg S(const char* text) { return std::string(text); }
    static AutoResult Ok() { return AutoResult::I2(-1); }
    static AutoResult Refused() { return AutoResult::I2(0); }
    // FileOpen's answers: its notice is the bus's to fill in from what the open told.
    static AutoResult Opened() { return AutoResult::I2Notice(-1); }
    static AutoResult NotOpened() { return AutoResult::I2Notice(0); }
    // FileSaveAs's answers: its notice too is the bus's, what the form chosen did not keep.
    static AutoResult Saved() { return AutoResult::I2Notice(-1); }
    static AutoResult NotSaved() { return AutoResult::I2Notice(0); }

    // The way back in force before the fixture installed the program's own.
    ICalendarReturn* route;
    RecordingHost host;
    RecordingSettings settings{host};
    std::unique_ptr<CTembraDoc> doc;
    CTembraDocAutomation automation;
};

} // namespace tembra::test
