#pragma once

// How a chart was last viewed (zoom, place, the side panel's tab), kept per
// report title across runs in the user's state folder:
// $XDG_STATE_HOME/GorvenneSindrel/views.json. The file is read once, through
// the outside-file rules (a pipe or anything but a small plain file is not
// waited on), and written whole and atomically on a thread of its own, so the
// window never waits on the disk. A broken or foreign file is ignored and
// replaced at the next save.

#include <map>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QPointF>
#include <QString>

namespace report {

struct ViewState
{
    enum class Zoom : std::uint8_t
    {
        Fit,
        Width,
        Factor
    };
    Zoom zoom = Zoom::Fit;
    double factor = 1.0;      // Factor: page units to screen pixels
    QPointF centre{0.5, 0.5}; // the page point in the view's middle, in fractions of the page
    int sideTab = 0;
    bool operator==(const ViewState &) const = default;
};

// The file's contents; decoding takes only a file of ours, each value within
// its bounds, and gives nullopt for anything else.
QByteArray encodeViewStates(const std::map<QString, ViewState> &views);
std::optional<std::map<QString, ViewState>> decodeViewStates(const QByteArray &bytes);

// Bounds on what is kept: a title longer than this is not remembered, and
// past this many titles the one seen longest ago goes.
inline constexpr int maxViewTitleLength = 1024;
inline constexpr int maxViewStates = 64;

class ViewStateStore
{
public:
    // The program's own, at the user's state folder.
    static ViewStateStore &instance();

    explicit ViewStateStore(QString path);
    ~ViewStateStore();
    ViewStateStore(const ViewStateStore &) = delete;
    ViewStateStore &operator=(const ViewStateStore &) = delete;

    const QString &path() const { return m_path; }
    std::optional<ViewState> find(const QString &title);
    // Keeps the state and saves the file soon, off the window's thread.
    void remember(const QString &title, const ViewState &state);
    // Waits for a save under way (tests, and the program's end).
    void flush();
    // Forgets what was read, so that the next find reads the file again (as
    // a new run would).
    void reload();

private:
    void load();

    QString m_path;
    bool m_loaded = false;
    std::map<QString, ViewState> m_views;
    std::map<QString, qint64> m_seen; // when each title was last remembered
    qint64 m_clock = 0;
    struct Writer;
    std::unique_ptr<Writer> m_writer;
};

} // namespace report
