// The desktop's icon theme: its name read from each desktop's own settings
// file, the theme chosen from what is installed, and icons (SVG ones) found
// through it once the launcher takes it up, against a small fixture theme.
#include "common/desktopicontheme.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using common::IconThemeChoice;

// Runs three table-driven checks: reading a theme name from settings files, choosing between that
// name and Qt's own, and drawing an icon once the launcher has taken a theme up. Qt Test calls
// initTestCase() first, so the themes under m_icons exist before choice() and
// iconsThroughTheTheme() look for them. themeName() needs none of these and builds a fresh
// settings folder for each row. The last test sets environment variables and QIcon state for the
// whole process, and it runs after the others because slots run in the order they are declared.
class TestDesktopIconTheme : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void themeName_data();
    void themeName();
    void choice_data();
    void choice();
    void iconsThroughTheTheme_data();
    void iconsThroughTheTheme();

private:
    // Creates the missing parent folders too, so callers can name nested paths directly. A failed
    // QVERIFY inside it marks the test failed but returns from this helper alone, so the caller
    // carries on.
    void write(const QString &path, const QByteArray &bytes);
    QTemporaryDir m_dir;
    // The one theme search folder the tests use; it lies inside m_dir and goes when m_dir is
    // destroyed.
    QString m_icons;
};

void TestDesktopIconTheme::write(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Two themes: "Fixture" (inheriting hicolor) and a stand-in "Adwaita", each
// with one scalable icon of a colour of its own.
void TestDesktopIconTheme::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_icons = m_dir.filePath(QStringLiteral("icons"));
    const auto theme = [this](const QString &name, const QString &icon, const char *colour) {
        // MinSize 8 to MaxSize 512 makes the folder a match for the 16 pixel icon drawn later,
        // though its nominal size is 48.
        write(m_icons + u'/' + name + QLatin1String("/index.theme"),
              "[Icon Theme]\nName=" + name.toUtf8() +
                  "\nInherits=hicolor\nDirectories=scalable/apps\n\n"
                  "[scalable/apps]\nSize=48\nMinSize=8\nMaxSize=512\nType=Scalable\n");
        // The rectangle fills the whole canvas, so a pixel well inside the drawn icon shows the
        // theme's colour.
        write(m_icons + u'/' + name + QLatin1String("/scalable/apps/") + icon +
                  QLatin1String(".svg"),
              QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
                         "<rect width='48' height='48' fill='") +
                  colour + "'/></svg>");
    };
    // Both themes carry the same icon name, so only the colour tells which one supplied it: red
    // for Fixture, blue for Adwaita.
    theme(QStringLiteral("Fixture"), QStringLiteral("fixture-app"), "#ff0000");
    theme(QStringLiteral("Adwaita"), QStringLiteral("fixture-app"), "#0000ff");
    // hicolor lists no folders, so it can never supply the icon; iconsThroughTheTheme() relies on
    // that for its starting state.
    write(m_icons + QLatin1String("/hicolor/index.theme"),
          "[Icon Theme]\nName=hicolor\nDirectories=\n");
}

// Files are "<where> <path>": where is "home" (the user's config folder) or
// "system" (the first of the system's).
void TestDesktopIconTheme::themeName_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("contents");
    QTest::addColumn<QString>("expected");
    // Theme under [General] is a decoy: only the key in [Icons] counts, and it must be recognised
    // with its [$e] suffix.
    const QByteArray kde = "[General]\nTheme=Other\n\n[Icons]\nTheme[$e]=Fixture\n";
    const QByteArray lxqt = "[General]\n__userfile__=true\nicon_theme=Fixture\n";
    // Two decoys say "No": the right property name under the wrong parent (Gtk) and a similar name
    // under the right parent (Net). Matching on the name alone or on the parent alone would give
    // "No".
    const QByteArray xfce = "<?xml version=\"1.0\"?>\n<channel name=\"xsettings\">\n"
                            "  <property name=\"Gtk\" type=\"empty\">\n"
                            "    <property name=\"IconThemeName\" type=\"string\" value=\"No\"/>\n"
                            "  </property>\n  <property name=\"Net\" type=\"empty\">\n"
                            "    <property name=\"ThemeName\" type=\"string\" value=\"No\"/>\n"
                            "    <property name=\"IconThemeName\" type=\"string\" "
                            "value=\"Fixture\"/>\n  </property>\n</channel>\n";
    // The spaces around the second equals sign must not end up in the name.
    const QByteArray gtk = "[Settings]\ngtk-theme-name=No\ngtk-icon-theme-name = Fixture\n";
    QTest::newRow("KDE") << "KDE" << QStringList{"home kdeglobals"} << QStringList{kde}
                         << "Fixture";
    // Without any file KDE still yields a name, whereas LXQt without a theme line yields an empty
    // one (the last row).
    QTest::newRow("KDE, nothing said: its default")
        << "KDE" << QStringList{} << QStringList{} << "breeze";
    QTest::newRow("LXQt") << "LXQt" << QStringList{"home lxqt/lxqt.conf"} << QStringList{lxqt}
                          << "Fixture";
    QTest::newRow("LXQt, the system's file")
        << "LXQt" << QStringList{"system lxqt/lxqt.conf"} << QStringList{lxqt} << "Fixture";
    QTest::newRow("LXQt, the user's file first")
        << "LXQt" << QStringList{"home lxqt/lxqt.conf", "system lxqt/lxqt.conf"}
        << QStringList{lxqt, "[General]\nicon_theme=Theirs\n"} << "Fixture";
    QTest::newRow("XFCE: Net/IconThemeName")
        << "XFCE" << QStringList{"home xfce4/xfconf/xfce-perchannel-xml/xsettings.xml"}
        << QStringList{xfce} << "Fixture";
    QTest::newRow("MATE: GTK's settings")
        << "MATE" << QStringList{"home gtk-3.0/settings.ini"} << QStringList{gtk} << "Fixture";
    QTest::newRow("sway: GTK's settings")
        << "sway" << QStringList{"home gtk-3.0/settings.ini"} << QStringList{gtk} << "Fixture";
    // The desktop is a colon-separated list; "ubuntu" matches nothing here, so the LXQt entry
    // decides which file is read.
    QTest::newRow("a desktop list")
        << "ubuntu:LXQt" << QStringList{"home lxqt/lxqt.conf"} << QStringList{lxqt} << "Fixture";
    // The file is present and names Fixture, yet the answer must be empty.
    QTest::newRow("GNOME: not GTK's file")
        << "GNOME" << QStringList{"home gtk-3.0/settings.ini"} << QStringList{gtk} << "";
    QTest::newRow("a path is no name") << "LXQt" << QStringList{"home lxqt/lxqt.conf"}
                                       << QStringList{"[General]\nicon_theme=../../x\n"} << "";
    // &#10; becomes a real line break only once the XML is parsed, so the name has to be judged
    // after decoding.
    QTest::newRow("XFCE, a name of two lines is none")
        << "XFCE" << QStringList{"home xfce4/xfconf/xfce-perchannel-xml/xsettings.xml"}
        << QStringList{"<channel><property name=\"Net\"><property name=\"IconThemeName\" "
                       "value=\"a&#10;b\"/></property></channel>"}
        << "";
    QTest::newRow("LXQt without a theme line")
        << "LXQt" << QStringList{"home lxqt/lxqt.conf"} << QStringList{"[General]\n"} << "";
}

void TestDesktopIconTheme::themeName()
{
    QFETCH(QString, desktop);
    QFETCH(QStringList, files);
    QFETCH(QStringList, contents);
    QFETCH(QString, expected);
    // A new folder for each row keeps one row's settings files from answering for the next.
    QTemporaryDir dir;
    common::DesktopSettingsPlaces places;
    places.currentDesktop = desktop;
    places.configHome = dir.filePath(QStringLiteral("home"));
    // Order matters, as the first folder is the one rows call "system". No row writes to "more",
    // so a folder that does not exist has to be tolerated.
    places.configDirs = {dir.filePath(QStringLiteral("system")),
                         dir.filePath(QStringLiteral("more"))};
    // Each space becomes a slash, so "home lxqt/lxqt.conf" turns into "home/lxqt/lxqt.conf"; a
    // path in the table can therefore hold no other space. Entries pair up by index, so contents
    // needs one for each file.
    for (qsizetype i = 0; i < files.size(); ++i)
        write(dir.filePath(files[i].replace(u' ', u'/')), contents[i].toUtf8());
    QCOMPARE(common::desktopIconThemeName(places), expected);
}

void TestDesktopIconTheme::choice_data()
{
    QTest::addColumn<QString>("qtTheme");
    QTest::addColumn<bool>("userChoseQt");
    QTest::addColumn<QString>("desktopTheme");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("fallback");
    // Across the rows the fallback is Adwaita, except where Adwaita is itself the theme; then it
    // is hicolor.
    QTest::newRow("Qt's is hicolor: the desktop's") << "hicolor" << false << "Fixture"
                                                    << "Fixture"
                                                    << "Adwaita";
    QTest::newRow("Qt's is none: the desktop's") << "" << false << "Fixture"
                                                 << "Fixture"
                                                 << "Adwaita";
    QTest::newRow("the desktop's over Qt's default") << "Adwaita" << false << "Fixture"
                                                     << "Fixture"
                                                     << "Adwaita";
    // Same input as the row above but for the flag, which alone turns the result from Fixture to
    // Adwaita.
    QTest::newRow("the user's platform theme kept") << "Adwaita" << true << "Fixture"
                                                    << "Adwaita"
                                                    << "hicolor";
    QTest::newRow("the desktop's not installed: Qt's") << "Fixture" << false << "Missing"
                                                       << "Fixture"
                                                       << "Adwaita";
    QTest::newRow("neither installed: Adwaita") << "hicolor" << false << "Missing"
                                                << "Adwaita"
                                                << "hicolor";
    // Joined to m_icons this path leads back to the real Fixture folder, so a bare test for
    // existence would accept it. The name itself has to be refused.
    QTest::newRow("a path is no theme's name") << "hicolor" << false << "../icons/Fixture"
                                               << "Adwaita"
                                               << "hicolor";
}

void TestDesktopIconTheme::choice()
{
    QFETCH(QString, qtTheme);
    QFETCH(bool, userChoseQt);
    QFETCH(QString, desktopTheme);
    QFETCH(QString, theme);
    QFETCH(QString, fallback);
    // Passing m_icons as the only search folder keeps the result independent of the themes
    // installed on the machine.
    const IconThemeChoice choice =
        common::chooseIconTheme(qtTheme, userChoseQt, desktopTheme, {m_icons});
    QCOMPARE(choice.theme, theme);
    QCOMPARE(choice.fallback, fallback);
}

// As on LXQt, where Qt's theme is hicolor: the launcher takes up the theme
// lxqt.conf names, or the fallback when that is not installed, and the icon
// (an SVG) is drawn from it.
void TestDesktopIconTheme::iconsThroughTheTheme_data()
{
    QTest::addColumn<QByteArray>("named");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("the theme named") << QByteArray("Fixture") << "Fixture" << qRgb(255, 0, 0);
    QTest::newRow("named but missing") << QByteArray("Missing") << "Adwaita" << qRgb(0, 0, 255);
}

void TestDesktopIconTheme::iconsThroughTheTheme()
{
    QFETCH(QByteArray, named);
    QFETCH(QString, theme);
    QFETCH(QRgb, colour);
    QTemporaryDir config;
    // The file has to be in place before useDesktopIconTheme() is called, since that call is what
    // leads to its being read.
    write(config.filePath(QStringLiteral("lxqt/lxqt.conf")), "[General]\nicon_theme=" + named);
    qputenv("XDG_CURRENT_DESKTOP", "LXQt");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // This folder is never created, so a system-wide lxqt.conf on the machine cannot answer in
    // place of the one written above.
    qputenv("XDG_CONFIG_DIRS", config.filePath(QStringLiteral("none")).toUtf8());
    // A platform theme set in the tester's own environment must not leak in; choice() expects such
    // a choice by the user to win over the desktop's theme.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    // QIcon's settings are global, so each row sets them again; otherwise the second would start
    // with the theme the first left behind.
    QIcon::setThemeSearchPaths({m_icons});
    QIcon::setThemeName(QStringLiteral("hicolor"));
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
    // Proves that the icon cannot be found beforehand, so finding it below is due to the theme
    // change.
    QVERIFY(QIcon::fromTheme(QStringLiteral("fixture-app")).isNull());

    common::useDesktopIconTheme();
    // Retries while running the event loop, so the test passes whether the theme changes during
    // the call or shortly after it.
    QTRY_COMPARE(QIcon::themeName(), theme);
    const QIcon icon = QIcon::fromTheme(QStringLiteral("fixture-app"));
    QVERIFY2(!icon.isNull(), "no SVG icon engine?");
    // Pixel (8, 8) lies in the middle of a 16 by 16 image, away from any blending at the edges, so
    // an exact colour match is fair.
    QCOMPARE(icon.pixmap(16, 16).toImage().pixel(8, 8), colour);
}

// QIcon and QPixmap need a GUI application object, which QTEST_MAIN sets up.
QTEST_MAIN(TestDesktopIconTheme)
#include "tst_desktopicontheme.moc"
