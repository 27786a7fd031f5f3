// The one place that installs the program's shared services: every accessor answers from the
// installed context, the drawing values follow its settings, and the previous context comes back.
#include "document/AppContext.h"

#include "document/AppState.h"
#include "document/TembraDoc.h"
#include "document/daycount/CalendarReturn.h"
#include "document/files/ForeignStreams.h"
#include "model/AppDrawSettings.h"
#include "model/ConfigBase.h"
#include "platform/FontCatalog.h"
#include "platform/RecordingDC.h"
#include "platform/Ui.h"
#include "render/DrawSettings.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace tembra {
namespace {

// A font catalog that knows only the face named "Face".
class OneFaceCatalog : public IFontCatalog {
public:
    bool FindFace(std::string_view face, LOGFONT& out) const override {
        if (face != "Face")
            return false;
        out.SetFaceName("Face");
        return true;
    }
    std::vector<std::string> FaceNames() const override { return {"Face"}; }
};

// Foreign streams that refuse every load and store.
class NoStreams : public IForeignStreams {
public:
    BOOL LoadDosDocument(CTembraDoc&, CArchive&) override { return FALSE; }
    BOOL StoreDosDocument(CTembraDoc&, CArchive&, const std::string&) override { return FALSE; }
    std::unique_ptr<CTembraDoc> ReadBackDosDocument(CTembraDoc&) override { return nullptr; }
    BOOL LoadTextData(CTembraDoc&, CArchive&) override { return FALSE; }
};

// A calendar return route that refuses both ways.
class NoReturn : public ICalendarReturn {
public:
    bool ReturnAsProposed(CTembraDoc&) override { return false; }
    bool ReturnWith(CTembraDoc&, const DayConversion&) override { return false; }
};

TEST(AppContextTest, InstallsEveryServiceAndPutsThePreviousBack) {
    // The defaults are taken before installing, so that the restore can be checked against them.
    CConfigBase* defaultConfig = GetAppConfig();
    CAppState* defaultState = GetAppState();
    IUiServices* defaultUi = &Ui();
    const IFontCatalog* defaultFonts = &FontCatalog();
    const DrawSettings defaultDrawing = GetDrawSettings();

    CConfigBase config;
    config.Read(FALSE);
    // Black background is switched on, so the installed drawing values must show it.
    config.SetSystemWord(CConfigBase::kSysBlackBack, 1);
    CAppState state;
    test::ScriptedUi ui;
    OneFaceCatalog fonts;
    NoStreams streams;
    NoReturn route;
    // Counts the calls to the screen-DC factory.
    int screens = 0;
    {
        AppContext context;
        context.config = &config;
        context.state = &state;
        context.ui = &ui;
        context.screenDC = [&screens] {
            ++screens;
            return std::make_unique<CRecordingDC>(CRecordingDC::Device::Screen);
        };
        context.fonts = &fonts;
        context.flipY = true;
        context.foreignStreams = &streams;
        context.calendarReturn = &route;
        // The context is moved into the scoped installer; the accessors answer from it until the
        // end of this block.
        const ScopedAppContext installed(std::move(context));

        EXPECT_EQ(GetAppConfig(), &config);
        EXPECT_EQ(GetAppState(), &state);
        EXPECT_EQ(&Ui(), &ui);
        // Each CreateScreenDC call goes through the installed factory, so the count becomes 1.
        EXPECT_NE(CreateScreenDC(), nullptr);
        EXPECT_EQ(screens, 1);
        EXPECT_EQ(GetForeignStreams(), &streams);
        EXPECT_EQ(GetCalendarReturn(), &route);
        LOGFONT found;
        EXPECT_TRUE(FontCatalog().FindFace("Face", found));
        // The drawing values follow the installed settings and option.
        EXPECT_TRUE(GetAppFlipY());
        EXPECT_TRUE(GetDrawSettings().flipY);
        EXPECT_TRUE(GetDrawSettings().blackBack);
    }
    // Leaving the block restores every previous accessor; streams and return route go back to
    // null.
    EXPECT_EQ(GetAppConfig(), defaultConfig);
    EXPECT_EQ(GetAppState(), defaultState);
    EXPECT_EQ(&Ui(), defaultUi);
    EXPECT_EQ(&FontCatalog(), defaultFonts);
    EXPECT_FALSE(GetAppFlipY());
    EXPECT_EQ(GetForeignStreams(), nullptr);
    EXPECT_EQ(GetCalendarReturn(), nullptr);
    EXPECT_EQ(GetDrawSettings().flipY, defaultDrawing.flipY);
    EXPECT_EQ(GetDrawSettings().blackBack, defaultDrawing.blackBack);
}

} // namespace
} // namespace tembra
