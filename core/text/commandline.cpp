/*
 * Sorts the program's arguments into one request and builds the texts that answer it. The texts
 * are returned as strings: nothing here prints or exits.
 */
#include "text/commandline.h"

namespace wm::commandline {

Reading read(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument == u"--help" || argument == u"-h")
            return {Request::Help, {}};
        if (argument == u"--version")
            return {Request::Version, {}};
    }
    if (arguments.isEmpty())
        return {};
    // The loop has already passed over the whole list, so `-x --help` gives Help, while `-x foo`
    // comes here and gives Unknown with `-x`. first() needs the check for an empty list above.
    return {Request::Unknown, arguments.first()};
}

QString helpText()
{
    return QStringLiteral("Использование: wordmill [--help | --version]\n"
                          "\n"
                          "Wordmill — игра для изучения английских слов: слово и четыре варианта\n"
                          "перевода, пока идёт обратный отсчёт. Без параметров запускает игру.\n"
                          "\n"
                          "  -h, --help   показать эту справку и выйти\n"
                          "  --version    показать версию программы и выйти\n"
                          "\n"
                          "Установленная игра хранит словари, игроков, историю и сохранённые игры\n"
                          "в ~/.local/share/Wordmill, переносная — в своей папке; настройки —\n"
                          "в ~/.config/Wordmill/Wordmill.reg.\n"
                          "Правила и команды: «Справка → Прочитай меня» (F1) и man wordmill.\n");
}

QString versionText()
{
    // WORDMILL_VERSION must be a macro for a string literal, as it is joined to its neighbours at
    // compile time.
    return QStringLiteral("Wordmill " WORDMILL_VERSION "\n");
}

QString unknownText(const QString& argument)
{
    // With a single arg() call, a `%1` inside the argument itself stays as typed.
    return QStringLiteral("wordmill: неизвестный параметр «%1»\n"
                          "Справка: wordmill --help\n")
        .arg(argument);
}

} // namespace wm::commandline
