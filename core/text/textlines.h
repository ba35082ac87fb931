#pragma once

#include <QStringView>

namespace wm {

// Calls `visit(line, end)` for each line of `text`: the line without its
// line end, and the line end (CR LF, LF or nothing for the last).
template <typename Visit> void forEachTextLine(QStringView text, Visit visit)
{
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype lf = text.indexOf(u'\n', from);
        const qsizetype next = lf < 0 ? text.size() : lf + 1;
        qsizetype end = lf < 0 ? text.size() : lf;
        if (end > from && text[end - 1] == u'\r')
            --end;
        visit(text.sliced(from, end - from), text.sliced(end, next - end));
        from = next;
    }
}

} // namespace wm
