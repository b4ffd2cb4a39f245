/*
 * Turns the text of a shortcut into one key with modifiers, and that key into an X keysym or a
 * portal trigger. parseHotkey() is the gate: it accepts a key only if keysymFor() knows it.
 * Letters, digits and function keys are computed from their ranges, while the other keys come from
 * the namedKeys table, which keysymFor() and portalTrigger() both search.
 */
#include "hotkey.h"

#include <QKeySequence>

#include <array>

namespace quillfare {
namespace {

// One row ties Qt's key to both outward forms, so a key added to the table becomes bindable and
// gets a trigger name at once. Names must not contain a plus sign, since desktopShortcutHolder()
// cuts the key name out of a trigger after its last plus.
struct NamedKey
{
    Qt::Key key;
    quint32 keysym;
    const char *name;
};

// Keys other than letters, digits and F1-F35, with their X keysyms and names.
constexpr std::array namedKeys{
    NamedKey{Qt::Key_Space, 0x0020, "space"},
    NamedKey{Qt::Key_Apostrophe, 0x0027, "apostrophe"},
    NamedKey{Qt::Key_Comma, 0x002c, "comma"},
    NamedKey{Qt::Key_Minus, 0x002d, "minus"},
    NamedKey{Qt::Key_Period, 0x002e, "period"},
    NamedKey{Qt::Key_Slash, 0x002f, "slash"},
    NamedKey{Qt::Key_Semicolon, 0x003b, "semicolon"},
    NamedKey{Qt::Key_Equal, 0x003d, "equal"},
    NamedKey{Qt::Key_BracketLeft, 0x005b, "bracketleft"},
    NamedKey{Qt::Key_Backslash, 0x005c, "backslash"},
    NamedKey{Qt::Key_BracketRight, 0x005d, "bracketright"},
    NamedKey{Qt::Key_QuoteLeft, 0x0060, "grave"},
    NamedKey{Qt::Key_Backspace, 0xff08, "BackSpace"},
    NamedKey{Qt::Key_Tab, 0xff09, "Tab"},
    NamedKey{Qt::Key_Return, 0xff0d, "Return"},
    NamedKey{Qt::Key_Pause, 0xff13, "Pause"},
    NamedKey{Qt::Key_ScrollLock, 0xff14, "Scroll_Lock"},
    NamedKey{Qt::Key_Escape, 0xff1b, "Escape"},
    NamedKey{Qt::Key_Home, 0xff50, "Home"},
    NamedKey{Qt::Key_Left, 0xff51, "Left"},
    NamedKey{Qt::Key_Up, 0xff52, "Up"},
    NamedKey{Qt::Key_Right, 0xff53, "Right"},
    NamedKey{Qt::Key_Down, 0xff54, "Down"},
    NamedKey{Qt::Key_PageUp, 0xff55, "Prior"},
    NamedKey{Qt::Key_PageDown, 0xff56, "Next"},
    NamedKey{Qt::Key_End, 0xff57, "End"},
    NamedKey{Qt::Key_Print, 0xff61, "Print"},
    NamedKey{Qt::Key_Insert, 0xff63, "Insert"},
    NamedKey{Qt::Key_Menu, 0xff67, "Menu"},
    NamedKey{Qt::Key_Enter, 0xff8d, "KP_Enter"},
    NamedKey{Qt::Key_Delete, 0xffff, "Delete"},
};

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace

// "Meta+R" gives one combination and passes. Empty text has a count of 0 and "Ctrl+K, Ctrl+C" a
// count of 2, so both are turned away before sequence[0] is read.
std::optional<QKeyCombination> parseHotkey(const QString &text)
{
    const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
    if (sequence.count() != 1)
        return std::nullopt;
    const QKeyCombination keys = sequence[0];
    // The keypad's own keys are not among those we bind.
    const Qt::KeyboardModifiers allowed =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // The mask rejects a modifier outside the four that portalTrigger() can write, and the keysym
    // test rejects a key with neither a range nor a table row.
    if (isModifierKey(keys.key()) || (keys.keyboardModifiers() & ~allowed) ||
        keysymFor(keys.key()) == 0)
        return std::nullopt;
    return keys;
}

quint32 keysymFor(Qt::Key key)
{
    // Qt numbers letters by their upper case codes, so R is 17 past A and yields 'a' + 17, 0x72,
    // the code of "r".
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'a' + (key - Qt::Key_A);
    // Qt's digit keys have the values of the ASCII digits, which are also their keysyms.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key;
    // The function keysyms are consecutive: F5 gives 0xffbe + 4, which is 0xffc2.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return 0xffbe + (key - Qt::Key_F1);
    for (const NamedKey &named : namedKeys) {
        if (named.key == key)
            return named.keysym;
    }
    return 0;
}

QString portalTrigger(QKeyCombination keys)
{
    const Qt::Key key = keys.key();
    QString name;
    // The keysym of a letter or digit is its character code, so it converts straight to the
    // one-character name.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        name = QChar(char16_t(keysymFor(key)));
    else if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        name = QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    // The table has no letters, digits or function keys, so this search does not replace a name
    // set above.
    for (const NamedKey &named : namedKeys) {
        if (named.key == key)
            name = QString::fromLatin1(named.name);
    }
    if (name.isEmpty())
        return QString();
    // The modifiers are added in a fixed order whatever order the user wrote them in:
    // Alt+Ctrl+Delete becomes "CTRL+ALT+Delete".
    QString trigger;
    const Qt::KeyboardModifiers modifiers = keys.keyboardModifiers();
    if (modifiers & Qt::ShiftModifier)
        trigger += QLatin1String("SHIFT+");
    if (modifiers & Qt::ControlModifier)
        trigger += QLatin1String("CTRL+");
    if (modifiers & Qt::AltModifier)
        trigger += QLatin1String("ALT+");
    if (modifiers & Qt::MetaModifier)
        trigger += QLatin1String("LOGO+");
    return trigger + name;
}

} // namespace quillfare
