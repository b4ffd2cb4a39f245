#pragma once

// The page view to a screen reader: a document named after the report whose
// text is the page's text, one line per text of the page in reading order,
// with where each character shows on the screen, so a reader can read the
// chart line by line and follow it on the page.

namespace report {

class PageView;

// Makes page views known to Qt's accessibility; run by the first page view.
void installPageAccessible();

// Tells a listening reader that the view shows another page.
void announcePageChanged(PageView *view);

} // namespace report
