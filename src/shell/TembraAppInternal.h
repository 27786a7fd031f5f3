// What the files of CTembraApp share: the chart records behind its windows, the MDI child that
// asks before it closes, and a few texts and helpers.
#pragma once

#include "platform/Document.h"
#include "platform/Sjis.h"
#include "shell/ChartWindowFactory.h"
#include "shell/TembraApp.h"
#include "shell/core/DocumentCommands.h"
#include "shell/core/FrameRules.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QList>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStandardPaths>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tembra {

class CDocumentState;

namespace appinternal {

// "%1 への変更を保存しますか?" and the title of the save dialog.
inline constexpr UINT IDP_ASK_TO_SAVE = 61699;
inline constexpr UINT IDS_SAVEFILE = 61441;
inline constexpr UINT IDS_OPENFILE = 61440;

// This platform embeds no chart in another program's document.
inline constexpr char kNoEmbedding[] =
    "Tembra+ は他のプログラムの文書に埋め込んで使うことはできません。";

// An MDI child that asks before it closes.
class CChartSubWindow : public QMdiSubWindow {
public:
    explicit CChartSubWindow(std::function<bool(QMdiSubWindow*)> closing)
        : m_closing(std::move(closing)) {
        setAttribute(Qt::WA_DeleteOnClose);
        // Ctrl+F4 is the main window's, wherever the focus lies in it (CMainFrame); where the
        // desktop's keys for closing include it, the window's own menu leaves it to the main
        // window and keeps the others.
        if (QMenu* menu = systemMenu()) {
            for (QAction* action : menu->actions()) {
                QList<QKeySequence> keys = action->shortcuts();
                if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4)) > 0) {
                    action->setShortcuts(keys);
                }
            }
        }
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        if (m_closing && !m_closing(this)) {
            event->ignore();
            return;
        }
        QMdiSubWindow::closeEvent(event);
    }

private:
    std::function<bool(QMdiSubWindow*)> m_closing;
};

inline QString Utf(const std::string& cp932) {
    return QString::fromStdString(Sjis::ToUtf8(cp932));
}

// The user's documents folder, or the home folder where there is none.
inline std::string DocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents.toStdString();
    }
    return QDir::homePath().toStdString();
}

// A chart window's title: the chart's, with its file's name as the file system has it and the
// place of the modified mark.
inline QString WindowTitle(const CDocument& document) {
    return QString::fromStdString(TitleAsShown(document.GetTitle(), document.GetPathName())) +
           QStringLiteral("[*]");
}

} // namespace appinternal

struct CTembraApp::ChartWindow {
    std::unique_ptr<IChartWindow> window;
    QMdiSubWindow* sub = nullptr;
};

// Made and taken down where the documents are opened and closed (TembraAppCharts.cpp); the other
// files of the application read a chart through its state, the framework document's path, title
// and modified flag through state.GetDocument().
struct CTembraApp::Chart {
    explicit Chart(std::unique_ptr<CTembraDoc> opened);
    ~Chart();
    Chart(const Chart&) = delete;
    Chart& operator=(const Chart&) = delete;

    std::unique_ptr<CTembraDoc> document;
    CDocumentState& state;
    std::unique_ptr<CDocumentCommands> commands;
    std::vector<ChartWindow> windows;
    // The path the chart had when it was opened or last listed among the recent files.
    std::string listedPath;
};

} // namespace tembra
