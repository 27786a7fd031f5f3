// What the lists of the term bar and the process bar tell the active document: a colour chosen
// (its entry index; "その他" asks for the colour), a colour list closed without a choice, and a
// text typed into the term input, which may begin the input of a term. A layer or a colour chosen
// changes the selection, so a gesture on the chart ends first, as before a command.
#include "controls/ComboListWatch.h"
#include "document/commands/KouteiMenu.h"
#include "document/commands/LayerMenu.h"
#include "document/commands/YogoMenu.h"
#include "document/state/DocumentState.h"
#include "model/Utility.h"
#include "platform/Document.h"
#include "shell/LayerBar.h"
#include "shell/MainFrame.h"
#include "shell/ProcessColorBar.h"
#include "shell/TembraApp.h"
#include "shell/YogoBar.h"

#include <QComboBox>
#include <QLineEdit>

namespace tembra {

namespace {

// A choice that changes the selection ends the gesture on the active chart, as a command does.
void EndActiveGesture(const CTembraApp& app) {
    if (CDocumentState* state = app.ActiveChartState()) {
        state->GetDocument().EndGestures();
    }
}

} // namespace

void CMainFrame::ConnectBarCombos() {
    // The layer combo (1665): a choice, or the list closed without one.
    if (QComboBox* layers = m_toolBar != nullptr ? m_toolBar->LayerCombo() : nullptr) {
        connect(layers, &QComboBox::activated, this, [this](int) {
            if (CTembraDoc* document = m_app.ActiveDocument()) {
                EndActiveGesture(m_app);
                OnLayerComboSelect(*document);
            }
        });
        connect(new CComboListWatch(layers), &CComboListWatch::Cancelled, this, [this] {
            if (CTembraDoc* document = m_app.ActiveDocument()) {
                OnLayerComboCancel(*document);
            }
        });
    }
    if (QComboBox* colors =
            m_kouteiBar != nullptr ? m_kouteiBar->Combo(kKouteiColorComboId) : nullptr) {
        connect(colors, &QComboBox::activated, this, [this](int index) {
            if (CTembraDoc* document = m_app.ActiveDocument()) {
                EndActiveGesture(m_app);
                OnKouteiBarColor(*document, index, ColorFromIndex(index));
            }
        });
        connect(new CComboListWatch(colors), &CComboListWatch::Cancelled, this, [this] {
            if (CTembraDoc* document = m_app.ActiveDocument()) {
                OnKouteiBarColorCancel(*document);
            }
        });
    }
    if (m_yogoBar == nullptr) {
        return;
    }
    if (QComboBox* colors = m_yogoBar->ColorCombo()) {
        connect(colors, &QComboBox::activated, this, [this](int) {
            if (CTembraDoc* document = m_app.ActiveDocument()) {
                EndActiveGesture(m_app);
                OnYogoBarColor(*document);
            }
        });
        connect(new CComboListWatch(colors), &CComboListWatch::Cancelled, this, [this] {
            if (CTembraDoc* document = m_app.ActiveDocument()) {
                OnYogoBarColorCancel(*document);
            }
        });
    }
    if (QComboBox* input = m_yogoBar->YogoCombo()) {
        connect(input, &QComboBox::textActivated, this, [this](const QString&) {
            if (CTembraDoc* document = m_app.ActiveDocument()) {
                OnYogoComboEdit(*document);
            }
        });
        if (input->lineEdit() != nullptr) {
            connect(input->lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) {
                if (CTembraDoc* document = m_app.ActiveDocument()) {
                    OnYogoComboEdit(*document);
                }
            });
        }
    }
}

} // namespace tembra
