// The page as a picture file: a PNG of the size its resolution gives, drawn
// in bands that join without a seam, and an SVG whose text reads back as
// text.

#include "common/designfonts.h"
#include "fixturechart.h"
#include "report/imageexport.h"
#include "report/pageproducer.h"
#include "report/preparedpage.h"

#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <QXmlStreamReader>

using namespace report;

class TestImageExport : public QObject
{
    Q_OBJECT

    PageRecord m_record;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        common::installFontSubstitutes();
        m_record = producePage(loadChart(testing::paintingFixture()), 96).record;
        QCOMPARE(m_record.size, QSize(1435, 2191));
    }

    void sizeFollowsTheResolution_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("size");
        QTest::newRow("96: the page's own") << 96 << QSize(1435, 2191);
        QTest::newRow("150") << 150 << QSize(2242, 3423);
        QTest::newRow("600: within the bound") << 600 << QSize(8969, 13694);
    }
    void sizeFollowsTheResolution()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, size);
        QCOMPARE(pngSize(m_record, dpi), size);
    }

    // A page larger than the charts' gets no more pixels than the bound.
    void largePaperIsBounded()
    {
        QCOMPARE(largestPngResolution(m_record), 600);
        PageRecord large = m_record;
        large.size = QSize(7559, 7559); // 2 m a side at 96 dpi
        QVERIFY(pngSize(large, 600).isEmpty());
        const int most = largestPngResolution(large);
        QVERIFY(most < 600 && most >= minImageDotsPerInch);
        const QSize size = pngSize(large, most);
        QVERIFY(qint64(size.width()) * size.height() <= maxImagePixels);
        QVERIFY(pngSize(large, most + 1).isEmpty());
        QString error;
        QVERIFY(!exportPng(large, 600, m_dir.filePath(QStringLiteral("large.png")), &error));
        QVERIFY(!error.isEmpty());
    }

    // Drawn band by band, the picture is the page drawn whole, pixel for
    // pixel, with its resolution in the file.
    void pngIsThePageWithoutSeams()
    {
        const QString name = m_dir.filePath(QStringLiteral("page.png"));
        QVERIFY(exportPng(m_record, 150, name));
        QImageReader reader(name);
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage png = reader.read().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(png.size(), QSize(2242, 3423));
        QCOMPARE(qRound(png.dotsPerMeterX() * 0.0254), 150);
        QVERIFY2(png.height() > imageBandPixels / png.width(), "one band only: no seam tested");

        QImage whole(png.size(), QImage::Format_RGB32);
        whole.setDotsPerMeterX(png.dotsPerMeterX());
        whole.setDotsPerMeterY(png.dotsPerMeterY());
        whole.fill(Qt::white);
        {
            const PreparedPage prepared(m_record, 150);
            QPainter painter(&whole);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(150.0 / 96, 150.0 / 96);
            prepared.paint(painter, QRectF(QPointF(-1, -1), QSizeF(m_record.size) + QSizeF(2, 2)));
        }
        QCOMPARE(png, whole);
        // The lime box of label 4, where 150 dpi puts it.
        QCOMPARE(png.pixel(int((38 + 41) * 150 / 96.0), int((38 + 37) * 150 / 96.0)),
                 qRgb(0, 255, 0));
    }

    // The drawing is the paper's size, and its words are text elements that
    // read back letter for letter.
    void svgKeepsTextAsText()
    {
        const QString name = m_dir.filePath(QStringLiteral("page.svg"));
        QVERIFY(exportSvg(m_record, name));
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString width, height;
        QStringList texts;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("svg")) {
                width = xml.attributes().value(QLatin1String("width")).toString();
                height = xml.attributes().value(QLatin1String("height")).toString();
            } else if (xml.name() == QLatin1String("text")) {
                texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // 1435 x 2191 units at 96 dpi.
        QCOMPARE(width.left(7), QStringLiteral("379.677"));
        QCOMPARE(height.left(7), QStringLiteral("579.702"));
        for (const char *word : {"MMMMMMMM", "BienCriado.", "trece", "  lead", "Triunfar."})
            QVERIFY2(texts.contains(QLatin1String(word)), word);
        QVERIFY(!texts.contains(QStringLiteral("Ejercitar y Ejercicio.")));
    }
};

QTEST_MAIN(TestImageExport)
#include "tst_imageexport.moc"
