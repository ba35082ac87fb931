#pragma once

#include "import/wordimport.h"

#include <QStringList>

// What the importers share; not for use outside them.
namespace wm::wordimport::support {

bool hasCyrillic(QStringView text);
bool hasLatin(QStringView text);

// `text` cut to ShownTextLength characters for the list of refused lines.
QString shownText(QStringView text);

// True for a name a header or a file gives the English language ("English",
// "en", "английский", ...), false for one it gives Russian, empty for others.
std::optional<bool> namedLanguageIsEnglish(QStringView name);

// Asks `progress` at the first step and then every so many; false once it
// said stop.
class ProgressSteps {
  public:
    ProgressSteps(const Progress& progress, qint64 total) : m_progress(progress), m_total(total) {}
    bool step(qint64 done)
    {
        if (m_steps++ % StepsPerCall != 0 || !m_progress)
            return true;
        return m_progress(done, m_total);
    }

  private:
    static constexpr int StepsPerCall = 256;
    const Progress& m_progress;
    qint64 m_total;
    qint64 m_steps = 0;
};

inline ReadFailure cancelled()
{
    return {ReadFailure::Cancelled, {}, 0};
}

// The words read, or the failure that a list without pairs, or without a pair
// of a Russian and a non-Russian side, is. The latter says which languages
// the file holds: the `languages` it names, or else the letters of each side.
ImportResult checked(ImportedWords&& words, const QStringList& languages = {});

} // namespace wm::wordimport::support
