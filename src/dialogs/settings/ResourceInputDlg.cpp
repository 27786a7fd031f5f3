#include "dialogs/settings/ResourceInputDlg.h"

#include "document/ChartResources.h"
#include "document/TembraDoc.h"
#include "model/Koutei.h"
#include "model/Yogo.h"
#include "platform/qt/Cp932Text.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace tembra {

namespace {

constexpr const char* kCaption = "資源入力設定";

} // namespace

CResourceInputDlg::CResourceInputDlg(QWidget* parent) : CResourceDlgBase(IDD, kCaption, parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(RowsLayout());
}

const CKoutei* CResourceInputDlg::InputKoutei() const {
    const CTembraDoc* document = Document();
    if (m_process == nullptr || document == nullptr) {
        return nullptr;
    }
    // The process may have gone since (an undo, a deletion): then the window is for none.
    return document->FindObj(m_process) != nullptr || document->FindSel(m_process) != nullptr
               ? m_process
               : nullptr;
}

void CResourceInputDlg::SetInputKoutei(const CKoutei* process, bool showResources) {
    m_process = process;
    m_typedForNone = false;
    if (showResources && Document() != nullptr) {
        MutableRows().ShowKoutei(process, *Document());
        LoadControls();
    }
    ShowCaption(process);
}

void CResourceInputDlg::TableBound() {
    m_process = nullptr;
    m_typedForNone = false;
    ShowCaption(nullptr);
}

void CResourceInputDlg::QuantityTyped() {
    CTembraDoc* document = Document();
    const CKoutei* process = InputKoutei();
    if (document == nullptr || process == nullptr) {
        m_typedForNone = true;
        ShowCaption(nullptr);
        return;
    }
    const std::vector<CShigenData> entries = Entries();
    m_process = document->GetResources().GiveShigen(*process, entries);
}

void CResourceInputDlg::ShowCaption(const CKoutei* process) {
    QString caption = QString::fromUtf8(kCaption);
    if (process != nullptr && process->GetYogoCount() > 0 && process->GetYogo(0) != nullptr &&
        !process->GetYogo(0)->GetText().empty()) {
        caption += QString::fromUtf8("［") + FromCp932(process->GetYogo(0)->GetText()) +
                   QString::fromUtf8("］");
    }
    setWindowTitle(caption);
}

} // namespace tembra
