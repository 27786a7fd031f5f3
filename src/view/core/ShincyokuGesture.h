// Progress lines with the mouse, in the draw and the edit operation of the progress mode: a click
// on empty chart (draw) starts a new line, a click on a line reshapes a copy of it; each click
// fixes the date of a row, the stretch at the pointer follows inverted, a double click commits the
// copy in the place of its source in one undo step, a right click drops it. In the edit operation
// a click on a line asks what to do with it (erase, draw, attributes). The copy being edited is
// the gesture's until the commit: the view draws it over the chart's lines while the gesture runs
// (DrawEditedLine), and the document never holds it half made.
#pragma once

#include "model/ChartPos.h"
#include "model/ObList.h"
#include "platform/Types.h"
#include "view/core/ViewGesture.h"

#include <memory>

namespace tembra {

class CDC;
class CDocumentState;
class CShincyoku;

class CShincyokuGesture : public CViewGesture {
public:
    // The steps of the gesture, which the status-bar guide names.
    enum class Step : WORD {
        Idle = 0,         // waiting for a press
        Pressed = 1,      // its release picks a line or starts one
        Placing = 2,      // the stretch of the row at the pointer follows it
        PointPressed = 3, // a click fixes the row's date at its release
    };

    // The entry of the dispatch tables: a left press in the chart begins one; non-zero when the
    // event was taken.
    static BOOL Begin(CTembraView& view, CDC* dc, CMouseEvent& mouse);

    explicit CShincyokuGesture(CTembraView& view);
    ~CShincyokuGesture() override;

    BOOL OnMouse(CDC* dc, CMouseEvent& mouse) override;
    void DrawFeedback(CDC* dc) override;
    // The copy dropped (every view redrawn where it stood), its source deselected.
    void Cancel(CDC* dc) override;

    // The copy being edited as the chart shows it meanwhile, the row the feedback shows left out
    // (called by the paint, after the chart's own lines; the area to paint in device pixels).
    void DrawEditedLine(CDC* dc, const CRect& paintBox) const;
    const CShincyoku* GetEditedLine() const { return m_line.get(); }
    GestureKind Kind() const override { return GestureKind::Shincyoku; }
    bool IsFeedbackDrawn() const override { return m_shown; }
    const CShincyoku* PendingLine() const override { return m_line.get(); }
    void DrawAmongObjects(CDC* dc, const CRect& paintBox) const override {
        DrawEditedLine(dc, paintBox);
    }

private:
    CDocumentState& State() const;
    BOOL Pressed(CDC* dc);
    BOOL Placing(CDC* dc);
    void AskEdit(CShincyoku* line, POSITION pos);
    void Commit();
    void EraseFeedback(CDC* dc);
    void ShowFeedback(CDC* dc);

    // The copy being drawn or reshaped, the place of the line it was copied from (none for a new
    // one), the tracked row and date, and whether the feedback is drawn.
    std::unique_ptr<CShincyoku> m_line;
    POSITION m_sourcePos = nullptr;
    CChartPos m_track;
    bool m_shown = false;
    bool m_begun = false;
};

} // namespace tembra
