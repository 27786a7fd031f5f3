// What the gestures of the term mode that place a term share (the new term of the draw operation,
// CYogoDrawGesture; the terms carried by the copy and move operations, CYogoCarryGesture): the
// steps the status bar's guide names, the press that begins them, and the feedback of a term
// being placed, its lead line from where it hangs to the pointer and its box at the pointer,
// inverted on the window. What a gesture changes in a process is done on a copy that replaces it,
// so that one undo gives it back. The edit operation's picks are CYogoPickGesture.
#pragma once

#include "platform/Types.h"
#include "view/core/ViewGesture.h"

namespace tembra {

class CDC;
class CDocumentState;
class CKoutei;
class CMouseEvent;
class CPageLayout;
class CYogo;
class IViewHost;

class CYogoGesture : public CViewGesture {
public:
    // The steps of the term operations, as the status bar's guide names them.
    enum class Step : WORD {
        Idle = 0,       // waiting for a press
        Pressed = 1,    // the button is down: its release (or a drag) picks
        Placing = 2,    // the lead line and the box follow the pointer
        Placed = 3,     // a click at the place waits for its release
        Band = 4,       // the edit operation's band follows the pointer
        BandClosed = 5, // the band was closed by a click
    };

    void DrawFeedback(CDC* dc) override;
    GestureKind Kind() const override { return GestureKind::Yogo; }
    bool IsFeedbackDrawn() const override { return m_drawn; }

protected:
    // A process a pick found at the pointer and the parts of it hit (the view's kPicked bits).
    struct Aim {
        CKoutei* process = nullptr;
        int parts = 0;
    };

    explicit CYogoGesture(CTembraView& view) : CViewGesture(view) {}

    CDocumentState& State() const;
    CPageLayout& Layout() const;
    IViewHost& Host() const;
    // A left press: the record keeps its point as the start and the last point.
    void Press();
    // The part a term hangs on of a copy of the process aimed at: the parts hit are selected on
    // it as the release's pick selects them on the process.
    static WORD AimedPart(CKoutei& copy, int parts);
    // The term the feedback shows, or none.
    virtual const CYogo* FeedbackYogo() const = 0;
    // show false erases the feedback when it is drawn; true makes it follow the pointer.
    // Non-zero when it drew.
    BOOL ShowFeedback(CDC* dc, bool show);
    // One event of the Placing and Placed steps: moves make the feedback follow the pointer, a
    // press away from the start fixes the place and its release commits (Commit); the right
    // button steps a fixed place back, or gives the placing up (GiveUp). Non-zero when taken.
    BOOL Place(CDC* dc);
    // A release while the term follows the pointer (a drag handed over may end there).
    virtual BOOL ReleasedWhilePlacing(CDC* dc) {
        static_cast<void>(dc);
        return FALSE;
    }
    // The release of the click that fixed the place: the term goes there.
    virtual void Commit(CDC* dc) = 0;
    // The right button while the term follows the pointer: nothing is placed.
    virtual void GiveUp(CDC* dc) = 0;

    bool m_begun = false;

private:
    // The lead line from the start point to the last point and the term's box at the last point,
    // inverted.
    void InvertFeedback(CDC* dc);

    bool m_drawn = false;
};

} // namespace tembra
