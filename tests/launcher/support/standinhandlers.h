#pragma once

#include "standins.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>

// Recording stand-ins for the desktop's default handlers, for the whole test
// process: desktop entries in a temporary XDG_DATA_HOME, made defaults by the
// mimeapps.list there, with the system's applications out of sight
// (XDG_DATA_DIRS keeps only the MIME database). GLib reads the XDG folders once
// per process, so this is set up at the first use, before any lookup.
//
//   handler   Exec                 default for
//   browser   <browser> %u         x-scheme-handler/http, https, foo
//   editor    <editor> --edit %f   text/plain (decoy also claims it, unchosen)
//   files     <files> --new %F     inode/directory
//   broken    <broken> %u          x-scheme-handler/broken; its Path= folder is missing
//   sentinel  <sentinel> %u        x-scheme-handler/qf-sentinel (see sentinel())
// Nothing handles image/png or the scheme "nohandler".
class StandInHandlers
{
public:
    static StandInHandlers &instance();

    StandIns &recorder() { return m_recorder; }
    QList<StandIns::Call> calls(const QString &handler, int timeoutMs = 0) const
    {
        return m_recorder.calls(handler, timeoutMs);
    }
    // Makes `handler` ("" for none) the default for a content type, and waits
    // until GIO's lookup says so (it notices the changed mimeapps.list by
    // itself). Returns false if it did not within 5 s.
    bool setDefault(const QString &type, const QString &handler);

    // Where the handlers' desktop entries are (XDG_DATA_HOME/applications):
    // more entries written there are installed applications to GIO.
    QString applicationsFolder() const
    {
        return m_dir.filePath(QStringLiteral("data/applications"));
    }

    // Proves that whatever the opener was asked before has been started and
    // recorded: opens an address of its own through the opener and waits (5 s
    // at most) for its handler's call. A start asked for earlier runs the same
    // recording script a whole start ahead of it, so its record is there by
    // then. Call it before checking that nothing (more) was started: without
    // it such a check looks before a wrong start could have recorded.
    // Returns false if the sentinel's own call did not come.
    bool sentinel();

    // The calls of every handler so far (the sentinel's left out), handler by handler.
    QList<StandIns::Call> allCalls() const;
    // What every handler was given, handler by handler.
    QStringList allArguments() const;

private:
    StandInHandlers();
    void addHandler(const QString &name, const QString &execArguments,
                    const QString &mimeType = {});
    void writeDefaults();

    StandIns m_recorder{StandIns::Path::LeaveAlone};
    QTemporaryDir m_dir;
    QMap<QString, QString> m_defaults;
};
