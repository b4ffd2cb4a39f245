#include "program.h"

#include "charts/tform2.h"
#include "charts/tform3.h"
#include "common/applicationtitle.h"
#include "common/designfonts.h"
#include "common/imagefile.h"
#include "common/translations.h"
#include "platform/compositing.h"
#include "report/preview/chartreport.h"
#include "report/preview/pageview.h"
#include "tform1.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QStyleFactory>
#include <QTimer>

namespace gorvenne {

namespace {
constexpr int warmUpDelayMs = 300;
} // namespace

void Program::setUpApplication()
{
    common::setApplicationTitle(QStringLiteral("Gorvenne: El Gran Oraculo."));
    QApplication::setDesktopFileName(QStringLiteral("GorvenneSindrel"));
    // The selector's layout is fixed in pixels; one known style keeps it so.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Every window without an icon of its own, the selector included, shows
    // the program's icon: the theme's 32-pixel one, stored uncompressed.
    QApplication::setWindowIcon(common::readIconFile(
        QStringLiteral(":/gorvennesindrel/resources/gorvennesindrel.bmp"), "BMP"));
    common::installFontSubstitutes();
    common::installQtTranslations();
    report::PageView::keepZoomedLetters();
    // Asked once, before any window: the selector's alpha channel depends on it.
    windowSystemComposites();
}

Program::Program() : m_form1(std::make_unique<TForm1>())
{
    m_form1->setChartPreviews([this] { Form2().QuickRep1->Preview(); },
                              [this] { Form3().QuickRep1->Preview(); });
    // Once the selector is up and nothing else runs, the charts' fonts are
    // loaded, so that the first preview's window comes with its page sooner.
    QTimer::singleShot(warmUpDelayMs, m_form1.get(), [this] {
        Form2().QuickRep1->warmUp();
        Form3().QuickRep1->warmUp();
    });
}

Program::~Program() = default;

TForm2 &Program::Form2()
{
    if (!m_form2)
        m_form2 = std::make_unique<TForm2>();
    return *m_form2;
}

TForm3 &Program::Form3()
{
    if (!m_form3)
        m_form3 = std::make_unique<TForm3>();
    return *m_form3;
}

} // namespace gorvenne
