#pragma once

#include "services/services.h"
#include "text/paths.h"
#include "words/transcription.h"
#include "words/usageexamples.h"

#include <optional>

namespace wm {

// The transcriptions and example sentences the windows show beside English
// words. Each table is read the first time it is needed, not at start-up; a
// damaged one is reported then, once, and the game goes on without it.
class WordNotes {
  public:
    explicit WordNotes(Dialogs& dialogs, QString transcriptionsFile = paths::TranscriptionsFile,
                       QString examplesFile = paths::ExamplesFile);

    const Transcriptions& transcriptions();
    const UsageExamples& examples();

    // "cat [kæt]", or the text alone when it has no transcription.
    QString withTranscription(const QString& english)
    {
        return wm::withTranscription(english, transcriptions());
    }
    // Rich text for a window: the word with its transcription and below it
    // the example sentence with the word in bold; empty for no word.
    QString notesHtml(const QString& english);

  private:
    Dialogs& m_dialogs;
    QString m_transcriptionsFile;
    QString m_examplesFile;
    std::optional<Transcriptions> m_transcriptions;
    std::optional<UsageExamples> m_examples;
};

} // namespace wm
