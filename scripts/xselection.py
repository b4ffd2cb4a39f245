"""Who owns an X selection, through libX11 itself (no X tool asks that): a
notification area owns _NET_SYSTEM_TRAY_S0 once it takes icons, a compositing
manager _NET_WM_CM_S0 once it composites.
  python3 scripts/xselection.py <selection>   exits 0 when it has an owner
"""
import ctypes
import sys

_x11 = None
_display = None


def owner(selection):
    """The window that owns `selection` on $DISPLAY, 0 for none."""
    global _x11, _display
    if _display is None:
        _x11 = ctypes.CDLL("libX11.so.6")
        _x11.XOpenDisplay.restype = ctypes.c_void_p
        _x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        _x11.XInternAtom.restype = ctypes.c_ulong
        _x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        _x11.XGetSelectionOwner.restype = ctypes.c_ulong
        _x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        _display = _x11.XOpenDisplay(None)
        if not _display:
            raise RuntimeError("cannot open the X display")
    return _x11.XGetSelectionOwner(_display, _x11.XInternAtom(_display, selection.encode(), 0))


if __name__ == "__main__":
    sys.exit(0 if owner(sys.argv[1]) else 1)
