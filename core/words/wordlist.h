#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace wm {

// The ordered dictionary entries the quiz draws from ("russian|english").
// The entries stay in the dictionaries' own single-byte Windows-1251 form, all
// in one buffer, each followed by CR LF: exactly the text of the word list
// that the translator and the add-word window search. Besides it the list
// keeps only where each entry starts, so 100,000 entries cost little more than
// the dictionary file. Entries come out as QString.
class WordList {
  public:
    qsizetype count() const { return qsizetype(m_starts.size()); }
    QString entry(qsizetype position) const;

    // Every entry followed by CR LF, the last one too.
    QString text() const;
    // The same text as Windows-1251 bytes, for fast searching: one byte per
    // character, so positions agree with text().
    const QByteArray& bytes() const { return m_bytes; }
    // One entry's bytes, without its CR LF.
    QByteArrayView entryBytes(qsizetype position) const;
    // Where the entry at `position` begins in bytes().
    qsizetype startOf(qsizetype position) const { return m_starts[std::size_t(position)]; }

    // Appends the complete entries of a plain Windows-1251 text: each is the
    // text before a CR LF; what follows the last CR LF is dropped.
    void appendEntries(QByteArrayView plainBytes);
    void appendEntries(QByteArray&& plainBytes);
    void append(QStringView entry);
    void clear();

  private:
    void indexEntriesFrom(qsizetype from);

    QByteArray m_bytes;
    std::vector<quint32> m_starts;
};

} // namespace wm
