#pragma once

#include "game/quiz.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

// The learning game's two orders of words - the player's own words in the
// order they were added, the starter dictionary most frequent first - as
// asked in one direction, and where any entry stands in them. Made once for
// a word list and shared by every game and window over it: a list of a
// million entries costs a table of a few megabytes and a few hundred
// milliseconds once, not at every "Учить слова".
namespace wm {

// Where an entry stands in the two orders (its first copy in each), -1
// where it is not.
struct OrderPositions {
    qsizetype own = -1;
    qsizetype starter = -1;
    bool operator==(const OrderPositions&) const = default;
};

class WordOrders {
  public:
    // The lists are shared, not copied.
    WordOrders(QList<EntrySides> own, QList<EntrySides> starter, const QString& direction);

    const QString& direction() const { return m_direction; }
    qsizetype ownCount() const { return m_own.size(); }
    qsizetype starterCount() const { return m_starter.size(); }
    AskedEntry ownAt(qsizetype at) const { return asked(m_own[at]); }
    AskedEntry starterAt(qsizetype at) const { return asked(m_starter[at]); }

    // An entry asked in the other direction is in neither order.
    OrderPositions positionsOf(const AskedEntry& asked) const;
    // How many entries of both lists are `asked`.
    int copiesOf(const AskedEntry& asked) const;

  private:
    AskedEntry asked(const EntrySides& sides) const;
    // Entry `k` of the two lists, the own words first.
    const EntrySides& sidesAt(qint32 k) const;
    // The sides as asked (orientEntry without its copies: a search compares
    // many entries).
    const QString& questionOf(const EntrySides& sides) const
    {
        return m_russianAsked ? sides.russian : sides.english;
    }
    const QString& answerOf(const EntrySides& sides) const
    {
        return m_russianAsked ? sides.english : sides.russian;
    }
    std::size_t firstSlotOf(const QString& question, const QString& answer) const;
    template <typename Visit> void forEachCopy(const AskedEntry& asked, Visit visit) const;

    QList<EntrySides> m_own;
    QList<EntrySides> m_starter;
    QString m_direction;
    bool m_russianAsked = false;
    // Open addressing: each slot holds an entry k, or -1; an entry's copies
    // lie between its first slot and the next empty one.
    std::vector<qint32> m_slots;
    std::size_t m_mask = 0;
};

// Both directions' orders of one word list.
class LearningOrders {
  public:
    LearningOrders(const QList<EntrySides>& own, const QList<EntrySides>& starter);
    // The orders of `direction` ("EN\RU", else "RU\EN"), sharing this object.
    static std::shared_ptr<const WordOrders> in(const std::shared_ptr<const LearningOrders>& orders,
                                                const QString& direction);

  private:
    WordOrders m_russianAsked;
    WordOrders m_englishAsked;
};

} // namespace wm
