// Prints to a real (PDF) printer on a private CUPS server that this test
// starts and stops itself (scripts/cups-session.sh), and reads the PDF back.

#include "charts/firstchart.h"
#include "common/designfonts.h"
#include "common/modalseam.h"
#include "report/chartpreview.h"
#include "report/chartreport.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace gorvenne;
using namespace common;

namespace {

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_cups;

    QString waitForJob()
    {
        QDir out(m_dir.filePath(QStringLiteral("out")));
        for (int i = 0; i < 300; ++i) {
            const QStringList jobs = out.entryList({QStringLiteral("job-*.pdf")}, QDir::Files);
            if (!jobs.isEmpty())
                return out.filePath(jobs.constFirst());
            QTest::qWait(100);
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")})
                .isEmpty())
            QSKIP("CUPS is not installed (scripts/deps.sh installs it)");
        m_cups.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_cups.start(QStringLiteral(QF_SOURCE_DIR "/scripts/cups-session.sh"),
                     {m_dir.path(), QStringLiteral("pdf")});
        QVERIFY(m_cups.waitForStarted());
        const QString portFile = m_dir.filePath(QStringLiteral("port"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(portFile), 20000);
        QFile file(portFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Before anything asks the print system: libcups reads this once.
        qputenv("CUPS_SERVER", "127.0.0.1:" + file.readAll().trimmed());
        installFontSubstitutes();
        ModalSeam::setScripted(true);
    }

    void cleanupTestCase()
    {
        if (m_cups.state() != QProcess::NotRunning) {
            m_cups.terminate();
            m_cups.waitForFinished(10000);
        }
    }

    void printsTheChartOnItsPaper()
    {
        ChartReport report(firstChartDesign());
        QVERIFY(report.printer());
        QCOMPARE(report.printer()->printerName(), QStringLiteral("GorvennePDF"));
        bool sent = false;
        connect(&report, &ChartReport::pageProduced, this, [&](ChartPreview *w) {
            QTimer::singleShot(0, w, [&, w] {
                connect(w, &ChartPreview::printFinished, this, [&](bool ok) { sent = ok; });
                QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
                w->close();
            });
        });
        report.Preview();
        QVERIFY(sent);

        const QString pdf = waitForJob();
        QVERIFY2(!pdf.isEmpty(), "the printer received no job");
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
                 qPrintable(info));
        // 3797 x 5797 tenths of a millimetre are 1076.3 x 1643.2 points.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+1076(\\.\\d+)? x "
                                                                 "1643(\\.\\d+)? pts"))),
                 qPrintable(info));
        QVERIFY2(info.contains(QStringLiteral("El Oraculo del Azar")), qPrintable(info));
        const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        for (const char *word : {"Existencialidad del Gorvenne.", "[Paraiso]", "Bendición.",
                                 "Cruz Unificada Purgante.", "[Infierno]"})
            QVERIFY2(text.contains(QString::fromUtf8(word)), qPrintable(text.left(2000)));
        // The memo's line past its box is not printed either.
        QVERIFY(!text.contains(QStringLiteral("Ejercitar y Ejercicio.")));
    }

    void setupChoicesStayWithTheChart()
    {
        ChartReport report(firstChartDesign());
        const QString file = m_dir.filePath(QStringLiteral("chosen.pdf"));
        // What the printer dialog does when the user picks a PDF file and two copies.
        QPrinter *chosen = report.printer();
        chosen->setOutputFormat(QPrinter::PdfFormat);
        chosen->setOutputFileName(file);
        chosen->setCopyCount(2);
        // A later preview of the same chart prints with those choices.
        connect(&report, &ChartReport::pageProduced, this, [&](ChartPreview *w) {
            QTimer::singleShot(0, w, [w] {
                w->print();
                w->close();
            });
        });
        report.Preview();
        QCOMPARE(report.printer(), chosen);
        QCOMPARE(report.printer()->copyCount(), 2);
        QVERIFY(QFile::exists(file));
        const QString info = run(QStringLiteral("pdfinfo"), {file});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+1076"))),
                 qPrintable(info));
        // Another chart keeps its own settings.
        ChartReport other(firstChartDesign());
        QVERIFY(other.printer() != chosen);
        QCOMPARE(other.printer()->outputFormat(), QPrinter::NativeFormat);
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
