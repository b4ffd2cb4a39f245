#include "x11shortcut.h"

#include "hotkey.h"
#include "settings/launchererror.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <memory>

namespace quillfare {
namespace {

constexpr xcb_keysym_t numLockSym = 0xff7f;
constexpr xcb_keysym_t superSyms[] = {0xffeb, 0xffec}; // Super_L, Super_R
constexpr xcb_keysym_t altSyms[] = {0xffe9, 0xffea};   // Alt_L, Alt_R

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The keyboard's tables: keycodes to keysyms, and which keycodes are on
// which modifier; both asked for at once.
struct KeyboardMapping
{
    explicit KeyboardMapping(xcb_connection_t *c)
        : setup(xcb_get_setup(c)),
          keys(xcb_get_keyboard_mapping_reply(
                   c,
                   xcb_get_keyboard_mapping(c, setup->min_keycode,
                                            setup->max_keycode - setup->min_keycode + 1),
                   nullptr),
               &std::free),
          modifiers(xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr),
                    &std::free)
    {
    }

    // Keycodes giving the keysym in the first group, unshifted or shifted.
    QList<xcb_keycode_t> keycodesOf(xcb_keysym_t keysym, int columns = 2) const
    {
        QList<xcb_keycode_t> codes;
        if (!keys)
            return codes;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(keys.get());
        const int per = keys->keysyms_per_keycode;
        for (int code = setup->min_keycode; code <= setup->max_keycode; ++code) {
            for (int column = 0; column < std::min(per, columns); ++column) {
                if (syms[(code - setup->min_keycode) * per + column] == keysym) {
                    codes.append(xcb_keycode_t(code));
                    break;
                }
            }
        }
        return codes;
    }

    // The modifier bit (Mod1 to Mod5) that one of the keysyms is on, or `fallback`.
    uint16_t modifierOf(std::initializer_list<xcb_keysym_t> syms, uint16_t fallback) const
    {
        if (!modifiers)
            return fallback;
        QList<xcb_keycode_t> wanted;
        for (const xcb_keysym_t sym : syms)
            wanted += keycodesOf(sym, 1);
        const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(modifiers.get());
        const int per = modifiers->keycodes_per_modifier;
        for (int mod = 3; mod < 8; ++mod) { // Mod1 ... Mod5
            for (int i = 0; i < per; ++i) {
                if (codes[mod * per + i] && wanted.contains(codes[mod * per + i]))
                    return uint16_t(1u << mod);
            }
        }
        return fallback;
    }

    const xcb_setup_t *setup;
    Reply<xcb_get_keyboard_mapping_reply_t> keys;
    Reply<xcb_get_modifier_mapping_reply_t> modifiers;
};

} // namespace

X11Shortcut::X11Shortcut(xcb_connection_t *connection, QKeyCombination keys, QObject *parent)
    : GlobalShortcut(parent), m_connection(connection), m_keys(keys)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11Shortcut::~X11Shortcut()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
    dropHold();
    ungrab();
}

bool X11Shortcut::grab(QString *why)
{
    const KeyboardMapping mapping(m_connection);
    m_keycodes = mapping.keycodesOf(keysymFor(m_keys.key()));
    if (m_keycodes.isEmpty()) {
        *why = QStringLiteral("no key on this keyboard gives %1")
                   .arg(QKeySequence(m_keys.key()).toString(QKeySequence::PortableText));
        return false;
    }
    const uint16_t numLock = mapping.modifierOf({numLockSym}, XCB_MOD_MASK_2);
    const Qt::KeyboardModifiers modifiers = m_keys.keyboardModifiers();
    m_modifiers = 0;
    if (modifiers & Qt::ShiftModifier)
        m_modifiers |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        m_modifiers |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        m_modifiers |= mapping.modifierOf({altSyms[0], altSyms[1]}, XCB_MOD_MASK_1);
    if (modifiers & Qt::MetaModifier)
        m_modifiers |= mapping.modifierOf({superSyms[0], superSyms[1]}, XCB_MOD_MASK_4);
    m_locks = XCB_MOD_MASK_LOCK | numLock;

    QList<xcb_void_cookie_t> cookies;
    for (auto roots = xcb_setup_roots_iterator(mapping.setup); roots.rem; xcb_screen_next(&roots)) {
        for (const xcb_keycode_t keycode : std::as_const(m_keycodes)) {
            for (const uint16_t locks : {uint16_t(0), uint16_t(XCB_MOD_MASK_LOCK), numLock,
                                         uint16_t(XCB_MOD_MASK_LOCK | numLock)}) {
                const Grab grab{roots.data->root, keycode, uint16_t(m_modifiers | locks)};
                m_grabs.append(grab);
                // Reported to the root window even while one of our windows has
                // the keyboard, so the key never reaches the text field. The
                // keyboard stops at the press (synchronous) until we have seen
                // it: the keys typed right after it then wait for us instead of
                // going to whatever had the keyboard.
                cookies.append(xcb_grab_key_checked(m_connection, 0, grab.root, grab.modifiers,
                                                    grab.keycode, XCB_GRAB_MODE_ASYNC,
                                                    XCB_GRAB_MODE_SYNC));
            }
        }
    }
    bool taken = false;
    for (const xcb_void_cookie_t cookie : std::as_const(cookies)) {
        // Checked here, so the error never reaches Qt's own handler.
        if (xcb_generic_error_t *error = xcb_request_check(m_connection, cookie)) {
            taken = true;
            std::free(error);
        }
    }
    m_heldByAnother = taken;
    if (taken) {
        ungrab();
        *why = QStringLiteral("the shortcut %1 is taken by another program")
                   .arg(QKeySequence(m_keys).toString(QKeySequence::PortableText));
        return false;
    }
    return true;
}

void X11Shortcut::ungrab()
{
    // Releasing a grab only ever releases our own, never another client's.
    for (const Grab &grab : std::as_const(m_grabs))
        xcb_ungrab_key(m_connection, grab.keycode, grab.root, grab.modifiers);
    if (!m_grabs.isEmpty())
        xcb_flush(m_connection);
    m_grabs.clear();
    m_down = false;
}

void X11Shortcut::regrab()
{
    ungrab();
    QString why;
    if (!grab(&why))
        noteOnStandardError(why);
}

void X11Shortcut::holdKeysFor(QWidget *window, xcb_window_t root, xcb_timestamp_t time)
{
    // A hold still on is taken over: the keyboard stays ours.
    if (m_heldFor)
        m_heldFor->removeEventFilter(this);
    m_releaseWhenUp = false;
    m_heldFor = window;
    m_grabbed = true;
    m_heldWindow = xcb_window_t(window->winId());
    m_heldRoot = root;
    // Keys now come to us, reported to the root window, whichever window has
    // the keyboard. A grab refused (another client holds the keyboard) only
    // loses what it would have kept.
    const xcb_grab_keyboard_cookie_t grab =
        xcb_grab_keyboard(m_connection, 0, root, time, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_discard_reply(m_connection, grab.sequence);
    xcb_flush(m_connection);
    window->installEventFilter(this);
    // Never kept long, whatever becomes of the window.
    QTimer::singleShot(2000, this, [this, hold = ++m_holds] {
        if (hold == m_holds)
            releaseKeys();
    });
}

void X11Shortcut::releaseKeys()
{
    if (!m_grabbed)
        return;
    // Let go while the shortcut's key is down, the keyboard's release of it
    // would go to whichever window has the keyboard then, or to none as ours
    // hides: never seen, the next press would look like the key repeating.
    // So the keyboard is kept until the key is up.
    if (m_down) {
        m_releaseWhenUp = true;
        return;
    }
    dropHold();
}

void X11Shortcut::dropHold()
{
    if (!m_grabbed)
        return;
    m_grabbed = false;
    m_releaseWhenUp = false;
    if (m_heldFor)
        m_heldFor->removeEventFilter(this);
    m_heldFor = nullptr;
    xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    // Keys typed before the release may still be on their way, reported to
    // the root window: they are handed over a moment longer.
    QTimer::singleShot(1000, this, [this, hold = m_holds] {
        if (hold == m_holds && !m_grabbed)
            m_heldWindow = XCB_NONE;
    });
}

bool X11Shortcut::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_heldFor &&
        (event->type() == QEvent::WindowActivate || event->type() == QEvent::Hide)) {
        // Queued: every key already read is handed over first.
        QMetaObject::invokeMethod(this, &X11Shortcut::releaseKeys, Qt::QueuedConnection);
    }
    return false;
}

// A key reported to the root window while held goes to the window as if it
// had the keyboard already, in the order typed: Qt then delivers it to the
// window's focus widget.
template <typename Event> void X11Shortcut::handOver(Event *event) const
{
    if (m_heldWindow != XCB_NONE && event->event == m_heldRoot) {
        event->event = m_heldWindow;
        event->child = XCB_NONE;
    }
}

bool X11Shortcut::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || m_grabs.isEmpty())
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    switch (event->response_type & ~0x80) {
    case XCB_KEY_PRESS: {
        auto *press = reinterpret_cast<xcb_key_press_event_t *>(event);
        if (!m_keycodes.contains(press->detail) ||
            (press->state & 0xff & ~m_locks) != m_modifiers) {
            handOver(press);
            break;
        }
        // A repeat comes as a press with no release before it, or (where the
        // server cannot tell repeats apart) right after a release of the same time.
        if (!m_down && press->time != m_releasedAt) {
            m_down = true;
            // The window is readied now, before the next key is read.
            if (QWidget *window = m_ready ? m_ready() : nullptr)
                holdKeysFor(window, press->root, press->time);
            // Queued: Qt first takes the press's time, which lets the window
            // manager give our window the focus.
            QMetaObject::invokeMethod(
                this, [this] { emit activated(QByteArray()); }, Qt::QueuedConnection);
        }
        // Every press of the key stopped the keyboard: it goes on now, its keys
        // to us while held for the window, else as usual.
        xcb_allow_events(m_connection, XCB_ALLOW_ASYNC_KEYBOARD, press->time);
        xcb_flush(m_connection);
        break;
    }
    case XCB_KEY_RELEASE: {
        auto *release = reinterpret_cast<xcb_key_release_event_t *>(event);
        if (m_keycodes.contains(release->detail)) {
            m_down = false;
            m_releasedAt = release->time;
            if (m_releaseWhenUp)
                QMetaObject::invokeMethod(this, &X11Shortcut::releaseKeys, Qt::QueuedConnection);
        }
        handOver(release);
        break;
    }
    case XCB_MAPPING_NOTIFY: {
        const auto *mapping = reinterpret_cast<const xcb_mapping_notify_event_t *>(event);
        if (mapping->request != XCB_MAPPING_POINTER)
            QMetaObject::invokeMethod(this, &X11Shortcut::regrab, Qt::QueuedConnection);
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace quillfare
