/*
 * Builds the rich text shown for an English word from two tables that are read on first use. Each
 * table accessor fills its optional once and returns that same object afterwards. notesHtml goes
 * through both accessors, so it may trigger the reads.
 */
#include "services/wordnotes.h"

namespace wm {
namespace {

// The table in `path`, or an empty one after reporting why it cannot be read.
WordTable readOrReport(Dialogs& dialogs, const QString& path, const QString& heading)
{
    auto table = readWordTable(path, heading);
    if (table)
        return std::move(table).value();
    showErrorReport(dialogs, table.error());
    // The caller stores this empty table as the loaded one, so a failed read is neither retried
    // nor reported again.
    return {};
}

} // namespace

WordNotes::WordNotes(Dialogs& dialogs, QString transcriptionsFile, QString examplesFile)
    : m_dialogs(dialogs), m_transcriptionsFile(std::move(transcriptionsFile)),
      m_examplesFile(std::move(examplesFile))
{
}

const Transcriptions& WordNotes::transcriptions()
{
    if (!m_transcriptions)
        m_transcriptions.emplace(
            readOrReport(m_dialogs, m_transcriptionsFile, TranscriptionsHeading));
    return *m_transcriptions;
}

const UsageExamples& WordNotes::examples()
{
    if (!m_examples)
        m_examples.emplace(readOrReport(m_dialogs, m_examplesFile, ExamplesHeading));
    return *m_examples;
}

QString WordNotes::notesHtml(const QString& english)
{
    // Blank text returns before either table is read.
    if (english.trimmed().isEmpty())
        return {};
    // Escaping keeps < or & in the word from being read as markup.
    QString html = QStringLiteral("<b>%1</b>").arg(withTranscription(english).toHtmlEscaped());
    const QString example = examples().of(english);
    if (!example.isEmpty())
        html += QStringLiteral("<br><i>%1</i>").arg(markedSentenceHtml(example, english.trimmed()));
    return html;
}

} // namespace wm
