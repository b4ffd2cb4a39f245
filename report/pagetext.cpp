#include "pagetext.h"

#include "textmeasure.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace report {

bool readsBefore(const QRectF &a, const QRectF &b)
{
    // Rows a few units tall, so words on one line read left to right.
    const int rowA = int(std::floor(a.top() / 6));
    const int rowB = int(std::floor(b.top() / 6));
    if (rowA != rowB)
        return rowA < rowB;
    return a.left() < b.left();
}

namespace {

// Whether text operation `next` goes on the block of lines `previous` began: a
// memo's lines follow one another in the record, level, one below the other
// at one left edge in one font.
bool continuesBlock(const PageOp &previous, const PageOp &next)
{
    return previous.angle == 0 && next.angle == 0 && previous.font == next.font &&
           previous.origin.x() == next.origin.x() && next.origin.y() > previous.origin.y();
}

} // namespace

std::vector<PageTextLine> pageTextLines(const PageRecord &record)
{
    // Blocks of lines (a memo's, or one label's) in reading order; a block's
    // lines stay together, so that side-by-side memos are not read across.
    std::vector<std::vector<PageTextLine>> blocks;
    TextMeasure measure(record);
    const PageOp *previous = nullptr;
    for (int i = 0; i < int(record.ops.size()); ++i) {
        const PageOp &op = record.ops[size_t(i)];
        if (op.kind != PageOpKind::Text) {
            previous = nullptr;
            continue;
        }
        if (!previous || !continuesBlock(*previous, op))
            blocks.emplace_back();
        previous = &op;
        if (op.text.trimmed().isEmpty())
            continue;
        blocks.back().push_back(
            {i, op.text, measure.outline(op, 0, op.text.size()).boundingRect()});
    }
    std::erase_if(blocks, [](const auto &block) { return block.empty(); });
    std::stable_sort(blocks.begin(), blocks.end(), [](const auto &a, const auto &b) {
        return readsBefore(a.front().bounds, b.front().bounds);
    });
    std::vector<PageTextLine> lines;
    for (auto &block : blocks)
        std::move(block.begin(), block.end(), std::back_inserter(lines));
    return lines;
}

PageTextFlow pageTextFlow(const PageRecord &record)
{
    PageTextFlow flow;
    flow.lines = pageTextLines(record);
    for (const PageTextLine &line : flow.lines) {
        if (!flow.text.isEmpty())
            flow.text += u'\n';
        flow.starts.push_back(int(flow.text.size()));
        flow.text += line.text;
    }
    return flow;
}

int PageTextFlow::lineAt(int offset) const
{
    if (offset < 0 || offset > int(text.size()) || starts.empty())
        return -1;
    const auto next = std::upper_bound(starts.begin(), starts.end(), offset);
    return int(next - starts.begin()) - 1;
}

} // namespace report
