/*
 * Holds the last view of each report title in memory, backed by one JSON file. The first find or
 * remember loads that file; remember then updates the maps, drops the oldest titles past the limit
 * and hands the whole set, encoded, to the writer. The writer's single background thread puts it
 * on disk. The maps have no lock, so a store belongs to one thread; only the writer's pending
 * bytes and queued flag are shared, under its mutex.
 */
#include "viewstate.h"

#include "common/diagnostics.h"
#include "common/files/atomicfile.h"
#include "common/files/outsidefile.h"
#include "common/platform/xdgfolders.h"

#include <cmath>
#include <mutex>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>

namespace report {

namespace {

const QString formatName = QStringLiteral("GorvenneSindrel view state");
constexpr int formatVersion = 1;
constexpr qint64 maxFileSize = 256 * 1024;
// As the page view allows.
constexpr double leastFactor = 0.05;
constexpr double mostFactor = 8.0;

QString zoomName(ViewState::Zoom zoom)
{
    switch (zoom) {
    case ViewState::Zoom::Width:
        return QStringLiteral("width");
    case ViewState::Zoom::Factor:
        return QStringLiteral("factor");
    case ViewState::Zoom::Fit:
        break;
    }
    return QStringLiteral("fit");
}

std::optional<ViewState> decodeOne(const QJsonObject &o)
{
    ViewState v;
    const QString zoom = o.value(QLatin1String("zoom")).toString();
    if (zoom == QLatin1String("fit"))
        v.zoom = ViewState::Zoom::Fit;
    else if (zoom == QLatin1String("width"))
        v.zoom = ViewState::Zoom::Width;
    else if (zoom == QLatin1String("factor"))
        v.zoom = ViewState::Zoom::Factor;
    else
        return std::nullopt;
    // A missing or mistyped number becomes -1, outside every range below, so one test refuses it.
    // The factor must be valid even when the zoom is fit or width.
    v.factor = o.value(QLatin1String("factor")).toDouble(-1);
    const double x = o.value(QLatin1String("x")).toDouble(-1);
    const double y = o.value(QLatin1String("y")).toDouble(-1);
    const int tab = o.value(QLatin1String("tab")).toInt(-1);
    if (!(v.factor >= leastFactor && v.factor <= mostFactor) || !(x >= 0 && x <= 1) ||
        !(y >= 0 && y <= 1) || (tab != 0 && tab != 1))
        return std::nullopt;
    v.centre = QPointF(x, y);
    v.sideTab = tab;
    return v;
}

} // namespace

QByteArray encodeViewStates(const std::map<QString, ViewState> &views)
{
    QJsonArray list;
    for (const auto &[title, v] : views) {
        list.append(QJsonObject{{QStringLiteral("title"), title},
                                {QStringLiteral("zoom"), zoomName(v.zoom)},
                                {QStringLiteral("factor"), v.factor},
                                {QStringLiteral("x"), v.centre.x()},
                                {QStringLiteral("y"), v.centre.y()},
                                {QStringLiteral("tab"), v.sideTab}});
    }
    const QJsonObject file{{QStringLiteral("format"), formatName},
                           {QStringLiteral("version"), formatVersion},
                           {QStringLiteral("views"), list}};
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

std::optional<std::map<QString, ViewState>> decodeViewStates(const QByteArray &bytes)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject file = doc.object();
    // Another version is refused whole, not converted: raising formatVersion drops the views saved
    // before.
    if (file.value(QLatin1String("format")).toString() != formatName ||
        file.value(QLatin1String("version")).toInt() != formatVersion ||
        !file.value(QLatin1String("views")).isArray())
        return std::nullopt;
    std::map<QString, ViewState> views;
    for (const QJsonValue &entry : file.value(QLatin1String("views")).toArray()) {
        // An entry that is no object turns into an empty one, which decodeOne refuses for its
        // missing zoom.
        const QJsonObject o = entry.toObject();
        const QString title = o.value(QLatin1String("title")).toString();
        const std::optional<ViewState> v = decodeOne(o);
        // One entry out of bounds: the file is not one of ours as written.
        if (title.size() > maxViewTitleLength || !v || int(views.size()) >= maxViewStates)
            return std::nullopt;
        // A title listed twice keeps its last entry. The count is tested before this, so once 64
        // titles are in, any further entry refuses the file.
        views[title] = *v;
    }
    return views;
}

// Saves the newest contents on a thread of its own; contents handed over
// while a save runs are saved after it, the newest only.
struct ViewStateStore::Writer
{
    explicit Writer(QString file) : path(std::move(file)) { pool.setMaxThreadCount(1); }
    // Waits here because members go in reverse order: the mutex and pending bytes would be gone
    // before the pool's own destructor waited for a task still using them.
    ~Writer() { pool.waitForDone(); }

    void save(QByteArray bytes)
    {
        {
            const std::lock_guard lock(mutex);
            pending = std::move(bytes);
            // A queued task has not taken its bytes yet and will find these instead. If B and then
            // C arrive while A is being written, B queues a task, C replaces B, and the disk gets
            // A, then C.
            if (queued)
                return;
            queued = true;
        }
        pool.start([this] {
            QByteArray data;
            {
                // Taking the bytes and clearing the flag under one lock means that later bytes
                // start a new task. The disk work comes after the lock is released, so save()
                // never waits for it.
                const std::lock_guard lock(mutex);
                data = std::move(pending);
                queued = false;
            }
            QDir().mkpath(QFileInfo(path).path());
            QString why;
            if (!common::writeFileAtomically(path, data, &why, common::NewFileAccess::OwnerOnly))
                qCDebug(common::lcReport) << "view state not saved:" << why;
        });
    }

    const QString path;
    QThreadPool pool;
    std::mutex mutex;
    QByteArray pending;
    bool queued = false;
};

ViewStateStore &ViewStateStore::instance()
{
    static ViewStateStore store(common::xdgStateHome() +
                                QStringLiteral("/GorvenneSindrel/views.json"));
    return store;
}

ViewStateStore::ViewStateStore(QString path)
    : m_path(std::move(path)), m_writer(std::make_unique<Writer>(m_path))
{
}

ViewStateStore::~ViewStateStore() = default;

void ViewStateStore::load()
{
    if (m_loaded)
        return;
    // Set before the read, so that a missing or refused file is not tried again at each call.
    m_loaded = true;
    QByteArray bytes;
    QString why;
    if (common::readOutsideFile(m_path, maxFileSize, bytes, &why) != common::FileReadError::None)
        return; // none yet, or not one to read
    if (auto views = decodeViewStates(bytes)) {
        m_views = std::move(*views);
        // The file holds no order of use, so loaded titles are ranked by title, all older than
        // whatever is remembered afterwards.
        for (const auto &[title, v] : m_views)
            m_seen[title] = ++m_clock;
    } else {
        qCDebug(common::lcReport) << "view state ignored: not ours" << m_path;
    }
}

// Leaves m_seen alone: looking a title up does not save it from being dropped, only remembering it
// does.
std::optional<ViewState> ViewStateStore::find(const QString &title)
{
    load();
    const auto found = m_views.find(title);
    if (found == m_views.end())
        return std::nullopt;
    return found->second;
}

void ViewStateStore::remember(const QString &title, const ViewState &state)
{
    load();
    // One longer title in the file would make decodeViewStates refuse all the views at the next
    // load.
    if (title.size() > maxViewTitleLength)
        return;
    const auto found = m_views.find(title);
    const bool same = found != m_views.end() && found->second == state;
    // Counts as a use even when the state is unchanged; that order is not in the file, so it needs
    // no save.
    m_seen[title] = ++m_clock;
    if (same)
        return; // nothing new to save
    m_views[title] = state;
    while (int(m_views.size()) > maxViewStates) {
        auto oldest =
            std::min_element(m_seen.begin(), m_seen.end(),
                             [](const auto &a, const auto &b) { return a.second < b.second; });
        // Both maps hold the same titles, so both lose this one, m_seen last because the key lives
        // in its node. The title just remembered has the highest clock and stays.
        m_views.erase(oldest->first);
        m_seen.erase(oldest);
    }
    m_writer->save(encodeViewStates(m_views));
}

void ViewStateStore::flush()
{
    m_writer->pool.waitForDone();
}

void ViewStateStore::reload()
{
    // Comes first, so that the next load reads the last remembered views and not an older file.
    flush();
    m_loaded = false;
    m_views.clear();
    m_seen.clear();
}

} // namespace report
