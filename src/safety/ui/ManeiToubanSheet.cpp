/*
 * Creates both roster pages with the default rows of the upper and lower band. Only the pages
 * whose bit is set in the mask are added as tabs; any other page is hidden. DoModal repeats the
 * dialog until the overlap check agrees or the user cancels. BuildFrames passes both pages' values
 * and the mask to the roster builder.
 */
#include "safety/ui/ManeiToubanSheet.h"

#include "document/state/DocumentState.h"
#include "platform/StringTable.h"
#include "platform/Ui.h"
#include "platform/qt/Cp932Text.h"
#include "platform/qt/DialogParts.h"
#include "render/PageLayout.h"
#include "safety/ui/ManeiToubanP1.h"
#include "safety/ui/ManeiToubanP2.h"

#include <QTabWidget>

namespace tembra {

CManeiToubanSheet::CManeiToubanSheet(int mask, CDocumentState& state, CChartShapes& shapes,
                                     const CPageLayout& layout, QWidget* parent)
    : CPropertySheet(FromCp932(LoadString(kCaption)), parent), m_state(state), m_shapes(shapes),
      m_layout(layout), m_createMask(mask) {
    const PlanBandRows rows = DutyDefaultRows(state, shapes);
    // Both pages exist whatever the mask, so that the builder always has their values.
    m_p1 = new CManeiToubanP1(state.GetSyokiSet(), rows.upper, this);
    m_p2 = new CManeiToubanP2(state.GetSyokiSet(), rows.lower, this);
    if ((mask & kDutyWorkSite) != 0) {
        AddPage(m_p1, QString::fromUtf8("作業所"), [this] { return m_p1->Apply(); });
    } else {
        m_p1->hide();
    }
    if ((mask & kDutyPartners) != 0) {
        AddPage(m_p2, QString::fromUtf8("協力会社"), [this] { return m_p2->Apply(); });
    } else {
        m_p2->hide();
    }
}

int CManeiToubanSheet::DoModal() {
    for (;;) {
        if (exec() != QDialog::Accepted) {
            return IDCANCEL;
        }
        // The check gets the mask and both pages' rows. A false answer reopens the same sheet, and
        // since the pages are not rebuilt, the entered values stay.
        if (CheckDutyOverlap(m_shapes, m_createMask, {m_p1->Values().rows, m_p2->Values().rows})) {
            return IDOK;
        }
        Tabs()->setCurrentIndex(0);
    }
}

bool CManeiToubanSheet::BuildFrames() {
    CDutyRosterBuilder builder(m_state, m_shapes, m_layout);
    return builder.Build(m_createMask, m_p1->Values(), m_p2->Values());
}

} // namespace tembra
