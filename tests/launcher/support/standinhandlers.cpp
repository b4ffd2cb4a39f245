#include "standinhandlers.h"

#include "open/shellopen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

// GLib's headers use "signals" as a name; no Qt header may follow.
#undef signals
#include <gio/gio.h>

namespace {

void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(text);
}

} // namespace

StandInHandlers &StandInHandlers::instance()
{
    static StandInHandlers handlers;
    return handlers;
}

StandInHandlers::StandInHandlers()
{
    const QString data = m_dir.filePath(QStringLiteral("data"));
    const QString system = m_dir.filePath(QStringLiteral("system"));
    QDir().mkpath(data + QLatin1String("/applications"));
    QDir().mkpath(system);
    QDir().mkpath(m_dir.filePath(QStringLiteral("configdirs")));
    // Content types still come from the system's MIME database.
    QFile::link(QStringLiteral("/usr/share/mime"), system + QLatin1String("/mime"));
    qputenv("XDG_DATA_HOME", data.toUtf8());
    qputenv("XDG_DATA_DIRS", system.toUtf8());
    qputenv("XDG_CONFIG_DIRS", m_dir.filePath(QStringLiteral("configdirs")).toUtf8());

    addHandler(QStringLiteral("browser"), QStringLiteral("%u"));
    addHandler(QStringLiteral("editor"), QStringLiteral("--edit %f"));
    addHandler(QStringLiteral("decoy"), QStringLiteral("%f"), QStringLiteral("text/plain"));
    addHandler(QStringLiteral("files"), QStringLiteral("--new %F"));
    // A handler that is there but cannot start: the folder it runs in is gone.
    addHandler(QStringLiteral("broken"), QStringLiteral("%u\nPath=/nonexistent/folder"));
    addHandler(QStringLiteral("sentinel"), QStringLiteral("%u"));

    m_defaults = {{"x-scheme-handler/http", "browser"},
                  {"x-scheme-handler/https", "browser"},
                  {"x-scheme-handler/foo", "browser"},
                  {"text/plain", "editor"},
                  {"inode/directory", "files"},
                  {"x-scheme-handler/broken", "broken"},
                  {"x-scheme-handler/qf-sentinel", "sentinel"}};
    writeDefaults();
}

void StandInHandlers::writeDefaults()
{
    QByteArray text = "[Default Applications]\n";
    for (auto it = m_defaults.cbegin(); it != m_defaults.cend(); ++it) {
        if (!it.value().isEmpty())
            text += it.key().toUtf8() + '=' + it.value().toUtf8() + ".desktop\n";
    }
    // Replaced as a whole, so GIO never reads half a file.
    const QString path = m_dir.filePath(QStringLiteral("data/applications/mimeapps.list"));
    writeText(path + QLatin1String(".new"), text);
    QFile::remove(path);
    QFile::rename(path + QLatin1String(".new"), path);
}

bool StandInHandlers::setDefault(const QString &type, const QString &handler)
{
    m_defaults[type] = handler;
    writeDefaults();
    const QByteArray wanted = handler.isEmpty() ? QByteArray() : handler.toUtf8() + ".desktop";
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        GAppInfo *app = g_app_info_get_default_for_type(type.toUtf8().constData(), FALSE);
        const QByteArray id = app ? QByteArray(g_app_info_get_id(app)) : QByteArray();
        if (app)
            g_object_unref(app);
        if (id == wanted)
            return true;
        if (clock.elapsed() > 5000)
            return false;
        QThread::msleep(20);
    }
}

void StandInHandlers::addHandler(const QString &name, const QString &execArguments,
                                 const QString &mimeType)
{
    const QString program = m_recorder.add(name, m_recorder.scratch());
    QByteArray entry = "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=\"" +
                       program.toUtf8() + "\" " + execArguments.toUtf8() + "\n";
    if (!mimeType.isEmpty())
        entry += "MimeType=" + mimeType.toUtf8() + ";\n";
    writeText(m_dir.filePath(QStringLiteral("data/applications/%1.desktop").arg(name)), entry);
}

bool StandInHandlers::sentinel()
{
    const QString name = QStringLiteral("sentinel");
    const qsizetype before = m_recorder.calls(name).size();
    const QString address = QStringLiteral("qf-sentinel:%1").arg(before);
    if (quillfare::ShellExecuteW(nullptr, QString(), address, QString(), QString(),
                                 quillfare::SW_SHOW) <= 32)
        return false;
    QElapsedTimer clock;
    clock.start();
    while (m_recorder.calls(name).size() == before) {
        if (clock.elapsed() > 5000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

QList<StandIns::Call> StandInHandlers::allCalls() const
{
    QList<StandIns::Call> all;
    for (const char *name : {"browser", "editor", "decoy", "files", "broken"})
        all += m_recorder.calls(QString::fromLatin1(name));
    return all;
}

QStringList StandInHandlers::allArguments() const
{
    QStringList all;
    for (const StandIns::Call &call : allCalls())
        all += call.arguments;
    return all;
}
