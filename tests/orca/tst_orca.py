#!/usr/bin/python3
"""The game under a real Orca: what a blind player hears of a first game.

    tests/orca/tst_orca.py GAME_FOLDER LOG_FOLDER [--display :N]

Starts the game with one player, Anna, chooses her in the player chooser,
starts a game with F2, answers three questions by keys, listens to the
running countdown (which must stay silent) and closes the window.
Steps marked `pending` are what the player must hear but today's game does
not say; they are listed, not failed, until the game says them.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orcadesktop import run_test  # noqa: E402

SILENT_AFTER_KEYS = "Qt 6.4 sends the question box's new name without its text; Orca drops it"
# Speech-dispatcher may say a text sentence by sentence: a pattern a sentence.
QUESTION = [r"Выберите правильный перевод слова: \S", r"\bA: \S", r"\bB: \S", r"\bC: \S", r"\bD: \S"]
RESULT = r"\b(Верно|Неверно: .+, а не .+)"
# The result and the next question, heard within this time of the answer key.
ANSWER_SECONDS = 0.3


def first_game(player):
    player.step("the player chooser opens", say=[r"Список игроков dialog", r"Игроки"], timeout=20)
    player.step("its only player is named", say=[r"\bAnna\b"],
                pending="a one-item list says \"List with 1 item\", not the item")
    player.step("Anna chosen: the board has the focus", keys=["Return"],
                say=[r"Wordmill frame", r"Для начала игры нажмите \"F2\""])
    player.step("F2: the first question and its four choices", keys=["F2"], say=QUESTION,
                pending=SILENT_AFTER_KEYS)
    for key in ("1", "b", "4"):
        player.step(f"answer {key}: the result, then the next question", keys=[key],
                    say=[RESULT, *QUESTION], within=ANSWER_SECONDS, timeout=3,
                    pending=SILENT_AFTER_KEYS)
    player.step("the countdown runs without a word", never=[r"осталось|\d:\d\d:\d\d"], timeout=3)
    player.step("closing the window asks to save the game", keys=["alt+F4"],
                say=[r"Сохранить эту игру\?"])
    player.step("\"Нет\": the game closes", keys=["Tab", "space"], say=[])
    player.expect_game_ended()


if __name__ == "__main__":
    run_test(first_game)
