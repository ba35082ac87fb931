#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Fields of the "|"-separated data files (the mistakes book, the review
// file). Every "%", every "|", every character below a blank and every
// character Windows-1251 cannot hold is written as "%" and four upper-case hex
// digits of its UTF-16 code, so any name or dictionary entry fits a field and
// no line break or file end mark can occur.
namespace wm::fields {

inline constexpr QChar Separator = u'|';
inline constexpr QChar Escape = u'%';

void appendEscaped(QString& out, QStringView field);

// What a written field stands for, when it is written exactly as the writer
// writes it: only such fields are read, so that a file read without a report
// is written back unchanged.
std::optional<QString> fieldText(QStringView written);

// A list in a damage report: the first five items, "a, b, c, d, e и ещё 3".
QString listed(const QStringList& items);
// The same of a list kept short: its first items and how many it had in all.
QString listed(const QStringList& first, qsizetype total);

// The line numbers a damage report names: the smallest few and how many in
// all, so that a file of a million damaged lines costs no more memory than
// one of a few.
class DamagedLines {
  public:
    void add(qsizetype line);
    bool isEmpty() const { return m_count == 0; }
    qsizetype count() const { return m_count; }
    // "3, 5, 8, 9, 12 и ещё 7"
    QString listed() const;

  private:
    QList<qsizetype> m_smallest; // sorted
    qsizetype m_count = 0;
};

} // namespace wm::fields
