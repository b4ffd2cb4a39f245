#pragma once

// The preview toolbar's icons, drawn at run time so that they look the same
// under any desktop icon theme (or none), and the few taken from the style.

#include <QIcon>
#include <QStyle>

namespace report {

enum class PreviewIcon
{
    ZoomFit,
    ZoomWidth,
    Zoom100,
    ZoomIn,
    ZoomOut,
    GoToPage,
    Copy,
    PrinterSetup,
    Print,
    ExportPdf,
    Sheets,       // the sheets' outlines over the page
    ExportSheets, // the sheets as a PDF
};

// Each drawn once a run and shared by every window: a window of its own
// icons would leave their pictures in Qt's pixmap cache when it goes.
QIcon previewIcon(PreviewIcon kind);
// The style's own icon, looked up once a run (a lookup reads icon themes).
QIcon standardPreviewIcon(QStyle::StandardPixmap kind);
// Draws and looks up every icon the preview shows, ahead of its first window.
void preloadPreviewIcons();

} // namespace report
