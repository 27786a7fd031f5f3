#include "dialogs/settings/ResourceInputDlg.h"

#include "document/parts/ChartResources.h"
#include "document/state/DocumentState.h"
#include "model/Koutei.h"
#include "model/Yogo.h"
#include "platform/qt/Cp932Text.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace tembra {

namespace {

constexpr const char* kCaption = "資源入力設定";

// How the caption names a process: by its first term, else by its dates.
QString ProcessLabel(const CKoutei& process) {
    if (process.GetYogoCount() > 0 && process.GetYogo(0) != nullptr &&
        !process.GetYogo(0)->GetText().empty()) {
        return FromCp932(process.GetYogo(0)->GetText());
    }
    return QString::fromStdString(process.GetStartTime().Format("%Y/%m/%d")) +
           QString::fromUtf8("～") +
           QString::fromStdString(process.GetEndTime().Format("%Y/%m/%d"));
}

} // namespace

CResourceInputDlg::CResourceInputDlg(QWidget* parent) : CResourceDlgBase(IDD, kCaption, parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(RowsLayout());
}

const CKoutei* CResourceInputDlg::InputKoutei() const {
    const CDocumentState* state = State();
    if (m_process == nullptr || state == nullptr) {
        return nullptr;
    }
    if (state->FindObj(m_process) != nullptr || state->FindSel(m_process) != nullptr) {
        return m_process;
    }
    // Replaced since (its resources given, an undo): the process of the same number, if any.
    const CKoutei* found = state->FindKouteiByNumber(m_number, 0);
    if (found == nullptr) {
        found = state->FindSelKouteiByNumber(m_number, 0);
    }
    m_process = found;
    return found;
}

void CResourceInputDlg::SetInputKoutei(const CKoutei* process) {
    m_process = process;
    m_number = process != nullptr ? process->GetSeqNumber() : CObSeqNumber();
    ShowCaption(InputKoutei());
}

void CResourceInputDlg::TableBound() {
    m_process = nullptr;
    m_number = CObSeqNumber();
    ShowCaption(nullptr);
}

void CResourceInputDlg::QuantityEdited(int row, const std::string& text) {
    CChartResources* resources = Resources();
    EditTable(
        ShigenField::Quantity, row, [&] { MutableRows().SetQuantity(row, text); },
        [&] {
            // The process the window applies to takes the rows as they are now.
            if (const CKoutei* process = InputKoutei(); process != nullptr) {
                const std::vector<CShigenData> entries = Entries();
                if (const CKoutei* given = resources->GiveShigen(*process, entries)) {
                    m_process = given;
                }
            }
        });
}

void CResourceInputDlg::OtherEdit(ChartChange kinds) {
    static_cast<void>(kinds);
    // An undo may have taken the process away, or put another copy of it in its place.
    ShowCaption(InputKoutei());
}

void CResourceInputDlg::ShowCaption(const CKoutei* process) {
    QString caption = QString::fromUtf8(kCaption);
    if (process != nullptr) {
        caption += QString::fromUtf8("［") + ProcessLabel(*process) + QString::fromUtf8("］");
    }
    setWindowTitle(caption);
}

} // namespace tembra
