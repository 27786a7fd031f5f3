// What the two resource windows share: the document's resource-name table five rows at a time,
// a name field and a quantity box per row, ▼次 and ▲前. A modeless tool window of the main
// window that never takes the focus from the chart when it is shown.
//
// The table is the user's list of resources: a name typed stays in it, with its quantity, whether
// or not a process carries it yet. Typing a name names the row's entry (the first free slot makes
// a new one); leaving the field (or Enter) ends the typing: a renamed field redraws the chart,
// whose labels show the names (a name the chart's processes use is changed for them all only once
// the user agrees), and a name cleared on the table's last entry, which no process carries, takes
// that entry out rather than leave a blank one. Esc while a name is typed cancels the typing: the
// entry is as before it (one typed into the free slot goes), and the chart is unmarked again when
// the typing alone marked it; a typing already saved is kept. A quantity is a number from 0 to
// 65535 (empty is 0): anything else is refused with the range message when the field is left or
// Enter is pressed, with the focus back on it, and the entry keeps its quantity. Every change of
// the table marks the document modified (its file holds the names and the quantities). A name
// typed is one undo step (typing on in the same field continues it), and the rows show the table
// again after any edit of it, an undo among them. Esc with no name being typed, and the close box,
// go back to process mode with nothing selected and the undo history empty (the frame then hides
// the window).
//
// The place is shared by the two windows under "Settings" as "ShigenWindowPos" (left, top,
// width, height): only the position is restored, and only the window the frame shows writes it.
#pragma once

#include "dialogs/settings/core/ShigenRows.h"
#include "document/parts/ChartResources.h"
#include "document/state/ChartChange.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace tembra {

class CChartResources;
class CDocumentSeams;
class CDocumentState;
class CTembraDoc;

class CResourceDlgBase : public QDialog {
    Q_OBJECT
public:
    enum : int {
        IDC_NAME1 = 1201, // to IDC_NAME1 + 4
        IDC_QUANTITY1 = 1211,
        IDC_NEXT = 1221,
        IDC_PREV = 1222,
    };
    static constexpr const char* kPositionKey = "ShigenWindowPos";

    ~CResourceDlgBase() override;

    // Binds the window to a document (null: none) and shows the table's first page; the same
    // document again does nothing unless force is set.
    void SetResourceList(CTembraDoc* document, bool force);
    // An edit of the document ended, with the kinds it changed: when it is the bound one, the
    // rows show the table again (unless the edit was the window's own).
    void ChartChanged(const CTembraDoc& document, ChartChange kinds);
    // The document goes: when it is the bound one, the window is bound to none.
    void DocumentGone(const CTembraDoc& document);
    CTembraDoc* Document() const { return m_document; }
    // Whether this is the resource window the frame shows: only that one writes its place.
    void SetShown(bool shown) { m_shown = shown; }
    bool IsShown() const { return m_shown; }
    // "ShigenWindowPos": moves to the stored position when there is one.
    void RestorePosition();
    void SavePosition() const;

    // The table's entries with their quantities.
    std::vector<CShigenData> Entries() const { return m_rows.Entries(); }
    const CShigenRows& Rows() const { return m_rows; }

    void reject() override;

signals:
    // Esc or the close box took the document out of the resource mode.
    void Cancelled();

protected:
    CResourceDlgBase(int idd, const char* caption, QWidget* parent);

    // The grid of the rows and the paging buttons; a subclass adds its own controls around it.
    QGridLayout* RowsLayout() const { return m_grid; }
    // The bound chart's state, resource lists and seams (null when none is bound).
    CDocumentState* State() const;
    CChartResources* Resources() const;
    CDocumentSeams* Seams() const;
    CShigenRows& MutableRows() { return m_rows; }
    // The rows' controls from the rows; the focus as given.
    void LoadControls(ShigenFocus focus);
    void LoadControls();
    // Every visible quantity that cannot be taken is reported; false at the first.
    bool CheckQuantities();
    // The window was bound to a document afresh (SetResourceList).
    virtual void TableBound() {}
    // A quantity was typed into the row (or chosen from its list): here a working value the
    // table holds until 決定 gives it to the selected processes.
    virtual void QuantityEdited(int row, const std::string& text);
    // Another's edit of the document ended (the kinds it changed), after the rows were loaded.
    virtual void OtherEdit(ChartChange kinds) { static_cast<void>(kinds); }
    // A change of the table typed into the field of the row, with what goes with it, as one undo
    // step (CChartResources::EditShigenNames); the notice of it leaves the rows as they are.
    void EditTable(ShigenField field, int row, const std::function<void()>& change,
                   const std::function<void()>& then = {},
                   ShigenTypingRun run = ShigenTypingRun::SameField);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnNameEdited(int row);
    void OnQuantityEdited(int row);
    bool CheckQuantity(int row);
    // Row's entry was renamed from before: when processes use it, the user says whether they all
    // take the new name; refused, the entry gets its name back. True when the name stays.
    bool ConfirmRename(int row, const std::string& before);
    // The typing of row's name field begins (the field took the focus) and ends (the field left,
    // Enter): see above.
    void BeginNameTyping(int row);
    void EndNameTyping(int row);
    // Row's entry, its name cleared, goes when it is the table's last and no process carries it.
    void RemoveCleared(int row);
    // Esc while a name is typed: true when it cancelled the typing.
    bool CancelNameTyping();

    CTembraDoc* m_document = nullptr;
    CShigenRows m_rows;
    bool m_shown = false;
    bool m_loading = false;
    bool m_editing = false;
    bool m_checking = false;
    // The typing of a name: the row whose field has the focus (-1: none), the name the field had
    // when it took the focus, whether its row was the table's free slot then, whether the chart
    // was modified then, and whether another edit of the chart came since.
    int m_typingRow = -1;
    std::string m_focusName;
    bool m_focusFree = false;
    bool m_focusModified = false;
    bool m_otherEdit = false;
    std::array<QLineEdit*, CShigenRows::kRows> m_names{};
    std::array<QComboBox*, CShigenRows::kRows> m_quantities{};
    QPushButton* m_next = nullptr;
    QPushButton* m_prev = nullptr;
    QGridLayout* m_grid = nullptr;
};

} // namespace tembra
