#include "launcherapp.h"

#include "apptitle.h"
#include "commandguard.h"
#include "icebergstyle.h"
#include "tfrmmain.h"

#include <QApplication>
#include <QIcon>

namespace quillfare {

std::unique_ptr<TfrmMain> startLauncher(QApplication &app)
{
    // The program ends when frmMain closes, not when its last box does: an error
    // box closed while the window is hidden must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    applyIcebergClassico(app);
    QApplication::setApplicationName(applicationTitle());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quillfare/resources/quillfare.png")));

    auto frmMain =
        std::make_unique<TfrmMain>(nullptr, TfrmMain::Construction::VisiblePartsAtFirstShowing);
    QObject::connect(frmMain.get(), &TfrmMain::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    runGuarded(nullptr, [&] { frmMain->FormCreate(); });
    return frmMain;
}

} // namespace quillfare
