// The Preview page with the game's own files: an executable in a synthetic game folder is drawn with the
// folder's glyphs and picture, a chosen folder and language are read and remembered, the grid's keys
// show the game's texts, and the menu is saved as a picture.
#include "tests/support/base/files.h"
#include "tests/support/game/game_folder_writer.h"
#include "tests/support/game/txd_writer.h"
#include "tests/ui/window_fixture.h"

#include <chrono>
#include <filesystem>

class PreviewGameTest : public WindowFixture {
    Q_OBJECT

    // A game folder with the shipped key texts, marked with the language outside American English.
    static void WriteGameFolder(const std::string& folder, const std::string& language = "american")
    {
        test::GameFolderPlan plan;
        plan.language = language;
        plan.atlasSize = 128;
        plan.pictureSize = 16;
        plan.texts = test::ShippedKeyTexts();
        if (language != "american")
            for (test::GxtEntry& entry : plan.texts)
                entry.text += " (" + language + ")";
        test::WriteGameFolder(folder, plan);
    }

    static QString ShippedText(const QString& key)
    {
        for (const test::GxtEntry& entry : test::ShippedKeyTexts())
            if (Q(entry.key) == key)
                return Q(entry.text);
        return {};
    }

    bool AnyWarningHolding(const QString& part)
    {
        for (int i = 0; i < w->PreviewWarnings->count(); ++i)
            if (w->PreviewWarnings->item(i)->text().contains(part))
                return true;
        return false;
    }

    void ShowTable(int n)
    {
        Select(n);
        w->Groups->setCurrentWidget(w->PreviewPage);
        QTRY_VERIFY(w->PreviewCanvas->HasLayout());
    }

    // How many pixels of the canvas inside `rect` are close to the colour.
    static int PixelsNear(const QImage& image, const QRect& rect, QColor colour)
    {
        int count = 0;
        for (int y = std::max(0, rect.top()); y <= std::min(image.height() - 1, rect.bottom()); ++y)
            for (int x = std::max(0, rect.left()); x <= std::min(image.width() - 1, rect.right()); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) <
                    24)
                    ++count;
            }
        return count;
    }

    // The widget rectangle of a frame rectangle.
    QRect OnCanvas(const QRectF& frameRect)
    {
        const QRectF f = w->PreviewCanvas->FrameRect();
        return QRectF(f.left() + frameRect.left() * f.width() / 640, f.top() + frameRect.top() * f.height() / 448,
                      frameRect.width() * f.width() / 640, frameRect.height() * f.height() / 448)
            .toRect();
    }

private slots:
    void theExecutablesFolderGivesTheGamesGlyphsAndPicture()
    {
        WriteGameFolder(fx->dir.Path());
        Open(StockExe());
        ShowTable(4);
        QVERIFY(w->PreviewCanvas->ShowsGameFiles());
        QCOMPARE(w->PreviewPage->GameFolderLabel->toolTip(),
                 QStringLiteral("Game folder: ") + QFileInfo(Q(fx->dir.File("gta_sa.exe"))).absolutePath());
        QVERIFY(!AnyWarningHolding(QStringLiteral(".gxt")));
        QVERIFY(!AnyWarningHolding(QStringLiteral(".txd")));

        const QImage shown = w->PreviewCanvas->grab().toImage();
        // The picture of screen 4 (back7) in its corner, tinted white: the writer's stripes.
        const QRect corner = OnCanvas(QRectF(384, 0, 256, 256));
        QVERIFY(PixelsNear(shown, corner, QColor(200, 90, 95)) + PixelsNear(shown, corner, QColor(200, 50, 95)) >
                corner.width() * corner.height() / 2);
        // Every drawn line: the game's glyphs in the menu colours, their black outline around them.
        int lines = 0;
        for (int i = 0; i < kLineCount; ++i) {
            const QRect r = w->PreviewCanvas->LineRect(i).toRect();
            if (r.isEmpty())
                continue;
            ++lines;
            QVERIFY2(PixelsNear(shown, r, QColor(74, 90, 107)) + PixelsNear(shown, r, QColor(172, 203, 241)) > 10,
                     qPrintable(QString::number(i)));
        }
        QVERIFY(lines > 0);

        // The grid's keys show the game's texts.
        const QString key = Cell(2, 1);
        QVERIFY(!key.isEmpty());
        QVERIFY(!ShippedText(key).isEmpty());
        QCOMPARE(w->Monitor->item(1, 2)->toolTip(), ShippedText(key));
        w->Monitor->SetCell(2, 1, QStringLiteral("NOKEY"));
        QCOMPARE(w->Monitor->item(1, 2)->toolTip(), QString());
        QTRY_VERIFY(w->PreviewWarnings->count() > 0);
        QCOMPARE(w->PreviewWarnings->item(w->PreviewWarnings->count() - 1)->text(),
                 QStringLiteral("text/american.gxt has no key 'NOKEY'"));
    }

    // A large picture with mip levels (as HD packs ship them) is drawn from the smallest level that
    // covers its place: here level 0 is red and every smaller level green, so green shows.
    void aLargePictureIsDrawnFromTheLevelCoveringItsPlace()
    {
        WriteGameFolder(fx->dir.Path());
        const std::string red("\x00\xF8\x00\xF8\x00\x00\x00\x00", 8);  // DXT1 blocks of one colour
        const std::string green("\xE0\x07\xE0\x07\x00\x00\x00\x00", 8);
        const auto blocks = [](const std::string& block, int side) {
            std::string all;
            for (int i = 0; i < std::max(1, side / 4) * std::max(1, side / 4); ++i)
                all += block;
            return all;
        };
        test::TxdTexturePlan back7 = test::DxtTexture("back7", 1, 2048, 2048, blocks(red, 2048));
        for (int side = 1024; side >= 1; side /= 2)
            back7.levels.push_back(blocks(green, side));
        test::WriteText(fx->dir.File("models/fronten2.txd"), test::TxdBytes({back7}));
        Open(StockExe());
        ShowTable(4);
        QVERIFY(w->PreviewCanvas->ShowsGameFiles());
        const QImage shown = w->PreviewCanvas->grab().toImage();
        const QRect corner = OnCanvas(QRectF(384, 0, 256, 256));
        QVERIFY(corner.width() < 1024);  // smaller than the first level below 2048
        QVERIFY(PixelsNear(shown, corner, QColor(0, 255, 0)) > corner.width() * corner.height() / 2);
        QCOMPARE(PixelsNear(shown, corner, QColor(255, 0, 0)), 0);
    }

    // The Audio Setup screen's radio icons are sprites too; without its own picture the place still shows.
    void aMissingPictureKeepsItsPlaceBesideTheRadioIcons()
    {
        test::GameFolderPlan plan;
        plan.atlasSize = 128;
        plan.pictureSize = 16;
        plan.texts = test::ShippedKeyTexts();
        plan.radioIcons = true;
        plan.leftOutPicture = "back5";
        test::WriteGameFolder(fx->dir.Path(), plan);
        Open(StockExe());
        ShowTable(3);
        QVERIFY(AnyWarningHolding(QStringLiteral("back5")));

        const QImage shown = w->PreviewCanvas->grab().toImage();
        const QRect place = OnCanvas(QRectF(192, 0, 256, 256));
        QVERIFY(PixelsNear(shown, place, QColor(28, 28, 34)) > place.width() * place.height() / 4);
        const QRect icons = OnCanvas(QRectF(0, 256, 640, 192));
        QVERIFY(PixelsNear(shown, icons, QColor(140, 90, 140)) + PixelsNear(shown, icons, QColor(140, 50, 140)) > 20);
    }

    // The map's archive replaced after the folder was read: the tiles the paint asks for are refused,
    // and the warnings say so rather than leave the map's window empty without a word.
    void aMapArchiveReplacedSinceItWasReadIsSaidInTheWarnings()
    {
        test::GameFolderPlan plan;
        plan.atlasSize = 128;
        plan.pictureSize = 16;
        plan.texts = test::ShippedKeyTexts();
        plan.radarTileSize = 8;
        test::WriteGameFolder(fx->dir.Path(), plan);
        Open(StockExe());
        const std::string archive = fx->dir.File("models/gta3.img");
        const auto readAt = std::filesystem::last_write_time(std::filesystem::u8path(archive));
        test::WriteBytes(archive, test::ReadBytes(archive));  // the same bytes, another file
        std::filesystem::last_write_time(std::filesystem::u8path(archive), readAt + std::chrono::seconds(2));
        ShowTable(5);
        QTRY_VERIFY(AnyWarningHolding(QStringLiteral("gta3.img has changed since it was read")));
    }

    void withoutGameFilesThePreviewStandsInAsBefore()
    {
        Open(StockExe());
        ShowTable(4);
        QVERIFY(!w->PreviewCanvas->ShowsGameFiles());
        QVERIFY(w->PreviewPage->GameFolderLabel->toolTip().startsWith(QStringLiteral("No game files in ")));
        QVERIFY(!AnyWarningHolding(QStringLiteral("game folder")));
        QVERIFY(!w->PreviewCanvas->LineRect(0).isEmpty());
    }

    void aChosenFolderAndLanguageAreReadAndRemembered()
    {
        test::TempDir game;
        WriteGameFolder(game.Path(), "german");
        Open(StockExe());
        ShowTable(4);
        QVERIFY(!w->PreviewCanvas->ShowsGameFiles());

        dialogs->folderAnswers.push_back(Q(game.Path()));
        QTest::mouseClick(w->PreviewPage->GameFolderButton, Qt::LeftButton);
        QCOMPARE(w->PreviewPage->GameFolder(), Q(game.Path()));
        QTRY_VERIFY(w->PreviewCanvas->ShowsGameFiles());  // the pictures and fonts, while the texts are missing
        QVERIFY(AnyWarningHolding(QStringLiteral("text/american.gxt is not in the game folder")));

        w->PreviewPage->LanguageBox->setFocus();
        const int german = w->PreviewPage->LanguageBox->findData(QStringLiteral("german"));
        w->PreviewPage->LanguageBox->setCurrentIndex(german);
        emit w->PreviewPage->LanguageBox->activated(german);
        QTRY_VERIFY(!AnyWarningHolding(QStringLiteral(".gxt")));
        QCOMPARE(w->edtMenuTableName->toolTip(),
                 ShippedText(w->edtMenuTableName->text()) + QStringLiteral(" (german)"));

        // A new window starts with both choices.
        FakeDialogs otherDialogs;
        TFrmMain again(otherDialogs, fx->dir.Path() + "/");
        QCOMPARE(again.PreviewPage->GameFolder(), Q(game.Path()));
        QCOMPARE(again.PreviewPage->LanguageBox->currentData().toString(), QStringLiteral("german"));
    }

    void thePreviewIsSavedAsAPicture()
    {
        WriteGameFolder(fx->dir.Path());
        Open(StockExe());
        ShowTable(4);
        const QString path = Q(fx->dir.File("preview.png"));
        dialogs->pictureAnswers.push_back(path);
        w->PreviewPage->SavePicture();
        QImage picture(path);
        QCOMPARE(picture.size(), QSize(1024, 768));
        QVERIFY(PixelsNear(picture, QRect(700, 100, 200, 200), QColor(200, 90, 95)) > 1000);  // back7 in its corner
        QVERIFY(dialogs->shown.empty());

        dialogs->pictureAnswers.push_back(Q(fx->dir.File("no/such/folder/p.png")));
        w->PreviewPage->SavePicture();
        QCOMPARE(dialogs->shown.size(), std::size_t{1});
        QVERIFY(dialogs->shown[0].failure);
    }
};

KELVARO_WINDOW_TEST_MAIN(PreviewGameTest)

#include "preview_game_test.moc"
