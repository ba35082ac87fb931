#pragma once

#include "expected.h"

#include <QString>

// The players file and the players text: player blocks, each a name line and
// five history lines.
namespace wm {

// Loads the players file (created empty when missing) and gives its text with
// every line break made CR LF.
Expected<QString> loadPlayersText(const QString& fileName);

// Every lone CR and lone LF made CR LF.
QString withCrLfLineBreaks(QStringView text);

} // namespace wm
