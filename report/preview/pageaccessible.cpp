/*
 * Presents the drawn page to assistive technology as a readable text document. A factory gives a
 * page view its accessible object, which turns the view's record into one flow of text and answers
 * questions in offsets into that flow. Screen positions are found by going from an offset to its
 * line, from there to the drawing operation behind it, and through the view's transform to the
 * viewport. The flow is cached and renewed on demand, and the cached copy also supplies the old
 * text when a page change is announced.
 */
#include "pageaccessible.h"

#include "pageview.h"
#include "report/pagetext.h"
#include "report/textmeasure.h"

#include <algorithm>
#include <QAccessibleWidget>

namespace report {

namespace {

class PageAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit PageAccessible(PageView *view) : QAccessibleWidget(view, QAccessible::Document) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The caller receives a bare void pointer, so the cast to the text base must happen here:
        // with two base classes, that part need not share the object's address.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        const PageRecord *record = view()->record();
        // A name set on the widget wins; the base class returns it below.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return record && !record->title.isEmpty() ? record->title : PageView::tr("Page");
        return QAccessibleWidget::text(t);
    }

    // The page's text: its lines, read top down, one after the other.
    QString text(int startOffset, int endOffset) const override
    {
        refresh();
        return m_flow.text.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override
    {
        refresh();
        return int(m_flow.text.size());
    }

    QRect characterRect(int offset) const override
    {
        refresh();
        const int line = lineAt(offset);
        if (line < 0)
            return QRect();
        const int start = m_flow.starts[size_t(line)];
        // With a line starting at 10 and holding 5 characters, offsets 10 to 14 have a cell and 15
        // is the line feed, which has no place on the page.
        if (offset - start >= int(m_flow.lines[size_t(line)].text.size()))
            return QRect(); // a line's end
        // A line was found, so the flow is not empty and the record it was read from is not null.
        const PageRecord &record = *view()->record();
        TextMeasure measure(record);
        const QPolygonF cell = measure.outline(record.ops[size_t(m_flow.lines[size_t(line)].op)],
                                               offset - start, offset - start + 1);
        // The outline is a polygon in page coordinates; its bounding box is rounded outwards to
        // whole pixels so that no part of the character is cut off.
        const QRect onViewport = view()->pageToViewport().map(cell).boundingRect().toAlignedRect();
        return QRect(view()->viewport()->mapToGlobal(onViewport.topLeft()), onViewport.size());
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        refresh();
        const PageRecord *record = view()->record();
        if (!record || m_flow.lines.empty())
            return -1;
        bool invertible = false;
        const QTransform toPage = view()->pageToViewport().inverted(&invertible);
        if (!invertible)
            return -1;
        const QPointF at = toPage.map(QPointF(view()->viewport()->mapFromGlobal(point)));
        TextMeasure measure(*record);
        for (size_t i = 0; i < m_flow.lines.size(); ++i) {
            const PageTextLine &line = m_flow.lines[i];
            // The line's bounds are a cheap first test; character outlines are measured just for
            // lines that contain the point. A point inside the bounds but in no outline goes on to
            // the next line, and finally gives -1.
            if (!line.bounds.contains(at))
                continue;
            for (int c = 0; c < int(line.text.size()); ++c) {
                if (measure.outline(record->ops[size_t(line.op)], c, c + 1)
                        .containsPoint(at, Qt::OddEvenFill))
                    return m_flow.starts[i] + c;
            }
        }
        return -1;
    }

    void scrollToSubstring(int startIndex, int) override
    {
        // The end of the range is ignored: the whole line holding the start is brought into view.
        refresh();
        const int line = lineAt(startIndex);
        if (line >= 0)
            view()->ensureVisible(m_flow.lines[size_t(line)].bounds);
    }

    // Where a reader is, in the text; nothing on the page is selected.
    int cursorPosition() const override { return m_cursor; }
    void setCursorPosition(int position) override { m_cursor = position; }
    int selectionCount() const override { return 0; }
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}

    // Each line is one run, in its text's font.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        refresh();
        const int line = lineAt(offset);
        // Without a line the run is empty, starting and ending at the offset asked about.
        if (line < 0) {
            *startOffset = *endOffset = offset;
            return {};
        }
        *startOffset = m_flow.starts[size_t(line)];
        *endOffset = *startOffset + int(m_flow.lines[size_t(line)].text.size());
        const PageFont &font = view()->record()->ops[size_t(m_flow.lines[size_t(line)].op)].font;
        return QStringLiteral("font-family:%1;font-size:%2pt;font-weight:%3;font-style:%4;")
            .arg(font.family)
            .arg(font.pointSize)
            .arg(font.bold ? 700 : 400)
            .arg(font.italic ? QStringLiteral("italic") : QStringLiteral("normal"));
    }

    // The text as it was last read, for telling a reader what changed.
    QString lastText() const { return m_flow.text; }

private:
    PageView *view() const { return static_cast<PageView *>(widget()); }

    // Read again when the view shows another record.
    void refresh() const
    {
        const PageRecord *record = view()->record();
        // The address alone can't tell a new page from the old one, since another record may be
        // stored in the same place; the generation settles that.
        if (record == m_record && m_generation == view()->pageGeneration())
            return;
        m_record = record;
        m_generation = view()->pageGeneration();
        m_flow = record ? pageTextFlow(*record) : PageTextFlow();
    }

    // The line an offset lies in; its end (the line feed) excluded.
    int lineAt(int offset) const
    {
        // The offset just past the last character is a valid cursor place but belongs to no line,
        // so it gives -1, as does any offset in an empty flow.
        return offset < int(m_flow.text.size()) ? m_flow.lineAt(offset) : -1;
    }

    // Mutable because the const queries of the interface renew this cache through refresh(). The
    // three change together; offsets and line indexes are valid just for the flow they came from.
    mutable const PageRecord *m_record = nullptr;
    mutable int m_generation = -1;
    mutable PageTextFlow m_flow;
    int m_cursor = 0;
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className != QLatin1String(PageView::staticMetaObject.className()))
        return nullptr;
    auto *view = qobject_cast<PageView *>(object);
    return view ? new PageAccessible(view) : nullptr;
}

} // namespace

void installPageAccessible()
{
    // The initialiser of a local static runs once, so repeated calls don't register the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void announcePageChanged(PageView *view)
{
    // With no assistive client listening, the page's text is not read at all.
    if (!QAccessible::isActive())
        return;
    // The cast relies on the factory having made this object, so installPageAccessible() must have
    // run before the view's interface is first asked for.
    auto *page = static_cast<PageAccessible *>(QAccessible::queryAccessibleInterface(view));
    // This must come before the calls below: they refresh the cache, and the old text would be
    // lost.
    const QString before = page->lastText();
    const QString after = page->text(0, page->characterCount());
    // The change is reported as a replacement of the whole text from offset 0, not as a
    // difference.
    QAccessibleTextUpdateEvent update(view, 0, before, after);
    QAccessible::updateAccessibility(&update);
    // The name can come from the record's title, so it may have changed with the page.
    QAccessibleEvent name(view, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
}

} // namespace report
