#include "wordlist.h"

namespace wm {

static const QString LineEnd = QStringLiteral("\r\n");

QStringView WordList::entryView(qsizetype position) const
{
    const qsizetype start = m_starts[std::size_t(position)];
    const qsizetype next = position + 1 < count() ? qsizetype(m_starts[std::size_t(position + 1)])
                                                  : m_text.size();
    return QStringView(m_text).mid(start, next - start - LineEnd.size());
}

QString WordList::entry(qsizetype position) const
{
    return entryView(position).toString();
}

void WordList::appendEntries(QStringView plainText)
{
    const qsizetype lastEnd = plainText.lastIndexOf(LineEnd);
    if (lastEnd < 0)
        return;
    const QStringView entries = plainText.first(lastEnd + LineEnd.size());
    const qsizetype base = m_text.size();
    m_text.append(entries);
    qsizetype start = 0;
    while (start < entries.size()) {
        m_starts.push_back(quint32(base + start));
        start = entries.indexOf(LineEnd, start) + LineEnd.size();
    }
}

void WordList::append(QStringView entry)
{
    m_starts.push_back(quint32(m_text.size()));
    m_text.append(entry);
    m_text.append(LineEnd);
}

void WordList::clear()
{
    m_text.clear();
    m_starts.clear();
    m_text.squeeze();
    m_starts.shrink_to_fit();
}

} // namespace wm
