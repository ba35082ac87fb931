#!/usr/bin/python3
"""The game under a real Orca: what a blind player hears, step by step.

    tests/orca/tst_orca.py GAME_FOLDER LOG_FOLDER [--display :N]

Starts the game with one player, named with markup and thousands of
letters, and games of GAME_SECONDS. By keys only: chooses her in the player
chooser; plays an F2 game (answers by keys and
by Tab and Space, a pause and its resume) until its time runs out and "Итоги игры" opens;
changes "Вводить ответ" in "Настройка"; practises the mistakes with F3 by
typing; starts F4, answers "Проверка уровня" and types the learning game's
first answer; opens "Мой прогресс" and "Результаты игр"; saves the game and
opens it again; closes the window. Each step lists what Orca must say.
Steps marked `pending` are what the player must hear but the game does not
say yet; they are listed, not failed.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orcadesktop import run_test  # noqa: E402

GAME_SECONDS = 20
# The one player's name as a careless import could leave it: markup, a tab and
# thousands of letters. A reader hears it as typed, on one line, cut short.
PLAYER = '<b>Anna</b> & "Co"\t' + "я" * 3000
# Orca hands "…" on as "...".
HEARD_PLAYER = r'<b>Anna</b> & "Co" я{100,150}(…|\.\.\.)$'
SUMMARY_HOLDS_KEYS_SECONDS = 1.2
# Speech-dispatcher may say a text sentence by sentence: a pattern a sentence.
CHOICES = [r"\bA: \S", r"\bB: \S", r"\bC: \S", r"\bD: \S"]
QUESTION = [r"Выберите правильный перевод слова: \S", *CHOICES]
RESULT = r"\b(Верно|Неверно: .+, а не .+)"
TYPED = [r"\S\.?$", r"Введите перевод и нажмите Enter"]
# The result and the next question, heard within this time of the answer key.
ANSWER_SECONDS = 0.3
# Orca's own words for the roles, under the test's C.UTF-8 locale.
DIALOG = "dialog"


def menu(letter_keys):
    """Alt and the menu's letter, then the item's letter (xdotool key names)."""
    menu_letter, item_letter = letter_keys
    return [f"alt+{menu_letter}", item_letter]


FILE = "Cyrillic_ef"      # Файл
SERVICE = "Cyrillic_es"   # Сервис


def choose_player(player):
    player.step("the player chooser opens", say=[rf"Список игроков {DIALOG}", r"Игроки"],
                timeout=20)
    player.step("its only player is named, as plain text cut short", say=[HEARD_PLAYER],
                never=[r"я{151}"], timeout=3)
    player.step("Anna chosen: the board has the focus", keys=["Return"],
                say=[r"Wordmill frame", r"Для начала игры нажмите \"F2\""])


def f2_game(player):
    player.step("F2: the first question and its four choices", keys=["F2"], say=QUESTION)
    for key in ("1", "b", "4"):
        player.step(f"answer {key}: the result, then the next question", keys=[key],
                    say=[RESULT, *QUESTION], within=ANSWER_SECONDS, timeout=3)
    player.step("the countdown runs without a word", never=[r"осталось|\d:\d\d:\d\d"], timeout=2)
    player.step("Файл → Приостановить игру: the pause is told",
                keys=menu((FILE, "Cyrillic_pe")), say=[r"Игра приостановлена"])
    player.step("Файл → Продолжить игру: the game goes on, its question again",
                keys=menu((FILE, "Cyrillic_i")),
                say=[r"Игра продолжается", *QUESTION], never=[r"приостановлена"], timeout=3)
    player.step("Tab: the answer slot A", keys=["Tab"], say=[r"\bA: \S.* push button"])
    player.step("Space answers it: the result, then the next question", keys=["space"],
                say=[RESULT, *QUESTION], within=ANSWER_SECONDS, timeout=3)
    player.step("the time runs out: told with the score, then \"Итоги игры\"",
                say=[r"Время закончилось!", r"правильных ответов: \d", r"неправильных ответов: \d",
                     r"набранных очков: -?\d", rf"Итоги игры {DIALOG}"],
                timeout=GAME_SECONDS + 10)
    # "Итоги игры" lets no key through for its first second (an answer key on its way).
    time.sleep(SUMMARY_HOLDS_KEYS_SECONDS)
    player.step("Escape closes \"Итоги игры\"", keys=["Escape"], say=[r"Wordmill frame"])


def settings(player):
    player.step("Сервис → Настройка opens", keys=menu((SERVICE, "Cyrillic_en")),
                say=[rf"Настройка {DIALOG}"])
    # Back from Отмена: OK, "Высокая контрастность", "Цель на день", then the combo.
    player.step("\"Вводить ответ\" says its value", keys=["shift+Tab"] * 5,
                say=[r"Вводить ответ.*combo box", r"в «Учить слова»"])
    player.step("Down: the new value is told", keys=["Down"], say=[r"всегда"], within=0.3)
    player.step("OK keeps it", keys=["Return"], say=[r"Wordmill frame"])


def practice(player):
    player.step("F3: the word to type", keys=["F3"],
                say=[r"\S", *TYPED])
    # Latin letters: xdotool's Cyrillic reaches the game in the layout's Latin ones.
    player.step("a word typed", text="house", say=[])
    player.step("Enter: the result, then the next word", keys=["Return"],
                say=[RESULT, *TYPED], within=ANSWER_SECONDS, timeout=3)


def learning(player):
    player.step("F4 over a running game: asked first", keys=["F4"],
                say=[r"Вы действительно хотите начать новую игру\?"])
    player.step("Да: \"Проверка уровня\" asks its first word", keys=["Return"],
                say=[r"Вопрос 1 из \d+\.", r"Слово: \S", *CHOICES])
    player.step("an answer: the next word, its number", keys=["1"],
                say=[r"Вопрос 2 из \d+\.", r"Слово: \S", *CHOICES], within=ANSWER_SECONDS,
                timeout=3)
    player.step("Escape skips the round: the learning game's first word to type",
                keys=["Escape"], say=TYPED, timeout=5)
    player.step("a word typed", text="house", say=[])
    player.step("Enter: its result, then the next word", keys=["Return"],
                say=[RESULT, *TYPED], within=ANSWER_SECONDS, timeout=3)
    # The clock waits while the other windows are looked at.
    player.step("Файл → Приостановить игру", keys=menu((FILE, "Cyrillic_pe")),
                say=[r"Игра приостановлена"])


def other_windows(player):
    player.step("Сервис → Мой прогресс opens", keys=menu((SERVICE, "Cyrillic_em")),
                say=[rf"Мой прогресс {DIALOG}"])
    player.step("Escape closes it", keys=["Escape"], say=[r"Wordmill frame"])
    player.step("Сервис → Просмотр результатов: \"Результаты игр\" with its one player",
                keys=menu((SERVICE, "Cyrillic_pe")), say=[rf"Результаты игр {DIALOG}"])
    player.step("Escape closes it", keys=["Escape"], say=[r"Wordmill frame"])


def save_and_open(player):
    player.step("Ctrl+S: \"Сохранение игры\" asks a name", keys=["ctrl+s"],
                say=[rf"Сохранение игры {DIALOG}"])
    player.step("a name typed over the one offered", keys=["ctrl+a"], text="orca", say=[])
    player.step("Enter saves", keys=["Return"], say=[r"Wordmill frame"])
    player.step("Ctrl+O: \"Открытие игры\" starts on the saved game", keys=["ctrl+o"],
                say=[rf"Открытие игры {DIALOG}", r"Сохранённые игры", r"^orca\.wmg"])
    player.step("Enter opens it: its question is told", keys=["Return"],
                say=[r"Выберите перевод слова: \S"])
    player.step("Файл → Приостановить игру", keys=menu((FILE, "Cyrillic_pe")),
                say=[r"Игра приостановлена"])


def whole_game(player):
    choose_player(player)
    f2_game(player)
    settings(player)
    practice(player)
    learning(player)
    other_windows(player)
    save_and_open(player)
    # The opened game was not played on: nothing to save, nothing asked.
    player.step("Alt+F4 closes the game", keys=["alt+F4"], say=[])
    player.expect_game_ended()


if __name__ == "__main__":
    run_test(whole_game, game_seconds=GAME_SECONDS, player=PLAYER)
