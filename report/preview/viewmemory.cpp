/*
 * Watches a page view and a tab widget and writes their state to the store under the current
 * title. Each change restarts a one-shot timer, and its timeout saves; a direct call to
 * rememberNow saves at once. Until restore has set a title, nothing is saved.
 */
#include "viewmemory.h"

#include "pageview.h"
#include "report/viewstate.h"

#include <QTabWidget>

namespace report {

namespace {
constexpr int saveDelayMs = 1000;
} // namespace

ViewMemory::ViewMemory(PageView *view, QTabWidget *side, QObject *parent)
    : QObject(parent), m_view(view), m_side(side)
{
    m_later.setSingleShot(true);
    m_later.setInterval(saveDelayMs);
    connect(&m_later, &QTimer::timeout, this, &ViewMemory::rememberNow);
    connect(view, &PageView::zoomChanged, this, &ViewMemory::changed);
    connect(view, &PageView::placeChanged, this, &ViewMemory::changed);
    connect(side, &QTabWidget::currentChanged, this, &ViewMemory::changed);
}

void ViewMemory::restore(const QString &title)
{
    // A save still waiting would otherwise store its view under the new title.
    m_later.stop();
    m_title = title;
    const std::optional<ViewState> state = ViewStateStore::instance().find(title);
    if (!state)
        return;
    // The setters below can raise the very signals that schedule a save; the flag makes changed()
    // ignore them.
    m_restoring = true;
    switch (state->zoom) {
    case ViewState::Zoom::Fit:
        m_view->setZoomMode(PageView::ZoomMode::Fit);
        break;
    case ViewState::Zoom::Width:
        m_view->setZoomMode(PageView::ZoomMode::Width);
        break;
    case ViewState::Zoom::Factor:
        m_view->setZoomFactor(state->factor);
        break;
    }
    m_view->centreOn(state->centre);
    m_side->setCurrentIndex(state->sideTab);
    m_restoring = false;
}

void ViewMemory::changed()
{
    // Starting a running timer begins its wait again: changes at 0, 400 and 900 ms give one save
    // at about 1900 ms.
    if (!m_restoring && !m_title.isEmpty())
        m_later.start();
}

void ViewMemory::rememberNow()
{
    m_later.stop();
    if (m_title.isEmpty() || !m_view->record())
        return;
    ViewState state;
    switch (m_view->zoomMode()) {
    case PageView::ZoomMode::Fit:
        state.zoom = ViewState::Zoom::Fit;
        break;
    case PageView::ZoomMode::Width:
        state.zoom = ViewState::Zoom::Width;
        break;
    case PageView::ZoomMode::Factor:
        state.zoom = ViewState::Zoom::Factor;
        break;
    }
    // Stored in every mode, though restore applies it for Factor alone.
    state.factor = m_view->scale();
    state.centre = m_view->centre();
    // Any index other than 1, also the -1 of an empty tab widget, is kept as 0.
    state.sideTab = m_side->currentIndex() == 1 ? 1 : 0;
    ViewStateStore::instance().remember(m_title, state);
}

} // namespace report
