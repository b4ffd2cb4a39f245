#pragma once

// The global shortcut on X11: a passive grab of the key on every root window,
// once for each state of Num Lock and Caps Lock, so that neither stops it.
// Grabs are checked one by one; a key another client holds is released again
// in full, so it never works only half the time. The grab follows the
// keyboard's mapping when it changes.
//
// The keys typed right after the shortcut reach the launcher's window even
// before it is mapped and given the keyboard: the key's grab stops the
// keyboard at the press until we have seen it, and from then on the keyboard
// is ours (an active grab): each key is handed to that window, in order,
// until it is active, hidden, or two seconds have passed, and the shortcut's
// own key is up.

#include "globalshortcut.h"

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QPointer>

#include <xcb/xcb.h>

namespace quillfare {

class X11Shortcut : public GlobalShortcut, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    X11Shortcut(xcb_connection_t *connection, QKeyCombination keys, QObject *parent = nullptr);
    ~X11Shortcut() override;

    // False, with the reason in *why, when the key cannot be had.
    bool grab(QString *why);
    // After a grab() that failed: another client holds the key.
    bool heldByAnother() const { return m_heldByAnother; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ungrab();
    void regrab();
    void holdKeysFor(QWidget *window, xcb_window_t root, xcb_timestamp_t time);
    void releaseKeys(); // once the shortcut's key is up
    void dropHold();
    template <typename Event> void handOver(Event *event) const;

    struct Grab
    {
        xcb_window_t root;
        xcb_keycode_t keycode;
        uint16_t modifiers;
    };
    xcb_connection_t *m_connection;
    QKeyCombination m_keys;
    QList<Grab> m_grabs;
    QList<xcb_keycode_t> m_keycodes;
    uint16_t m_modifiers = 0; // the X modifiers the key asks for
    uint16_t m_locks = 0;     // Caps Lock and Num Lock, ignored when matching
    bool m_heldByAnother = false;
    bool m_down = false; // held: the keyboard's repeats are not new presses
    xcb_timestamp_t m_releasedAt = 0;
    // While the keys are held for the window: it, its X window and the root.
    QPointer<QWidget> m_heldFor;
    xcb_window_t m_heldWindow = XCB_NONE;
    xcb_window_t m_heldRoot = XCB_NONE;
    bool m_grabbed = false; // the keyboard is ours
    bool m_releaseWhenUp = false;
    quint64 m_holds = 0;
};

} // namespace quillfare
