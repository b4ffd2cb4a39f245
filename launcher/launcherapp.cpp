#include "launcherapp.h"

#include "commandguard.h"
#include "common/applicationtitle.h"
#include "icebergstyle.h"
#include "tfrmmain.h"

#include <QApplication>
#include <QIcon>

namespace quillfare {

void setUpApplication(QApplication &app)
{
    applyIcebergClassico(app);
    common::setApplicationTitle(QStringLiteral("Quillfare"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quillfare/resources/quillfare.png")));
}

std::unique_ptr<TfrmMain> startLauncher(QApplication &app)
{
    // The program ends when frmMain closes, not when its last box does: an error
    // box closed while the window is hidden must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    setUpApplication(app);

    auto frmMain =
        std::make_unique<TfrmMain>(nullptr, TfrmMain::Construction::VisiblePartsAtFirstShowing);
    QObject::connect(frmMain.get(), &TfrmMain::closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    runGuarded(nullptr, [&] { frmMain->FormCreate(); });
    return frmMain;
}

} // namespace quillfare
