#pragma once

#include "text/expected.h"
#include "text/valuetext.h"

#include <QString>
#include <QStringList>

namespace wm {

// The three settings of the program under one key, kept in a small text file
// in the registry-export format:
//
//   [HKEY_LOCAL_MACHINE\SoftWare\Wordmill]
//   "GameTime"=hex:00,00,00,00,00,00,61,3f      (8-byte little-endian double)
//   "Translation"="EN\\RU"                      (string)
//   "BackgroundImage"=dword:00000000            (32-bit integer)
//
// Reads check the stored type as the registry would. Every write rewrites the
// file atomically and changes only the line of the value written: every other
// byte, line ends and lines the store does not understand included, stays.
class SettingsStore {
  public:
    explicit SettingsStore(QString filePath);

    // The file in the user's configuration folder.
    static QString defaultFilePath();

    static inline const QString KeyPath = QStringLiteral("SoftWare\\Wordmill");

    // Opens the key: true when its file exists and can be read.
    bool openKey();
    // Takes `content` as what the key's file holds, as openKey does after
    // reading it.
    void openContent(const QByteArray& content);
    // Creates the key's file (and folder): "Failed to create key %s" on failure.
    Failure createKey();

    bool valueExists(const QString& name) const;

    Expected<double> readDouble(const QString& name) const;
    Expected<QString> readString(const QString& name) const;
    Expected<bool> readBool(const QString& name) const;
    // A 32-bit integer ("dword:" and eight hex digits).
    Expected<quint32> readDword(const QString& name) const;

    Failure writeDouble(const QString& name, double value);
    Failure writeString(const QString& name, const QString& value);
    Failure writeBool(const QString& name, bool value);
    Failure writeDword(const QString& name, quint32 value);

    const QString& filePath() const { return m_filePath; }

  private:
    std::optional<QString> rawValue(const QString& name) const;
    Failure writeRaw(const QString& name, const QString& rawValue);

    QString m_filePath;
    bool m_open = false;
    // The file's lines as they are, each without its LF but with a CR before it.
    QList<QByteArray> m_lines;
};

// The settings' names and defaults.
namespace settings {
inline const QString GameTime = QStringLiteral("GameTime");
inline const QString Translation = QStringLiteral("Translation");
inline const QString BackgroundImage = QStringLiteral("BackgroundImage");
// Whether the board shows each answer's result: a 32-bit integer like
// "BackgroundImage". It is written by the settings window only; a store
// without it (every store made before it existed) reads as on.
inline const QString ShowAnswer = QStringLiteral("ShowAnswer");
// Whether the games ask the user dictionary alone: a 32-bit integer too,
// written by the settings window only; missing reads as off (all dictionaries).
inline const QString UserWordsOnly = QStringLiteral("UserWordsOnly");

// How many new words the learning game brings in a day: a 32-bit integer,
// written by the settings window only; a store without it reads as the
// default, a larger value than the most as the most. 0 asks reviews only.
inline const QString NewWordsPerDay = QStringLiteral("NewWordsPerDay");
inline constexpr int DefaultNewWordsPerDay = 20;
inline constexpr int MaxNewWordsPerDay = 500;
// "Цель на день": the answers a day the player means to give, a 32-bit
// integer written by the settings window only; missing or 0 is no goal (the
// default), a larger value than the most reads as the most.
inline const QString DailyGoal = QStringLiteral("DailyGoal");
inline constexpr int MaxDailyGoal = 5000;
// "Повторений в день": the most reviews the learning game asks a day, a
// 32-bit integer written by the settings window only. Missing, or outside
// the values it may hold, it reads as the default. Fewer than ten a day
// would not even keep up with the day's new words.
inline const QString ReviewsPerDay = QStringLiteral("ReviewsPerDay");
} // namespace settings
inline constexpr int DefaultReviewsPerDay = 200;
inline constexpr int FewestReviewsPerDay = 10;
inline constexpr int MostReviewsPerDay = 9999;
int reviewsPerDayOf(long long stored);
namespace settings {
// Whether the board says English words aloud by itself: a 32-bit integer
// like "ShowAnswer", on when missing.
inline const QString PronounceWords = QStringLiteral("PronounceWords");
// Whether the windows show the high-contrast look: a 32-bit integer, written
// by the settings window only; missing reads as off (the desktop may still
// ask for it).
inline const QString HighContrast = QStringLiteral("HighContrast");

inline const QString EnglishToRussian = QStringLiteral("EN\\RU");
inline const QString RussianToEnglish = QStringLiteral("RU\\EN");
inline const TimeValue DefaultGameTime = timeValue(0, 3, 0);
} // namespace settings

// What the start-up reading of the settings yields. Each step that succeeded
// has its value; `error` tells where the reading stopped.
struct LoadedSettings {
    std::optional<TimeValue> gameTime;
    std::optional<QString> direction;
    enum class Picture { Untouched, Show, Clear };
    Picture picture = Picture::Untouched;
    std::optional<Error> error;
};

// The stored game length: "Invalid data type for 'GameTime'" when the eight
// bytes hold no time value (not a number, negative, past the year 9999).
Expected<TimeValue> readGameTime(const SettingsStore& store);

// Reads the three settings in order, writing the default of each missing one.
LoadedSettings readSettings(SettingsStore& store);

// Whether the board shows each answer's result: true when the value is
// missing, the read's type error when it is not a 32-bit integer.
Expected<bool> readShowAnswer(const SettingsStore& store);

// Whether the games ask the user dictionary alone: false when the value is
// missing, the read's type error when it is not a 32-bit integer.
Expected<bool> readUserWordsOnly(const SettingsStore& store);
// The new words a day of the learning game: the default when the value is
// missing, the read's error when it is not a 32-bit integer.
Expected<int> readNewWordsPerDay(const SettingsStore& store);
// The daily goal: 0 (none) when the value is missing, the read's error when
// it is not a 32-bit integer.
Expected<int> readDailyGoal(const SettingsStore& store);
// "Повторений в день": the default when the value is missing or out of
// range, the read's error when it is not a 32-bit integer.
Expected<int> readReviewsPerDay(const SettingsStore& store);
// A switch that is on unless stored off (ShowAnswer, PronounceWords): true
// when the value is missing, the read's type error when it is not a 32-bit
// integer.
Expected<bool> readSwitchOnByDefault(const SettingsStore& store, const QString& name);
// A switch that is off unless stored on (UserWordsOnly, HighContrast).
Expected<bool> readSwitchOffByDefault(const SettingsStore& store, const QString& name);

} // namespace wm
