#pragma once

#include <QString>

// Where the program finds its files. Names marked "current directory" are used
// as they are, relative to wherever the program was started from; the others
// live in the program folder, the folder of the executable.
namespace wm::paths {

// Relative to the current directory.
inline const QString MainDictionary = QStringLiteral("./словарь/main.txt");
inline const QString UserDictionary = QStringLiteral("./словарь/User.txt");
// What the last import added to the user dictionary, so that it can be taken
// back, and the main dictionary's entries the games leave out: coded like the
// dictionaries, an entry a line.
inline const QString LastImport = QStringLiteral("./словарь/LastImport.txt");
inline const QString SkippedEntries = QStringLiteral("./словарь/Skip.txt");
// The word tables shown beside English words (transcription.h, usageexamples.h).
inline const QString TranscriptionsFile = QStringLiteral("./словарь/transcriptions.txt");
inline const QString ExamplesFile = QStringLiteral("./словарь/examples.txt");
inline const QString PlayersFile = QStringLiteral("Players.ini");
inline const QString MistakesFile = QStringLiteral("Mistakes.ini");
inline const QString RightSound = QStringLiteral("./sound/Yes.wav");
inline const QString WrongSound = QStringLiteral("./sound/No.wav");
inline const QString EndSound = QStringLiteral("./sound/End.wav");
inline const QString ReadMe = QStringLiteral("ReadMe.htm");
inline const QString BackgroundImageName = QStringLiteral("BackgroundImage.bmp");

// Inside the program folder (a path ending with "/").
inline const QString DictionaryFolderName = QStringLiteral("словарь");
inline const QString SaveFolderName = QStringLiteral("Save");

// An installed game's data folder, under the user's data location, and the
// record in it of the starter files copied there (gamefolders.h).
inline const QString DataFolderName = QStringLiteral("Wordmill");
inline const QString StarterRecordName = QStringLiteral(".starter-files.sha256");

// Beside the players file: the lock of the copy of the game that uses it (gamelock.h).
inline const QString LockFileName = QStringLiteral(".wordmill.lock");

} // namespace wm::paths
