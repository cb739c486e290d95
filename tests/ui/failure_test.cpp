// How failures reach the user, and the pictures the window decodes.
#include "tests/ui/window_fixture.h"

// The window and the fake dialogs come from the fixture; a test reads the outcome from the boxes
// recorded in dialogs->shown.
class FailureTest : public WindowFixture {
    Q_OBJECT

private slots:
    void failureCaptionRule_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");
        QTest::newRow("plain") << "/usr/lib/kelvaro/kelvaro"
                               << "kelvaro";
        QTest::newRow("dots") << "/opt/Project1.exe"
                              << "Project1";
        // The caption ends at the first dot of the file name, and a name in capitals keeps just
        // its first one: MENU.ED.EXE gives Menu.
        QTest::newRow("upper") << "C:/Tools/MENU.ED.EXE"
                               << "Menu";
    }
    void failureCaptionRule()
    {
        QFETCH(QString, path);
        QFETCH(QString, caption);
        QCOMPARE(FailureCaption(path), caption);
    }
    void aFailureEscapingAnEventIsShown()
    {
        // The throw happens once QTRY_COMPARE runs the event loop, outside this method's own
        // calls, so no catch here could see it.
        QTimer::singleShot(0, [] { throw Failure("Disk full"); });
        QTRY_COMPARE(dialogs->shown.size(), 1u);
        QCOMPARE(dialogs->shown[0].text, QStringLiteral("Disk full."));
        QVERIFY(dialogs->shown[0].failure);
        QVERIFY(w->isEnabled());
    }
    void jpegDecoding()
    {
        QFile logo(QStringLiteral(":/img/logo.jpg"));
        QVERIFY(logo.open(QIODevice::ReadOnly));
        const QByteArray data = logo.readAll();
        QCOMPARE(DecodeJpeg(data).size(), QSize(63, 63));
        // Half a file must give a null image, not a partly decoded picture.
        QVERIFY(DecodeJpeg(data.left(data.size() / 2)).isNull());
        QVERIFY(DecodeJpeg(QByteArray("GIF89a not a jpeg")).isNull());
        QVERIFY(DecodeJpeg(QByteArray()).isNull());
    }
};

KELVARO_WINDOW_TEST_MAIN(FailureTest)

#include "failure_test.moc"
