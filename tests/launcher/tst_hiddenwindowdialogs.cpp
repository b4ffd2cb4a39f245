// The launcher's boxes and dialogs while its window is hidden, as they come at
// start or from the tray: each is shown for real, modal, with no visible window
// of the launcher's to belong to (on Wayland: no parent surface), appears, and
// closes again. Runs on the offscreen platform and once more under weston.
#include "common/modalseam.h"
#include "common/screencentring.h"
#include "launcherapp.h"
#include "messageboxes.h"
#include "recent/recentlist.h"
#include "tfrmmain.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillfare;
using namespace common;

class TestHiddenWindowDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        setLauncherSettingsPathForTests(m_config.filePath(QStringLiteral("Quillfare.ini")));
        setUpApplication();
    }

    void appearsAndCloses_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        for (bool before : {false, true}) {
            const char *state = before ? "hidden again" : "never shown";
            QTest::addRow("error box, window %s", state) << "error" << before << "QMessageBox"
                                                         << "Quillfare";
            QTest::addRow("warning, window %s", state) << "warning" << before << "QMessageBox"
                                                       << "Warning";
            QTest::addRow("Browse, window %s", state) << "browse" << before << "QFileDialog"
                                                      << "Open";
        }
    }

    void appearsAndCloses()
    {
        QFETCH(QString, what);
        QFETCH(bool, shownBefore);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        ScriptedModals modals;
        TfrmMain f;
        if (shownBefore) {
            f.Mostrar1Click();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            f.Ocultar1Click();
        }
        QVERIFY(f.isHidden());

        // The real modal loop, ended once the window system shows the dialog.
        bool exposed = false;
        bool placedByUs = false;
        ModalSeam::answerNextDialog([&](QDialog &dialog) {
            QTimer::singleShot(0, &dialog, [&] {
                exposed = QTest::qWaitForWindowExposed(&dialog);
                placedByUs = dialog.testAttribute(Qt::WA_Moved);
                dialog.reject();
            });
            return dialog.exec();
        });
        if (what == QLatin1String("error"))
            showErrorBox(&f, QStringLiteral("Unable to write to /x/Quillfare.ini"));
        else if (what == QLatin1String("warning"))
            showCantOpenWarning();
        else
            f.btnExaminarClick();

        QVERIFY(exposed);
        const QList<ModalSeam::Record> records = ModalSeam::takeRecords();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].kind, kind);
        QCOMPARE(records[0].title, title);
        QVERIFY(f.isHidden());
        // A box with no window to stand over is centred on the screen, where
        // the program may place windows; elsewhere the compositor places it.
        if (records[0].messageBox)
            QCOMPARE(placedByUs, !compositorPlacesWindows());
    }
};

QTEST_MAIN(TestHiddenWindowDialogs)
#include "tst_hiddenwindowdialogs.moc"
