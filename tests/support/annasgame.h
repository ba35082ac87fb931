#pragma once

// The program ready for a game: a word list of its own, a game time, and Anna
// made the current player as the chooser would make her.

#include "support/fakes.h"

#include "Unit1.h"
#include "Unit6.h"
#include "text/paths.h"
#include "players/players.h"
#include "players/settingsstore.h"
#include "text/textfile.h"

#include <memory>

namespace wm::test {

inline const QStringList FourWords{QStringLiteral("кот|cat"), QStringLiteral("пёс|dog"),
                                   QStringLiteral("ёж|hedgehog"), QStringLiteral("лиса|fox")};

// The windows over `folder`, the chooser's timer stopped and no box left
// recorded from the start.
inline std::unique_ptr<Forms> startForAnna(GameFolder& folder, const QStringList& words = FourWords,
                                           TimeValue gameTime = timeValue(0, 3, 0))
{
    folder.writeDictionary(paths::MainDictionary, words);
    folder.settings.createKey();
    folder.settings.openKey();
    folder.settings.writeDouble(settings::GameTime, gameTime);
    [] {
        QVERIFY(!writeCodedFile(paths::PlayersFile, players::newBlock(QStringLiteral("Anna"))));
    }();
    auto forms = std::make_unique<Forms>(folder.services);
    forms->frmMain->Timer2.stop();
    forms->frmChoiceUser->FormShow();
    folder.dialogs.shown.clear();
    return forms;
}

} // namespace wm::test
