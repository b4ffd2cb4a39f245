/*
 * Fills a window's menu bar from a fixed table of object names, then sweeps up named commands the
 * table does not mention. The menus show the window's own QAction objects, so text, shortcut and
 * enabled state stay shared with the toolbar. The actions must therefore exist, be named and be
 * direct children of the window before the call. A second call would add the menus again.
 */
#include "previewmenus.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace report {

namespace {

// Must stay an aggregate: that is what keeps the arrays behind `commands` alive as long as the
// static table. A constructor taking the list would leave it dangling.
struct MenuPlan
{
    const char *title;
    const char *name;
    std::initializer_list<const char *> commands; // "-" is a separator
};

// clang-format off
const MenuPlan plans[] = {
    {QT_TRANSLATE_NOOP("report::ChartPreview", "&File"), "fileMenu",
     {"print", "printOneSheet", "printerSetup", "-", "save", "load", "exportPdf", "exportSheets", "exportImage", "-", "cancel",
      "close"}},
    {QT_TRANSLATE_NOOP("report::ChartPreview", "&Edit"), "editMenu",
     {"copyPage", "selectAll", "-", "find", "findNext", "findPrevious"}},
    {QT_TRANSLATE_NOOP("report::ChartPreview", "&View"), "viewMenu",
     {"zoomFit", "zoomWidth", "zoom100", "-", "zoomIn", "zoomOut", "-", "showSheets", "-",
      "fullScreen", "invertColours"}},
    {QT_TRANSLATE_NOOP("report::ChartPreview", "&Go"), "goMenu",
     {"firstPage", "previousPage", "nextPage", "lastPage", "-", "goToPage"}},
};
// clang-format on

} // namespace

void buildPreviewMenus(QMainWindow &preview)
{
    QMenuBar *bar = preview.menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    bar->setNativeMenuBar(false); // part of the window, as its toolbar is
    QSet<QAction *> placed;
    QMenu *first = nullptr;
    for (const MenuPlan &plan : plans) {
        // The context must match the one in QT_TRANSLATE_NOOP, or the title stays untranslated.
        QMenu *menu = bar->addMenu(QCoreApplication::translate("report::ChartPreview", plan.title));
        menu->setObjectName(QString::fromLatin1(plan.name));
        if (!first)
            first = menu;
        for (const char *name : plan.commands) {
            if (qstrcmp(name, "-") == 0) {
                menu->addSeparator();
                continue;
            }
            // A name without an action is passed over. QMenu by default collapses separators left
            // side by side or at an end.
            auto *action =
                preview.findChild<QAction *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
            if (!action)
                continue;
            menu->addAction(action);
            placed.insert(action);
        }
    }
    // Commands added to the window since the table was written.
    bool separated = false;
    for (QAction *action : preview.actions()) {
        // Unnamed actions and those that open a submenu are not taken as commands.
        if (placed.contains(action) || action->objectName().isEmpty() || action->menu())
            continue;
        if (!separated)
            first->addSeparator();
        separated = true;
        first->addAction(action);
    }
}

} // namespace report
