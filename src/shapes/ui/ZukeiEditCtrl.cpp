/*
 * Provides the Qt in-place editor for a text shape: a plain-text widget that wraps anywhere with
 * the shape's alignment, font and colour, and converts its text to and from CP932 with CR LF line
 * ends. Typed, composed and pasted text first goes through RefuseTypedText; a refusal swallows the
 * input and gives the focus back, while m_refusing keeps focusOutEvent from ending the edit
 * meanwhile. Losing the focus to another widget ends the edit through the host. QtEditWnd puts the
 * widget behind CZukeiEditWnd through a guarded pointer and a copy of its last text, so calls made
 * after the widget's deletion still answer, and InstallZukeiEditWndFactory registers the factory
 * that makes it.
 */
#include "shapes/ui/ZukeiEditCtrl.h"

#include "platform/Sjis.h"
#include "platform/qt/QtColors.h"
#include "platform/qt/QtDC.h"
#include "platform/qt/TypedTextRefusal.h"
#include "shapes/ZukeiEditWnd.h"
#include "shapes/ui/ZukeiEditHostWidget.h"

#include <QApplication>
#include <QColor>
#include <QFocusEvent>
#include <QFont>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QTextDocument>
#include <QTextOption>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace tembra {

namespace {

// Maps the style's alignment bits to Qt: centre and right as given, any other value as left.
Qt::Alignment AlignmentOf(DWORD style) {
    switch (style & ES_ALIGN_MASK) {
    case ES_CENTER:
        return Qt::AlignHCenter;
    case ES_RIGHT:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// CP932 with CR LF between paragraphs <-> Qt's text with LF between them.
QString ToQString(std::string_view cp932) {
    // Decodes to UTF-8 first, then folds each CR LF to LF; a lone CR stays as it is.
    QString text = QString::fromStdString(Sjis::ToUtf8(cp932));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// Takes the text by value so the replacements work on a copy. Paragraph separators become LF first
// so that both kinds end as CR LF: "a\nb" becomes "a\r\nb" before the CP932 encoding.
std::string FromQString(QString text) {
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return Sjis::FromUtf8(text.toStdString());
}

} // namespace

// Parents the widget to the host's edit parent; the host pointer is kept so that focusOutEvent can
// end the edit.
CZukeiEditCtrl::CZukeiEditCtrl(IZukeiEditHostWidget& host, DWORD style)
    : QPlainTextEdit(host.GetEditParent()), m_host(&host), m_style(style) {
    // Lines break between any two characters, as in the frame, and the alignment is the text's.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(AlignmentOf(style));
    option.setWrapMode(QTextOption::WrapAnywhere);
    document()->setDefaultTextOption(option);
    // Wraps at the widget's width on top of the document option, so the text reflows whenever
    // MoveWindow resizes the widget.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAnywhere);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no margin and no frame the text starts at the widget's edge, so the widget's rectangle
    // is the text area.
    document()->setDocumentMargin(0);
    // Starts with colour 0 on a white base and an empty geometry; the shape sets the real colour
    // and rectangle afterwards.
    SetTextColor(0);
    setGeometry(0, 0, 0, 0);
}

CZukeiEditCtrl::~CZukeiEditCtrl() {
    // Losing the focus while going away ends no edit.
    m_host = nullptr;
    // The callback gets the final text while the widget is still whole, so its owner can keep the
    // text after the widget has gone.
    if (m_onDestroyed) {
        m_onDestroyed(GetTextCp932());
    }
}

std::string CZukeiEditCtrl::GetTextCp932() const {
    return FromQString(toPlainText());
}

void CZukeiEditCtrl::SetTextCp932(std::string_view text) {
    setPlainText(ToQString(text));
}

void CZukeiEditCtrl::SetPointFont(const LOGFONT& pointFont) {
    // The substitutions are installed before the family is looked up.
    InstallFontSubstitutions();
    QFont font(QString::fromStdString(Sjis::ToUtf8(pointFont.FaceName())));
    // lfHeight is read in tenths of a point with its sign dropped: -120 gives 12 points; zero
    // keeps the widget's default size.
    const double points = std::abs(pointFont.lfHeight) / 10.0;
    if (points > 0.0) {
        font.setPointSizeF(points);
    }
    // Any weight from FW_BOLD up shows bold.
    font.setBold(pointFont.lfWeight >= FW_BOLD);
    font.setItalic(pointFont.lfItalic != 0);
    font.setUnderline(pointFont.lfUnderline != 0);
    font.setStrikeOut(pointFont.lfStrikeOut != 0);
    setFont(font);
}

void CZukeiEditCtrl::SetTextColor(COLORREF color) {
    // Text and base are set for the active and inactive groups so the colours stay when the window
    // loses activation; the disabled group gets only the white base.
    QPalette colours = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Text, ToQColor(color));
        colours.setColor(group, QPalette::Base, Qt::white);
    }
    colours.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    setPalette(colours);
}

bool CZukeiEditCtrl::Refuses(const QString& text) {
    // The edit does not end while the message takes the focus from it.
    m_refusing = true;
    const bool refused = RefuseTypedText(this, text);
    m_refusing = false;
    // After a refusal the focus comes back to the edit so typing can go on.
    if (refused) {
        setFocus(Qt::OtherFocusReason);
    }
    return refused;
}

void CZukeiEditCtrl::keyPressEvent(QKeyEvent* event) {
    // A key press whose text is refused is consumed before the widget sees it.
    if (Refuses(event->text())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CZukeiEditCtrl::inputMethodEvent(QInputMethodEvent* event) {
    // Only the committed string is checked, not the text still being composed.
    if (Refuses(event->commitString())) {
        // The composition ends without its text.
        QInputMethodEvent none;
        QPlainTextEdit::inputMethodEvent(&none);
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void CZukeiEditCtrl::insertFromMimeData(const QMimeData* source) {
    // Only text payloads are checked; a refused paste inserts nothing, and any other data goes to
    // the widget as usual.
    if (source != nullptr && source->hasText() && Refuses(source->text())) {
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void CZukeiEditCtrl::focusOutEvent(QFocusEvent* event) {
    // The base handler always runs; while a refusal message is up the edit stays open.
    QPlainTextEdit::focusOutEvent(event);
    if (m_refusing) {
        return;
    }
    // Only when the focus went to another widget of the program, and only while the edit runs.
    QWidget* now = QApplication::focusWidget();
    // A cleared host (set by the destructor), a disabled edit, no focus widget or the focus
    // staying here all keep the edit running.
    if (m_host != nullptr && isEnabled() && now != nullptr && now != this) {
        m_host->EndStringEdit();
    }
}

namespace {

// What the text shape owns: the widget while it lives (its parent may delete it first), and the
// text it held when it went.
class QtEditWnd final : public CZukeiEditWnd {
public:
    // The widget is made at once, and its destruction callback copies the text into m_lastText so
    // the text outlives a widget its parent deletes first.
    QtEditWnd(IZukeiEditHostWidget& host, DWORD style)
        : m_ctrl(new CZukeiEditCtrl(host, style)), m_style(style) {
        m_ctrl->OnDestroyed([this](std::string text) { m_lastText = std::move(text); });
    }
    // Clears the callback before deleting the widget so the deletion writes nothing into this
    // object; when the parent deleted the widget first the QPointer is null and nothing is
    // deleted.
    ~QtEditWnd() override {
        if (m_ctrl != nullptr) {
            m_ctrl->OnDestroyed(nullptr);
            delete m_ctrl.data();
        }
    }
    QtEditWnd(const QtEditWnd&) = delete;
    QtEditWnd& operator=(const QtEditWnd&) = delete;

    DWORD GetStyle() const override { return m_style; }
    IZukeiEditHost* GetParent() const override {
        return m_ctrl != nullptr ? m_ctrl->GetHost() : nullptr;
    }
    // Once the widget is gone the text it last held is answered, and SetWindowText replaces only
    // that copy.
    std::string GetWindowText() const override {
        return m_ctrl != nullptr ? m_ctrl->GetTextCp932() : m_lastText;
    }
    void SetWindowText(std::string_view text) override {
        if (m_ctrl != nullptr) {
            m_ctrl->SetTextCp932(text);
        } else {
            m_lastText = text;
        }
    }
    void SetEditFont(const LOGFONT& font) override {
        if (m_ctrl != nullptr) {
            m_ctrl->SetPointFont(font);
        }
    }
    void SetTextColor(COLORREF color) override {
        if (m_ctrl != nullptr) {
            m_ctrl->SetTextColor(color);
        }
    }
    void MoveWindow(const CRect& device) override {
        if (m_ctrl != nullptr) {
            CRect rect = device;
            // Normalizing gives a positive width and height even for a rectangle whose right lies
            // left of its left or whose bottom lies above its top.
            rect.NormalizeRect();
            m_ctrl->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
        }
    }
    void EnableWindow(bool enable) override {
        if (m_ctrl != nullptr) {
            m_ctrl->setEnabled(enable);
        }
    }
    // Both this and IsWindowVisible answer false once the widget is gone.
    bool IsWindowEnabled() const override { return m_ctrl != nullptr && m_ctrl->isEnabled(); }
    void ShowWindow(bool show) override {
        if (m_ctrl != nullptr) {
            m_ctrl->setVisible(show);
        }
    }
    bool IsWindowVisible() const override { return m_ctrl != nullptr && m_ctrl->isVisible(); }
    void SetFocus() override {
        if (m_ctrl != nullptr) {
            m_ctrl->setFocus(Qt::OtherFocusReason);
        }
    }

private:
    QPointer<CZukeiEditCtrl> m_ctrl;
    DWORD m_style;
    std::string m_lastText;
};

} // namespace

void InstallZukeiEditWndFactory() {
    SetZukeiEditWndFactory(
        [](IZukeiEditHost& parent, DWORD style) -> std::unique_ptr<CZukeiEditWnd> {
            // The factory answers null unless the host is a widget host with an edit parent, so
            // the shape then gets no edit window.
            auto* host = dynamic_cast<IZukeiEditHostWidget*>(&parent);
            if (host == nullptr || host->GetEditParent() == nullptr) {
                return nullptr;
            }
            return std::make_unique<QtEditWnd>(*host, style);
        });
}

} // namespace tembra
