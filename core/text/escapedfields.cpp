/*
 * Turns any text into a field free of separators, control characters and characters Windows-1251
 * lacks, and reads such fields back. Reading undoes the escapes, runs the writer over the result
 * and accepts the field only when both spellings agree, so appendEscaped alone defines the valid
 * form. The rest words damage reports: a few items, then how many more there were.
 */
#include "text/escapedfields.h"

#include "text/cp1251.h"

#include <algorithm>

namespace wm::fields {
namespace {

constexpr int EscapeDigits = 4;
// How many line numbers or names a damage report spells out.
constexpr qsizetype ReportedItems = 5;

bool isSpecial(QChar ch)
{
    return ch == Escape || ch == Separator || ch.unicode() < u' ';
}

bool needsEscape(QChar ch)
{
    return isSpecial(ch) || !cp1251::canEncode(QStringView(&ch, 1));
}

// The field with its escapes undone; empty when an escape is cut short or is
// not hex.
std::optional<QString> unescaped(QStringView field)
{
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != Escape) {
            out += field[i];
            continue;
        }
        bool ok = false;
        // The strict comparison leaves room for the escape sign itself: from i on, 5 characters
        // are enough and 4 are cut short. On the short branch ok stays false, so both faults end
        // at the test below.
        const ushort code = field.size() - i > EscapeDigits
                                ? field.sliced(i + 1, EscapeDigits).toUShort(&ok, 16)
                                : 0;
        if (!ok)
            return std::nullopt;
        out += QChar(code);
        i += EscapeDigits;
    }
    return out;
}

} // namespace

void appendEscaped(QString& out, QStringView field)
{
    // Nearly every field is plain: it goes in whole.
    if (std::none_of(field.begin(), field.end(), isSpecial) && cp1251::canEncode(field)) {
        out += field;
        return;
    }
    for (QChar ch : field) {
        if (needsEscape(ch)) {
            out += Escape;
            out += QString::number(ch.unicode(), 16).rightJustified(EscapeDigits, u'0').toUpper();
        } else {
            out += ch;
        }
    }
}

std::optional<QString> fieldText(QStringView written)
{
    if (!written.contains(Escape)) {
        // With no escape sign the text stands for itself, unless it holds a character the writer
        // would have escaped.
        if (std::any_of(written.begin(), written.end(), needsEscape))
            return std::nullopt;
        return written.toString();
    }
    auto text = unescaped(written);
    if (!text)
        return std::nullopt;
    QString again;
    appendEscaped(again, *text);
    // Refuses other spellings of the same text: "%007c" decodes to "|", which the writer spells
    // "%007C", and "%0041" would come back as a plain "A".
    if (again != written)
        return std::nullopt;
    return text;
}

QString listed(const QStringList& items)
{
    return listed(items, items.size());
}

QString listed(const QStringList& first, qsizetype total)
{
    QString text = first.first(std::min(first.size(), ReportedItems)).join(QStringLiteral(", "));
    if (total > ReportedItems)
        text += QStringLiteral(" и ещё %1").arg(total - ReportedItems);
    return text;
}

void DamagedLines::add(qsizetype line)
{
    ++m_count;
    if (m_smallest.size() == ReportedItems && line >= m_smallest.back())
        return;
    m_smallest.insert(
        std::upper_bound(m_smallest.begin(), m_smallest.end(), line) - m_smallest.begin(), line);
    if (m_smallest.size() > ReportedItems)
        m_smallest.removeLast();
}

QString DamagedLines::listed() const
{
    QStringList numbers;
    for (qsizetype line : m_smallest)
        numbers << QString::number(line);
    return fields::listed(numbers, m_count);
}

} // namespace wm::fields
