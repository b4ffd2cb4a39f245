// The launcher's committed pictures are what tools/launcher-art paints today,
// pixel for pixel: a change to the painter without its new pictures (or a
// picture edited by hand) fails here.

#include <QtTest>

namespace {

const QString Source = QStringLiteral(QF_SOURCE_DIR "/launcher/");

// The files under `top` matching each of `patterns` (one "*" for a folder),
// relative to `top`, sorted.
QStringList pictures(const QString &top, const QStringList &patterns)
{
    QStringList found;
    for (const QString &pattern : patterns) {
        QStringList folders{QString()};
        const QStringList parts = pattern.split(u'/');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QStringList next;
            for (const QString &folder : std::as_const(folders)) {
                const QDir dir(top + folder);
                const bool last = i + 1 == parts.size();
                for (const QString &name : dir.entryList(
                         {parts[i]}, last ? QDir::Files : QDir::Dirs | QDir::NoDotAndDotDot))
                    next.append(folder + name + (last ? QString() : QStringLiteral("/")));
            }
            folders = next;
        }
        found += folders;
    }
    found.sort();
    return found;
}

} // namespace

class TestLauncherArt : public QObject
{
    Q_OBJECT

private slots:
    void generatorReproducesPictures()
    {
        QTemporaryDir out;
        QVERIFY(out.isValid());
        const QString resources = out.filePath(QStringLiteral("resources"));
        const QString hicolor = out.filePath(QStringLiteral("hicolor"));
        QVERIFY(QDir().mkpath(resources));
        QProcess tool;
        tool.start(QStringLiteral(QF_LAUNCHER_ART), {resources, hicolor});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);

        // The tool paints every committed picture, and nothing else.
        QStringList committed = pictures(Source, {QStringLiteral("resources/*.png"),
                                                  QStringLiteral("icons/hicolor/*/apps/*.png")});
        QStringList made = pictures(out.path() + u'/', {QStringLiteral("resources/*.png"),
                                                        QStringLiteral("hicolor/*/apps/*.png")});
        for (QString &path : made) {
            if (path.startsWith(QLatin1String("hicolor/")))
                path.prepend(QLatin1String("icons/"));
        }
        QCOMPARE(made, committed);
        QVERIFY(!committed.isEmpty());
        for (const QString &relative : std::as_const(committed)) {
            const QString madePath = out.filePath(
                relative.startsWith(QLatin1String("icons/")) ? relative.mid(6) : relative);
            const QImage painted(madePath);
            const QImage kept(Source + relative);
            QVERIFY2(!painted.isNull() && !kept.isNull(), qPrintable(relative));
            QVERIFY2(painted.convertToFormat(QImage::Format_ARGB32) ==
                         kept.convertToFormat(QImage::Format_ARGB32),
                     qPrintable(relative));
        }
    }
};

QTEST_GUILESS_MAIN(TestLauncherArt)
#include "tst_launcherart.moc"
