#pragma once

#include <QString>

#include <vector>

namespace wm {

// The ordered dictionary entries the quiz draws from ("russian|english").
// All entries live in one string, each followed by CR LF, exactly the text of
// the word list that the translator and the add-word window search; the list
// keeps only where each entry starts. 100,000 entries cost little more than
// their characters.
class WordList {
public:
    qsizetype count() const { return qsizetype(m_starts.size()); }
    QString entry(qsizetype position) const;
    QStringView entryView(qsizetype position) const;

    // Every entry followed by CR LF, the last one too.
    const QString& text() const { return m_text; }

    // Appends the complete entries of `plainText`: each is the text before a
    // CR LF; what follows the last CR LF is not an entry and is dropped.
    void appendEntries(QStringView plainText);
    void append(QStringView entry);
    void clear();

private:
    QString m_text;
    std::vector<quint32> m_starts;
};

} // namespace wm
