/*
 * Builds the main window's bars. CCommandBar owns each combo as a widget action stored by id, and
 * LayOut rebuilds the bar from an item list, placing buttons, stored combos or separators. The
 * layer, term, process-colour and other bars are CCommandBar subclasses that add their combos in
 * their constructors, before any LayOut. The term bar's CYogoEdit decides which keys stay in the
 * field and which go to the chart. It also works with the bar to keep the field's text and
 * modified flag intact across changes to the history list, which is read from and written to a
 * profile section. The tool palette reflows its buttons into a grid by width, and the function
 * bar's push buttons mirror their actions' state and trigger them.
 */
#include "shell/CommandBar.h"
#include "shell/FrameToolBar.h"
#include "shell/LayerBar.h"
#include "shell/ModeBar.h"
#include "shell/ProcessColorBar.h"
#include "shell/SizingToolBar.h"
#include "shell/YogoBar.h"
#include "shell/YogoEdit.h"
#include "shell/ZukeiToolBar.h"

#include "document/menus/CommandIds.h"
#include "model/OperationState.h"
#include "model/Utility.h"
#include "platform/ProfileFile.h"
#include "platform/Sjis.h"
#include "platform/qt/Cp932Validator.h"
#include "platform/qt/TextFieldCheck.h"
#include "platform/qt/TypedTextRefusal.h"
#include "shell/core/FrameRules.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QWidgetAction>
#include <algorithm>

namespace tembra {

namespace {

// The literals in this file are UTF-8 source text, so they are read with fromUtf8, not through the
// CP932 conversion used for chart text.
QString UtfText(const char* text) {
    return QString::fromUtf8(text);
}

// A separator as wide as its entry asks, with a line in its middle.
QWidget* MakeSeparator(int width, QWidget* parent) {
    // The fixed width keeps the width LayOut's item asks for. The line sits centred, with 2 pixels
    // clear above and below.
    auto* separator = new QWidget(parent);
    separator->setFixedWidth(width);
    auto* line = new QFrame(separator);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* layout = new QHBoxLayout(separator);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->addWidget(line, 0, Qt::AlignHCenter);
    return separator;
}

// Selects the entry of the colour unless it is selected. "その他" is redrawn when the custom
// colour the list last showed is not the colour told.
void SelectColor(CColorComboBox* combo, COLORREF color) {
    // A bar without a colour combo passes null, and nothing happens.
    if (combo == nullptr) {
        return;
    }
    const int index = IndexFromColor(color);
    if (combo->currentIndex() != index) {
        combo->setCurrentIndex(index);
    }
    // A new custom colour leaves the index at kCustomIndex, so the index check alone would not
    // repaint. update() makes the combo redraw that entry with the new colour.
    if (index == CColorComboBox::kCustomIndex && combo->CachedCustomColor() != color) {
        combo->update();
    }
}

int SelectedColorIndex(const QComboBox* combo) {
    // currentIndex() is -1 on an empty list or with no selection. That case and a null combo both
    // give 0, so the result is never negative.
    return combo == nullptr ? 0 : std::max(combo->currentIndex(), 0);
}

COLORREF SelectedColor(const QComboBox* combo, const CustomColorSource& custom) {
    const int index = SelectedColorIndex(combo);
    // The other-colour entry has no fixed colour: it comes from the custom source, or is black
    // when none is set.
    if (index == kOtherColorIndex) {
        return custom ? custom() : RGB(0, 0, 0);
    }
    return ColorFromIndex(index);
}

} // namespace

// ---- CCommandBar --------------------------------------------------------------------------------

CCommandBar::CCommandBar(UINT id, const QString& title, QWidget* parent, CSize minimum)
    : QToolBar(title, parent), m_minimum(minimum) {
    // The bar is named by its id's decimal text, e.g. an id of 59392 gives "59392".
    setObjectName(QString::number(id));
    setIconSize(QSize(16, 15));
}

CCommandBar::~CCommandBar() = default;

// The combo is not shown yet. Only a later LayOut whose item list names this id puts it on the
// bar.
QComboBox* CCommandBar::AddCombo(UINT id, bool editable) {
    auto* combo = new QComboBox(this);
    combo->setEditable(editable);
    Place(id, combo);
    return combo;
}

CColorComboBox* CCommandBar::AddColorCombo(UINT id) {
    auto* combo = new CColorComboBox(this);
    // The list is filled first so that index 0 exists, and the combo opens on the first colour.
    combo->FillColors();
    combo->setCurrentIndex(0);
    Place(id, combo);
    return combo;
}

void CCommandBar::Place(UINT id, QComboBox* combo) {
    combo->setObjectName(QString::number(id));
    // StrongFocus lets the combo take the focus by both click and Tab.
    combo->setFocusPolicy(Qt::StrongFocus);
    // The bars' combo font: "ＭＳ 明朝" (its stand-in), 14 pixels, fixed pitch.
    QFont font(UtfText("ＭＳ 明朝"));
    font.setPixelSize(14);
    font.setStyleHint(QFont::Serif);
    font.setFixedPitch(true);
    combo->setFont(font);
    // The bar lists the action, not the combo. m_combos keeps the action by id for LayOut and
    // Combo, and a second Place with the same id replaces the entry.
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(combo);
    m_combos[id] = action;
}

QComboBox* CCommandBar::Combo(UINT id) const {
    auto it = m_combos.find(id);
    // The cast holds because Place stores only actions whose default widget is a QComboBox. An
    // unknown id gives null.
    return it == m_combos.end() ? nullptr : static_cast<QComboBox*>(it->second->defaultWidget());
}

BOOL CCommandBar::LayOut(const std::vector<ToolBarItem>& items, const ActionLookup& actionFor) {
    // Clearing first makes each layout replace the previous one rather than append to it.
    clear();
    if (items.empty()) {
        // An empty item list leaves the bar empty and reports FALSE.
        return FALSE;
    }
    for (const ToolBarItem& item : items) {
        if (item.kind == ToolBarItem::Button) {
            // A button whose id has no action is skipped without a gap.
            if (QAction* action = actionFor(item.id)) {
                addAction(action);
            }
            continue;
        }
        // A non-button item is a stored combo when its id was added; otherwise it becomes a
        // separator of the item's width.
        auto combo = m_combos.find(item.id);
        if (combo != m_combos.end()) {
            // The item's width is fixed on the combo: an item width of 120 makes the combo exactly
            // 120 pixels wide.
            combo->second->defaultWidget()->setFixedWidth(item.width);
            addAction(combo->second);
        } else {
            addWidget(MakeSeparator(item.width, this));
        }
    }
    if (isFloating()) {
        const QSize hint = sizeHint();
        // KeepBarSize works from the floating bar's size hint, its position, the size remembered
        // while docked and the minimum.
        const CSize size = KeepBarSize(CSize(hint.width(), hint.height()), false, CPoint(x(), y()),
                                       m_remembered, m_minimum);
        resize(size.cx, size.cy);
    } else {
        const QSize hint = sizeHint();
        // Docked, the hint is remembered, but never below the minimum: a hint of 60x25 with a
        // minimum of 76x29 is remembered as 76x29.
        m_remembered = CSize(std::max<LONG>(hint.width(), m_minimum.cx),
                             std::max<LONG>(hint.height(), m_minimum.cy));
    }
    update();
    return TRUE;
}

// ---- The bars with combos --------------------------------------------------------------------

CLayerBar::CLayerBar(QWidget* parent)
    : CCommandBar(ID_BAR_MAIN, UtfText("メインツールバー"), parent, CSize(76, 29)) {
    // The list is not editable and has sixteen entries, 0 to F, so the combo's index is the layer
    // number, 0 to 15.
    QComboBox* layers = AddCombo(kLayerComboId, false);
    for (const char* digit :
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"}) {
        layers->addItem(UtfText("ﾚｲﾔｰ ") + QString::fromLatin1(digit));
    }
    layers->setCurrentIndex(0);
}

// ---- The term bar --------------------------------------------------------------------------

CYogoEdit::CYogoEdit(QWidget* parent) : QLineEdit(parent) {}

// Decides, from the operation and mode, whether Delete goes to the chart and whether the field
// also sees the key. A null state and modified text in the text modes give the default answer.
CYogoEdit::DeleteAnswer CYogoEdit::DeleteKeyAnswer(const COperationState* state, bool modified,
                                                   bool selection) {
    if (state == nullptr) {
        return {};
    }
    const LONG operation = state->GetOperation();
    const LONG mode = state->GetMode();
    // Texts are edited in the edit operation's term, event and item modes, and in the draw
    // operation's item mode.
    const bool editsTexts =
        (operation == COperationState::kOpEdit &&
         (mode == COperationState::kModeYogo || mode == COperationState::kModeEvent ||
          mode == COperationState::kModeKoumoku)) ||
        (operation == COperationState::kOpDraw && mode == COperationState::kModeKoumoku);
    if (editsTexts) {
        // The field's text is the selected object's: an untouched, selected text stands for
        // the object; anything else is text editing.
        if (!modified && selection) {
            // For example, in the edit operation's term mode, an untouched field whose text is
            // selected gives {true, false}.
            return {true, false};
        }
        return {};
    }
    if (mode == COperationState::kModeShincyoku) {
        // In progress-line mode the first value depends on whether the operation state is idle,
        // and the second is always true.
        return {state->GetState() == COperationState::kStateIdle, true};
    }
    // In the other modes, an untouched field gives the same answer as the selected-object case
    // above.
    if (!modified) {
        return {true, false};
    }
    return {};
}

namespace {

Qt::KeyboardModifiers ShortcutModifiers(const QKeyEvent& key) {
    // Only Ctrl, Shift and Alt count. Meta and keypad bits are dropped, so the == tests below
    // compare like with like.
    return key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
}

// The chart's undo and its mode keys stay the frame's while the field has the focus.
bool IsChartAccelerator(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = ShortcutModifiers(key);
    switch (key.key()) {
    case Qt::Key_Z:
        // Only plain Ctrl+Z is the chart's; Ctrl+Shift+Z stays with the field.
        return modifiers == Qt::ControlModifier;
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
    case Qt::Key_F9:
    case Qt::Key_F10:
        // F5 to F10 are the chart's only without modifiers, so Shift+F5, for example, stays with
        // the field.
        return modifiers == Qt::NoModifier;
    default:
        return false;
    }
}

// The editing keys of a text field: cut, copy, paste and select all work on the field's text.
bool IsEditingKey(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_X:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_A:
        // Ctrl+Shift+C and the like are not treated as editing keys.
        return ShortcutModifiers(key) == Qt::ControlModifier;
    default:
        return false;
    }
}

} // namespace

bool CYogoEdit::event(QEvent* event) {
    // Qt sends ShortcutOverride before it runs any shortcut. Accepting it keeps the key for the
    // field; ignoring it and returning false lets the frame's shortcut run.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (IsChartAccelerator(key)) {
            // QLineEdit would otherwise claim Ctrl+Z for its own undo, taking it from the frame.
            event->ignore();
            return false;
        }
        if (IsEditingKey(key)) {
            // The field's own, before any shortcut of the frame (the chart's cut, copy, paste
            // and select all act on the chart while it has the focus).
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CYogoEdit::keyPressEvent(QKeyEvent* event) {
    // m_enter returns true when it has used the key. When it returns false, or is unset, QLineEdit
    // handles Enter as usual.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_enter && m_enter()) {
        event->accept();
        return;
    }
    // Delete is only examined when an operation source is set; otherwise it edits the text as
    // usual.
    if (event->key() == Qt::Key_Delete && m_operation) {
        const DeleteAnswer answer = DeleteKeyAnswer(m_operation(), isModified(), hasSelectedText());
        if (answer.sendDelete && m_delete) {
            m_delete();
        }
        // A key that is not passed on is accepted here, so the field's text is left untouched.
        if (!answer.passKey) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void CYogoEdit::keyReleaseEvent(QKeyEvent* event) {
    // The flag is set once the text differs from m_lastText, and m_lastText follows only at that
    // moment. For example, with the last text "A" and the flag clear, typing "AB" sets the flag
    // and records "AB".
    if (!isModified() && text() != m_lastText) {
        setModified(true);
        m_lastText = text();
    }
    QLineEdit::keyReleaseEvent(event);
}

int CLayerBar::GetSelectedLayer() const {
    const QComboBox* combo = LayerCombo();
    // A -1 index and a missing combo both report layer 0.
    return combo != nullptr ? std::max(combo->currentIndex(), 0) : 0;
}

void CLayerBar::SelectLayer(int layer) {
    // An out-of-range layer, such as 16 on the sixteen-entry list, is ignored, as is the layer
    // already selected.
    if (QComboBox* combo = LayerCombo(); combo != nullptr && layer >= 0 && layer < combo->count() &&
                                         combo->currentIndex() != layer) {
        combo->setCurrentIndex(layer);
    }
}

bool CLayerBar::HasFocus() const {
    const QComboBox* combo = LayerCombo();
    return combo != nullptr && combo->hasFocus();
}

CYogoBar::CYogoBar(QWidget* parent)
    : CCommandBar(ID_BAR_YOGO, UtfText("用語入力バー"), parent, CSize(282, 29)) {
    QComboBox* terms = AddCombo(kYogoComboId, true);
    // The custom edit replaces the combo's own, so the term field gets CYogoEdit's key handling.
    m_edit = new CYogoEdit(terms);
    terms->setLineEdit(m_edit);
    // 128 bytes of CP932 at most (the combo's text limit; a kanji takes two).
    terms->lineEdit()->setMaxLength(128);
    // setMaxLength counts characters, so the validator counts CP932 bytes instead: 64 kanji take
    // 128 bytes and fit, 65 do not.
    m_edit->setValidator(new CCp932Validator(128, m_edit));
    // A term the chart cannot hold is refused as it is typed or pasted, not when it is attached.
    RefuseUnstorableAsTyped(terms);
    // Enter never adds typed text to the list; the history grows only through AddYogoHistory.
    terms->setInsertPolicy(QComboBox::NoInsert);
    AddColorCombo(kYogoColorComboId);
}

void CYogoBar::SetColorSource(CustomColorSource custom) {
    // One copy is kept for GetYogoColor, and the other goes to the combo to draw its custom entry.
    m_custom = custom;
    ColorCombo()->SetCustomColorSource(std::move(custom));
}

void CYogoBar::AddYogoHistory(const std::string& text) {
    QComboBox* combo = YogoCombo();
    // Empty text is ignored, without the select-all below.
    if (text.empty()) {
        return;
    }
    const QString entry = QString::fromStdString(Sjis::ToUtf8(text));
    // An exact, case-sensitive duplicate is not added again, but the field is still selected
    // below.
    if (combo->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        // The list's changes must leave the edit field as the user left it (a combo puts its
        // first entry into an empty field, and another one when its current entry goes).
        const QString typed = combo->currentText();
        const bool modified = combo->lineEdit()->isModified();
        if (combo->count() >= kMaxHistory) {
            // When the list is full, the oldest entry (index 0) goes and the new one is appended,
            // so the list runs from oldest to newest.
            combo->removeItem(0);
        }
        combo->addItem(entry);
        if (combo->currentText() != typed) {
            combo->setEditText(typed);
            combo->lineEdit()->setModified(modified);
        }
    }
    // The whole text is selected so that the next typing replaces it.
    combo->lineEdit()->selectAll();
}

void CYogoBar::SetYogoColor(COLORREF color) {
    SelectColor(ColorCombo(), color);
}

bool CYogoBar::IsYogoBarVisible() const {
    // isHidden is the bar's own hidden flag, so the bar counts as shown even while the main window
    // itself is not yet visible.
    return !isHidden();
}

std::string CYogoBar::GetYogoComboText() const {
    return Sjis::FromUtf8(YogoCombo()->currentText().toStdString());
}

bool CYogoBar::RefuseYogoText() {
    // Returns true when CheckTextField does not pass the term combo.
    return !CheckTextField(YogoCombo());
}

void CYogoBar::FocusYogoCombo(int bits) {
    // Nothing happens unless bits shares a bit with m_shown.
    if ((bits & m_shown) == 0) {
        return;
    }
    QComboBox* combo = YogoCombo();
    combo->lineEdit()->selectAll();
    if (!combo->hasFocus()) {
        combo->setFocus(Qt::OtherFocusReason);
    }
}

void CYogoBar::SetYogoText(const std::string& text) {
    QComboBox* combo = YogoCombo();
    // Text set by the program is neither marked modified nor left for keyReleaseEvent to mark.
    // That is why the flag is cleared and the last text is recorded after the text is set.
    combo->setEditText(QString::fromStdString(Sjis::ToUtf8(text)));
    combo->setFocus(Qt::OtherFocusReason);
    m_edit->setModified(false);
    m_edit->SetLastText(m_edit->text());
}

COLORREF CYogoBar::GetYogoColor() const {
    return SelectedColor(ColorCombo(), m_custom);
}

int CYogoBar::GetYogoColorIndex() const {
    return SelectedColorIndex(ColorCombo());
}

void CYogoBar::SetEditModify(bool modified) {
    YogoCombo()->lineEdit()->setModified(modified);
}

bool CYogoBar::IsEditModified() const {
    return YogoCombo()->lineEdit()->isModified();
}

void CYogoBar::SetYogoComboActive(bool active) {
    YogoCombo()->setEnabled(active);
}

void CYogoBar::SetLastText(const std::string& text) {
    m_edit->SetLastText(QString::fromStdString(Sjis::ToUtf8(text)));
}

void CYogoBar::SyncLastText() {
    // Records the field's current text, so only later changes set the flag in keyReleaseEvent.
    m_edit->SetLastText(m_edit->text());
}

std::vector<std::string> CYogoBar::GetYogoHistory() const {
    const QComboBox* combo = YogoCombo();
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(combo->count()));
    for (int i = 0; i < combo->count(); ++i) {
        // Entries come back in list order, oldest first, converted to CP932.
        entries.push_back(Sjis::FromUtf8(combo->itemText(i).toStdString()));
    }
    return entries;
}

void CYogoBar::ClearHistory() {
    QComboBox* combo = YogoCombo();
    const QString typed = combo->currentText();
    const bool modified = m_edit->isModified();
    // Clearing an editable combo also empties its edit text, so the typed text and flag are put
    // back afterwards.
    combo->clear();
    combo->setEditText(typed);
    m_edit->setModified(modified);
}

namespace {

// The history's entries live in this section under the keys "0", "1" and so on.
constexpr const char* kHistorySection = "PUBLIC";
// The buffer a history value is read into: 256 bytes and the end mark.
constexpr std::size_t kHistoryBuffer = 257;

} // namespace

void CYogoBar::LoadHistory(const std::filesystem::path& file) {
    std::vector<std::string> entries;
    try {
        const ProfileFile history(file, ProfileFlavor::IniFile);
        // Reading stops at the first empty or missing key: with keys 0, 1 and 3, only 0 and 1 are
        // loaded.
        for (int n = 0;; ++n) {
            std::string value =
                history.GetString(kHistorySection, std::to_string(n), "", kHistoryBuffer);
            if (value.empty()) {
                break;
            }
            entries.push_back(std::move(value));
        }
    } catch (const std::exception&) {
        // An unreadable file is an empty history from where it failed; the bar is made anyway.
    }
    QComboBox* combo = YogoCombo();
    // ClearHistory keeps the field. The second save restores the field after the adds, since
    // adding to an empty combo puts the first entry into its field.
    ClearHistory();
    const QString typed = combo->currentText();
    const bool modified = m_edit->isModified();
    for (const std::string& entry : entries) {
        combo->addItem(QString::fromStdString(Sjis::ToUtf8(entry)));
    }
    combo->setEditText(typed);
    m_edit->setModified(modified);
}

bool CYogoBar::SaveHistory(const std::filesystem::path& file) const {
    try {
        ProfileFile history(file, ProfileFlavor::IniFile);
        ProfileBatch batch(history);
        // The old section goes first, so keys from a longer earlier history do not remain. For
        // example, after a save of 10 entries, a save of 4 leaves no keys 4 to 9.
        history.DeleteSection(kHistorySection);
        const std::vector<std::string> entries = GetYogoHistory();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i].empty()) {
                // Each entry's key is its position in the list.
                history.WriteString(kHistorySection, std::to_string(i), entries[i]);
            }
        }
        // The writes are gathered in the batch, and its Commit decides the result. Any exception
        // gives false.
        return batch.Commit();
    } catch (const std::exception&) {
        return false;
    }
}

CProcessColorBar::CProcessColorBar(QWidget* parent)
    : CCommandBar(ID_BAR_KOUTEI, UtfText("工程ツールバー"), parent, CSize(76, 29)) {
    // The process colour bar has only the colour combo.
    AddColorCombo(kKouteiColorComboId);
}

void CProcessColorBar::SetColorSource(CustomColorSource custom) {
    m_custom = custom;
    ColorCombo()->SetCustomColorSource(std::move(custom));
}

void CProcessColorBar::SetKouteiColor(COLORREF color) {
    SelectColor(ColorCombo(), color);
}

COLORREF CProcessColorBar::GetKouteiColor() const {
    return SelectedColor(ColorCombo(), m_custom);
}

int CProcessColorBar::GetKouteiColorIndex() const {
    return SelectedColorIndex(ColorCombo());
}

CZukeiToolBar::CZukeiToolBar(QWidget* parent)
    : CCommandBar(ID_BAR_ZUKEI, UtfText("線画ツールバー"), parent) {}

CSizingToolBar::CSizingToolBar(QWidget* parent)
    : CCommandBar(ID_BAR_CHART, UtfText("山積ツールバー"), parent) {}

// ---- The tool palette --------------------------------------------------------------------------

const std::vector<UINT>& CFrameToolBar::Commands() {
    // The grid follows this order row by row.
    static const std::vector<UINT> commands = {
        ID_MODE_DRAW,      ID_MODE_EDIT,     ID_MODE_COPY,   ID_MODE_MOVE, ID_EDIT_DELETE,
        ID_EDIT_UNDO,      ID_KOUMOKU_RULES, ID_MODE_KOUTEI, ID_MODE_YOGO, ID_MODE_EVENT,
        ID_MODE_SHINCYOKU, ID_MODE_ZUKEI,    ID_MODE_OBJECT, ID_SET_FILL};
    return commands;
}

CFrameToolBar::CFrameToolBar(QWidget* parent, const ActionLookup& actionFor)
    : QDockWidget(UtfText("ツールパレット"), parent) {
    setObjectName(QString::number(kId));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                QDockWidget::DockWidgetClosable);
    m_buttons = new QWidget(this);
    m_grid = new QGridLayout(m_buttons);
    m_grid->setContentsMargins(2, 2, 2, 2);
    m_grid->setSpacing(1);
    for (UINT id : Commands()) {
        auto* tool = new QToolButton(m_buttons);
        tool->setDefaultAction(actionFor(id));
        tool->setAutoRaise(true);
        tool->setIconSize(QSize(16, 15));
        m_tools.push_back(tool);
    }
    setWidget(m_buttons);
    // The first arrangement assumes a width of 185 pixels.
    Arrange(185);
}

CFrameToolBar::~CFrameToolBar() = default;

void CFrameToolBar::FloatAt(const QPoint& topLeft, int width) {
    setFloating(true);
    // Both sides of the dock's frame are taken from the outer width to get the width left for the
    // grid.
    const int frame = 2 * style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, this);
    // The grid is arranged before its size hint is read, so the height below reflects the new
    // number of rows.
    Arrange(width - frame);
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    resize(width, m_grid->sizeHint().height() + title + frame);
    move(topLeft);
}

void CFrameToolBar::resizeEvent(QResizeEvent* event) {
    QDockWidget::resizeEvent(event);
    // Each resize reflows the buttons to the new width of the button area.
    Arrange(m_buttons->width());
}

void CFrameToolBar::Arrange(int width) {
    // One column takes a button's width plus the grid spacing; the 4 taken from the width below is
    // the grid's 2-pixel left and right margins.
    const int step = m_tools.front()->sizeHint().width() + m_grid->spacing();
    // For example, with 23-pixel buttons and spacing 1, a width of 185 gives (185 - 4) / 24 = 7
    // columns, so the 14 tools take two rows. There is always at least one column.
    const int columns = std::max(1, (width - 4) / std::max(step, 1));
    // An unchanged column count keeps the grid as it is, so resizing within a column count does
    // not relayout.
    if (columns == m_columns) {
        return;
    }
    m_columns = columns;
    for (QToolButton* tool : m_tools) {
        m_grid->removeWidget(tool);
    }
    for (std::size_t i = 0; i < m_tools.size(); ++i) {
        // Tool i goes to row i / columns, column i % columns.
        m_grid->addWidget(m_tools[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    }
}

// ---- The function bar
// ----------------------------------------------------------------------------

CModeBar::CModeBar(QWidget* parent, const ActionLookup& actionFor)
    : QToolBar(UtfText("ファンクションバー"), parent) {
    setObjectName(QString::number(kId));
    struct Button {
        UINT id;
        const char* text;
    };
    // The template's buttons, in four framed groups and the four attribute buttons.
    const std::vector<std::vector<Button>> groups = {
        {{ID_FILE_NEW, "新規作成"},
         {ID_FILE_OPEN, "開　く"},
         {ID_FILE_SAVE, "上書き保存"},
         {ID_FILE_PRINT, "印　刷"},
         {ID_FILE_PRINT_PREVIEW, "プレビュー"},
         {ID_VIEW_YOGO_LIST, "用語一覧"},
         {ID_SET_INITIAL, "初期設定"},
         {ID_SET_CALENDAR, "カレンダ"},
         {ID_SET_PRINT_HEADER, "印刷ヘッダ"}},
        {{ID_MODE_DRAW, "作図モード"},
         {ID_MODE_EDIT, "編集モード"},
         {ID_MODE_COPY, "複写モード"},
         {ID_MODE_MOVE, "移動モード"},
         {ID_EDIT_UNDO, "ｱﾝﾄﾞｩ/ﾘﾄﾞｩ"},
         {ID_EDIT_DELETE, "消　去"}},
        {{ID_MODE_KOUTEI, "工程線"},
         {ID_MODE_YOGO, "用　語"},
         {ID_MODE_EVENT, "行　事"},
         {ID_MODE_SHINCYOKU, "進捗線"},
         {ID_MODE_OBJECT, "ｵﾌﾞｼﾞｪｸﾄ"},
         {ID_MODE_ZUKEI, "線　画"}},
        {{ID_ZOOM_IN, "拡大(+)"}, {ID_ZOOM_NORMAL, "等倍(･)"}, {ID_ZOOM_OUT, "縮小(-)"}},
        {{ID_KOUTEI_ATTR_BULK, "属性"},
         {ID_YOGO_ATTR_BULK, "属性"},
         {ID_EVENT_ATTR_BULK, "属性"},
         {ID_ZUKEI_ATTR_BULK, "属性"}},
    };
    // Each group is one widget of the bar, so that a narrow window moves the groups that do not
    // fit into the bar's extension rather than widening the window.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        auto* holder = new QFrame(this);
        // Only the first four groups are framed; the attribute buttons stand without a frame.
        if (g < 4) { // the template's four static frames
            holder->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        }
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->setSpacing(1);
        for (const Button& b : groups[g]) {
            QPushButton* button = nullptr;
            QAction* action = actionFor(b.id);
            // MakeModeButton returns null for ids outside its table, and those ids get a plain
            // push button.
            if (CModeButton* mode = MakeModeButton(b.id, UtfText(b.text), holder)) {
                // The state shows on the button's face; a click runs the command.
                const auto follow = [mode, action] {
                    mode->setEnabled(action->isEnabled());
                    mode->SetCheck(action->isChecked() ? 1 : 0);
                };
                connect(action, &QAction::changed, mode, follow);
                // Each change of the action updates the button, and this first call gives it the
                // action's state at once.
                follow();
                m_modeButtons[b.id] = mode;
                button = mode;
            } else {
                button = new QPushButton(UtfText(b.text), holder);
                const auto follow = [button, action] {
                    button->setEnabled(action->isEnabled());
                    // Plain buttons also copy whether the action can be checked.
                    button->setCheckable(action->isCheckable());
                    button->setChecked(action->isChecked());
                };
                connect(action, &QAction::changed, button, follow);
                follow();
            }
            button->setObjectName(QString::number(b.id));
            // With no focus, a click leaves the keyboard focus in the chart or the term field.
            button->setFocusPolicy(Qt::NoFocus);
            // The click only triggers the action; the button's face then follows through the
            // action's changed signal.
            connect(button, &QPushButton::clicked, action, [action] { action->trigger(); });
            layout->addWidget(button);
            // m_buttons holds every button, while m_modeButtons holds only the mode buttons.
            m_buttons[b.id] = button;
        }
        addWidget(holder);
    }
}

CModeBar::~CModeBar() = default;

// Looks the id up in a fixed table. Listed ids get a CModeButton, with the table's checked and
// unchecked colours unless ownColors is set; other ids get null. For example, ID_VIEW_YOGO_LIST is
// yellow when checked and dark yellow when not.
CModeButton* CModeBar::MakeModeButton(UINT id, const QString& text, QWidget* parent) {
    // The four edit operations in cyan, the six object modes in the buttons' own green and the
    // term list in yellow; the other buttons show no state.
    struct ModeColors {
        UINT id;
        bool ownColors;
        COLORREF checked;
        COLORREF unchecked;
    };
    static constexpr COLORREF kCyan = RGB(0, 255, 255);
    static constexpr COLORREF kDarkCyan = RGB(0, 128, 128);
    static constexpr ModeColors kModeButtons[] = {
        {ID_MODE_DRAW, false, kCyan, kDarkCyan},
        {ID_MODE_EDIT, false, kCyan, kDarkCyan},
        {ID_MODE_COPY, false, kCyan, kDarkCyan},
        {ID_MODE_MOVE, false, kCyan, kDarkCyan},
        {ID_MODE_KOUTEI, true, 0, 0},
        {ID_MODE_YOGO, true, 0, 0},
        {ID_MODE_EVENT, true, 0, 0},
        {ID_MODE_SHINCYOKU, true, 0, 0},
        {ID_MODE_OBJECT, true, 0, 0},
        {ID_MODE_ZUKEI, true, 0, 0},
        {ID_VIEW_YOGO_LIST, false, RGB(255, 255, 0), RGB(128, 128, 0)},
    };
    const auto* entry = std::find_if(std::begin(kModeButtons), std::end(kModeButtons),
                                     [id](const ModeColors& m) { return m.id == id; });
    if (entry == std::end(kModeButtons)) {
        return nullptr;
    }
    auto* button = new CModeButton(text, parent);
    // With ownColors set, the table's zero colours are not used, and the button keeps its own.
    if (!entry->ownColors) {
        button->SetColors(entry->checked, entry->unchecked);
    }
    return button;
}

CModeButton* CModeBar::ModeButton(UINT id) const {
    auto it = m_modeButtons.find(id);
    // An id without a mode button gives null.
    return it == m_modeButtons.end() ? nullptr : it->second;
}

QPushButton* CModeBar::Button(UINT id) const {
    auto it = m_buttons.find(id);
    // An id not on the bar gives null.
    return it == m_buttons.end() ? nullptr : it->second;
}

} // namespace tembra
