#pragma once

#include "text/expected.h"

#include <QString>

// Where a game keeps its files.
//
// A portable game, one whose program folder the user can write (the build's
// game folder, or a copy of it, with or without its dictionary folder), keeps
// every file where it always has: dictionaries, players, sounds and the
// read-me in the folder it was started from; saved games and the background
// picture beside the program. Its first start without a dictionary folder
// makes one beside the program.
//
// An installed game - the program in a folder the user cannot write (as
// /usr/bin), or one with an installation's starter files beside it (also
// under the user's home, ~/.local/bin with ~/.local/share/wordmill) - keeps
// all of them in the user's data folder, ~/.local/share/Wordmill: that folder
// becomes its current directory and stands for its program folder, so every
// name resolves there whatever folder the game was started from. The data
// folder is filled with the starter files of the share folder
// (/usr/share/wordmill), or, where there is none, with those of the program's
// own folder: what is missing is copied, and a starter file the user has not
// changed since it was copied follows a newer one after an upgrade. A record
// of what was copied (paths::StarterRecordName) tells changed files from
// unchanged ones.
namespace wm::gamefolders {

struct GameFolders {
    QString programFolder; // where saved games and the background picture go; ends with "/"
    Failure problem;       // why the data folder is not ready; the game goes on all the same
};

// A portable game: the user can write `programFolder`, and no installation's
// starter files lie in `shareFolder`.
bool isPortable(const QString& programFolder, const QString& shareFolder);

// The folder that holds the players' files: the current directory of a
// portable game, `dataFolder` (made when missing) of an installed one.
QString playersFolder(const QString& programFolder, const QString& shareFolder,
                      const QString& dataFolder);

// The user's data folder of an installed game: ~/.local/share/Wordmill.
QString userDataFolder();

// Settles where the game keeps its files. A portable game keeps `programFolder`
// and the current directory; an installed one gets `dataFolder` filled from
// `shareFolder` and made its current directory and its program folder.
GameFolders settle(const QString& programFolder, const QString& shareFolder,
                   const QString& dataFolder);

// Copies the starter files of `shareFolder` into `dataFolder` (made when
// missing) by the rules above; without any there, those of `programFolder`
// when it holds a starter dictionary: its dictionary folder (a User.txt
// aside), its sounds and its read-me, nothing else. Goes on past a file it
// cannot copy and reports the first problem.
Failure seedDataFolder(const QString& shareFolder, const QString& dataFolder,
                       const QString& programFolder = {});

} // namespace wm::gamefolders
