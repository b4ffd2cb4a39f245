#pragma once

// The preview toolbar's icons, drawn at run time so that they look the same
// under any desktop icon theme (or none).

#include <QIcon>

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

QIcon previewIcon(PreviewIcon kind);

} // namespace report
