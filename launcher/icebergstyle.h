#pragma once

class QApplication;

namespace quillfare {

// The visual style "Iceberg Classico": Fusion with a cool palette and our
// style sheet, set on the application so that every window and dialog gets it.
void applyIcebergClassico(QApplication &app);

} // namespace quillfare
