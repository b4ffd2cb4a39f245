// Files anywhere in the home folder, from the desktop's file index: what
// plocate is asked and what is kept of its answer, the real plocate over a
// database updatedb made for a temporary tree in the home folder, its bounds
// (rows, time; a newer question ends an older), and the rows the field then
// offers, ranked among the others.
#include "fileindex/fileindex.h"
#include "fileindex/locatequery.h"
#include "search/suggestionmodel.h"
#include "search/targetcompleter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

using namespace quillfare;

namespace {

bool touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

bool writeProgram(const QString &path, const QByteArray &script)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + script) < 0)
        return false;
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                               QFileDevice::ExeOwner);
}

bool alive(const QString &pidFile)
{
    QFile file(pidFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const pid_t pid = pid_t(file.readAll().trimmed().toInt());
    return pid > 0 && ::kill(pid, 0) == 0;
}

// The last answer of `spy` that came complete: its paths.
std::optional<QStringList> completeAnswer(QSignalSpy &spy, const QString &typed)
{
    for (const QList<QVariant> &answer : std::as_const(spy)) {
        if (answer.at(0).toString() == typed && answer.at(2).toBool())
            return answer.at(1).toStringList();
    }
    return std::nullopt;
}

std::optional<QStringList> waitForAnswer(QSignalSpy &spy, const QString &typed, int ms = 20000)
{
    if (!QTest::qWaitFor([&] { return completeAnswer(spy, typed).has_value(); }, ms))
        return std::nullopt;
    return completeAnswer(spy, typed);
}

} // namespace

class TestFileIndex : public QObject
{
    Q_OBJECT

    QTemporaryDir m_scratch; // databases and stand-ins, outside the home folder
    QString m_tree;          // in the home folder
    QString m_database;

    QString home(const QString &relative) const { return QDir::homePath() + u'/' + relative; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_scratch.isValid());
        if (QStandardPaths::findExecutable(QStringLiteral("plocate")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("updatedb")).isEmpty())
            QSKIP("plocate is not installed (scripts/deps.sh installs it)");
        m_tree = home(QStringLiteral("arbol"));
        for (const char *file :
             {"Documentos/informe-anual.odt", "Documentos/Informe/notas.txt", "Documentos/Informe/",
              "Fotos/playa.jpg", ".oculto/informe-secreto.txt", "Documentos/.informe-oculto.txt",
              "Documentos/borrado-informe.txt", "Documentos/--version.txt",
              "Documentos/-d informe raro.txt"}) {
            const QString path = m_tree + u'/' + QLatin1String(file);
            QVERIFY(path.endsWith(u'/') ? QDir().mkpath(path) : touch(path));
        }
        for (int i = 0; i < 300; ++i)
            QVERIFY(touch(m_tree + QStringLiteral("/Muchos/fichero-%1.txt").arg(i)));
        m_database = m_scratch.filePath(QStringLiteral("plocate.db"));
        QProcess updatedb;
        updatedb.start(QStringLiteral("updatedb"),
                       {QStringLiteral("-o"), m_database, QStringLiteral("-U"), m_tree,
                        QStringLiteral("-l"), QStringLiteral("0")});
        QVERIFY(updatedb.waitForFinished(60000));
        QVERIFY2(updatedb.exitCode() == 0, updatedb.readAllStandardError().constData());
        // Gone since the database was made: not offered.
        QVERIFY(QFile::remove(m_tree + QStringLiteral("/Documentos/borrado-informe.txt")));
    }

    void words_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("a word") << "informe" << QStringList{"informe"};
        QTest::newRow("two words, blanks around")
            << "  informe anual " << QStringList{"informe", "anual"};
        QTest::newRow("short words left to the matching")
            << "el informe de" << QStringList{"informe"};
        QTest::newRow("too short") << "in" << QStringList{};
        QTest::newRow("a path is completed from its folder") << "/usr/share" << QStringList{};
        QTest::newRow("the home folder's too") << "~/Documentos" << QStringList{};
        QTest::newRow("an address") << "https://example.org" << QStringList{};
        QTest::newRow("an option is a word like any") << "--version" << QStringList{"--version"};
    }

    void words()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, words);
        QCOMPARE(locateWords(typed), words);
        QCOMPARE(FileIndex::asks(typed), !words.isEmpty());
    }

    // Every word, and the home folder, after "--": none is taken for an option.
    void arguments()
    {
        QCOMPARE(locateArguments({QStringLiteral("-d"), QStringLiteral("informe")},
                                 QStringLiteral("/home/ana"), QStringLiteral("/x.db"), 50),
                 (QStringList{"-0", "-i", "-l", "50", "-d", "/x.db", "--", "/home/ana/", "-d",
                              "informe"}));
        QCOMPARE(
            locateArguments({QStringLiteral("informe")}, QStringLiteral("/home/ana/"), QString()),
            (QStringList{"-0", "-i", "-l", QString::number(maxIndexedFiles), "--", "/home/ana/",
                         "informe"}));
    }

    void located()
    {
        QByteArray output;
        for (const char *name :
             {"/home/ana/informe.odt", "/home/anabel/informe.odt", "/etc/home/ana/informe",
              "/home/ana/.cache/informe", "/home/ana/Docs/.informe", "/home/ana/",
              "/home/ana/Docs/informe nuevo.txt"})
            output.append(name).append('\0');
        output.append("/home/ana/a medias"); // plocate still writing
        qsizetype used = 0;
        QCOMPARE(locatedPaths(output, QStringLiteral("/home/ana"), &used),
                 (QStringList{"/home/ana/informe.odt", "/home/ana/Docs/informe nuevo.txt"}));
        QCOMPARE(output.sliced(used), QByteArray("/home/ana/a medias"));
    }

    // The real plocate over the tree's database.
    void found_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("paths"); // under the tree
        QTest::newRow("a word in names and folders")
            << "INFORME"
            << QStringList{"Documentos/-d informe raro.txt", "Documentos/Informe/",
                           "Documentos/Informe/notas.txt", "Documentos/informe-anual.odt"};
        QTest::newRow("every word")
            << "informe anual" << QStringList{"Documentos/informe-anual.odt"};
        QTest::newRow("an option's name is only a word")
            << "--version" << QStringList{"Documentos/--version.txt"};
        QTest::newRow("nothing") << "inexistente" << QStringList{};
    }

    void found()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, paths);
        FileIndex index;
        index.setDatabases(m_database);
        QSignalSpy spy(&index, &FileIndex::found);
        index.request(typed);
        std::optional<QStringList> answer = waitForAnswer(spy, typed);
        QVERIFY(answer);
        answer->sort();
        for (QString &path : paths)
            path.prepend(m_tree + u'/');
        QCOMPARE(*answer, paths);
    }

    void bounded()
    {
        FileIndex index;
        index.setDatabases(m_database);
        QSignalSpy spy(&index, &FileIndex::found);
        index.request(QStringLiteral("fichero"));
        const std::optional<QStringList> answer = waitForAnswer(spy, QStringLiteral("fichero"));
        QVERIFY(answer);
        QCOMPARE(answer->size(), maxIndexedFiles);
    }

    // A plocate that gives a name and then hangs is ended at the time limit,
    // and what it gave is the answer; a newer question ends one still asked.
    void standInThatHangs()
    {
        const QString pids = m_scratch.filePath(QStringLiteral("pids"));
        QVERIFY(QDir().mkpath(pids));
        const QString program = m_scratch.filePath(QStringLiteral("plocate"));
        const QString name = m_tree + QStringLiteral("/Fotos/playa.jpg");
        QVERIFY(writeProgram(program, "for word; do last=$word; done\n"
                                      "echo $$ > '" +
                                          QFile::encodeName(pids) +
                                          "'/$last\n"
                                          "printf '%s\\0' '" +
                                          QFile::encodeName(name) +
                                          "'\n"
                                          "exec sleep 60\n"));
        FileIndex index;
        index.setProgram(program);
        index.setDatabases(m_database);
        QSignalSpy spy(&index, &FileIndex::found);

        index.request(QStringLiteral("lento"));
        QTRY_VERIFY(QFile::exists(pids + QStringLiteral("/lento")));
        index.request(QStringLiteral("playa"));
        const std::optional<QStringList> answer =
            waitForAnswer(spy, QStringLiteral("playa"), locateTimeLimitMs + 10000);
        QVERIFY(answer);
        QCOMPARE(*answer, QStringList{name});
        QVERIFY(!completeAnswer(spy, QStringLiteral("lento")));
        QVERIFY(!alive(pids + QStringLiteral("/lento")));
        QTRY_VERIFY(!alive(pids + QStringLiteral("/playa")));
    }

    // The field offers what the index found, below the rows whose names match
    // better, and a file whose name has the word above one whose folder has it.
    void offeredInTheField()
    {
        QLineEdit field;
        const QStringList recent{QStringLiteral("informe-del-jefe.pdf")};
        auto *completer = new TargetCompleter([&recent] { return recent; }, &field);
        completer->fileIndex().setDatabases(m_database);
        field.setCompleter(completer);
        field.show();
        field.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&field));
        field.setFocus();
        QSignalSpy offered(completer, &TargetCompleter::offered);
        QTest::keyClicks(&field, QStringLiteral("informe"));
        QTRY_VERIFY_WITH_TIMEOUT(!offered.isEmpty() && offered.last().at(0).toBool(), 20000);

        QStringList indexed;
        QString recentRow;
        for (const Suggestion &row : completer->suggestions()->rows()) {
            if (row.kind == Suggestion::Kind::IndexedFile)
                indexed.append(row.fieldText.mid(m_tree.size() + 1) + u' ' + row.detail);
            if (row.kind == Suggestion::Kind::Recent)
                recentRow = row.fieldText;
        }
        QCOMPARE(recentRow, recent.first());
        QCOMPARE(indexed,
                 (QStringList{"Documentos/Informe/ Folder", "Documentos/informe-anual.odt File",
                              "Documentos/-d informe raro.txt File",
                              "Documentos/Informe/notas.txt File"}));
    }
};

QTEST_MAIN(TestFileIndex)
#include "tst_fileindex.moc"
