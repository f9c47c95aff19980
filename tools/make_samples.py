#!/usr/bin/env python3
"""Writes the sample records (.xqr) and scenes (.xqs) in samples/.

Every game, position and comment here is our own. Each move list is played through a small copy
of the rules before anything is written: a move must be legal, must not leave the two kings
facing each other, and its text must be the very text the program writes for it (tandem
prefixes included), so the files replay as they stand.

    python3 tools/make_samples.py [output folder]     (default: samples/ beside tools/)

Files are GBK with CR LF line ends; a record is the start position, the record pane as the
program writes it (optional network header and result words), an empty line after a black entry,
then the chat lines text|ply|who.
"""

import os
import sys

OPENING = ("140150130160120170110180100112172103123143163183"
           "149159139169129179119189109117177106126146166186")

# Slots: 0 black king, 1-2 advisors, 3-4 elephants, 5-6 horses, 7-8 chariots, 9-10 cannons,
# 11-15 soldiers; red 16..31 in the same order. Columns 0..8 from the left, rows 0..9 from the top.
NAMES = "将士士象象马马车车砲砲卒卒卒卒卒帅仕仕相相马马车车炮炮兵兵兵兵兵"
KIND = [0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 6, 6] * 2
KING, ADVISOR, ELEPHANT, HORSE, CHARIOT, CANNON, SOLDIER = range(7)
RED_NUMERALS = "一二三四五六七八九"
BLACK_KING, RED_KING = 0, 16


def is_red(slot):
    return slot >= 16


def sign(v):
    return (v > 0) - (v < 0)


class Board:
    def __init__(self, position):
        assert len(position) == 96 and position.isdigit(), position
        self.men = []
        for i in range(32):
            flag, col, row = (int(d) for d in position[3 * i:3 * i + 3])
            assert flag in (0, 1) and col <= 8, position
            self.men.append([flag == 1, col, row])

    def text(self):
        return "".join("%d%d%d" % (1 if a else 0, c, r) for a, c, r in self.men)

    def at(self, col, row):
        for slot, (alive, c, r) in enumerate(self.men):
            if alive and (c, r) == (col, row):
                return slot
        return None

    def kings_face(self):
        (ba, bc, br), (ra, rc, rr) = self.men[BLACK_KING], self.men[RED_KING]
        if not (ba and ra) or bc != rc:
            return False
        return all(self.at(bc, r) is None for r in range(br + 1, rr))

    def between(self, c1, r1, c2, r2):
        sc, sr = sign(c2 - c1), sign(r2 - r1)
        c, r, n = c1 + sc, r1 + sr, 0
        while (c, r) != (c2, r2):
            n += self.at(c, r) is not None
            c, r = c + sc, r + sr
        return n


def own_row(slot, row):
    """Rows counted from the slot's own back rank."""
    return 9 - row if is_red(slot) else row


def in_palace(slot, col, row):
    return 3 <= col <= 5 and own_row(slot, row) < 3


def piece_allows(board, slot, col, row):
    """Whether the piece may go to (col, row) by its own rule, the target empty or an enemy."""
    alive, fc, fr = board.men[slot]
    if not alive or not (0 <= col <= 8 and 0 <= row <= 9) or (col, row) == (fc, fr):
        return False
    victim = board.at(col, row)
    if victim is not None and is_red(victim) == is_red(slot):
        return False
    dc, dr = col - fc, row - fr
    kind = KIND[slot]
    if kind == KING:
        return abs(dc) + abs(dr) == 1 and in_palace(slot, col, row)
    if kind == ADVISOR:
        return abs(dc) == 1 and abs(dr) == 1 and in_palace(slot, col, row)
    if kind == ELEPHANT:
        return (abs(dc) == 2 and abs(dr) == 2 and own_row(slot, row) <= 4
                and board.at(fc + dc // 2, fr + dr // 2) is None)
    if kind == HORSE:
        if sorted((abs(dc), abs(dr))) != [1, 2]:
            return False
        return board.at(col - sign(dc), row - sign(dr)) is None
    if kind in (CHARIOT, CANNON):
        if dc and dr:
            return False
        screens = board.between(fc, fr, col, row)
        if kind == CHARIOT or victim is None:
            return screens == 0
        return screens == 1
    # soldier: forward one, sideways one once across the river, never back
    if abs(dc) + abs(dr) != 1 or own_row(slot, row) < own_row(slot, fr):
        return False
    return dc == 0 or own_row(slot, fr) >= 5


def legal_moves(board, red, name=None):
    """The moves the program accepts for one side, of the pieces called name if given."""
    moves = []
    for slot in range(16, 32) if red else range(16):
        if not board.men[slot][0] or (name and NAMES[slot] != name):
            continue
        for col in range(9):
            for row in range(10):
                if not piece_allows(board, slot, col, row):
                    continue
                victim = board.at(col, row)
                if victim in (BLACK_KING, RED_KING):
                    moves.append((slot, col, row))
                    continue
                saved = [m[:] for m in board.men]
                make(board, (slot, col, row))
                if not board.kings_face():
                    moves.append((slot, col, row))
                board.men = saved
    return moves


def make(board, move):
    slot, col, row = move
    victim = board.at(col, row)
    if victim is not None:
        board.men[victim][0] = False
    board.men[slot][1:] = [col, row]
    return victim


def attacked(board, king):
    """Whether the given king could be taken by the other side now."""
    alive, col, row = board.men[king]
    enemies = range(16) if is_red(king) else range(16, 32)
    return alive and any(piece_allows(board, s, col, row) for s in enemies)


def number(n, red):
    return RED_NUMERALS[n - 1] if red else str(n)


def file_number(col, red):
    """Files are counted from each side's own right hand."""
    return RED_NUMERALS[8 - col] if red else str(col + 1)


def tandem_prefix(board, slot):
    """前, 中 or 后 when another piece of the kind stands on the mover's file, else None."""
    if KIND[slot] == KING:
        return None
    alive, col, row = board.men[slot]
    if KIND[slot] == SOLDIER:
        first = 27 if is_red(slot) else 11
        same = [s for s in range(first, first + 5) if board.men[s][0] and board.men[s][1] == col]
    else:
        partner = slot + 1 if slot % 2 == 1 else slot - 1
        same = [slot, partner] if board.men[partner][0] and board.men[partner][1] == col else []
    if len(same) < 2:
        return None
    above = any(board.men[s][2] < row for s in same)
    below = any(board.men[s][2] > row for s in same)
    if above and below:
        return "中"
    nearest_top = not above
    return "前" if nearest_top == is_red(slot) else "后"


def move_text(board, move):
    slot, col, row = move
    _, fc, fr = board.men[slot]
    red = is_red(slot)
    if fr == row:
        direction = "平"
    else:
        direction = "进" if (row < fr) == red else "退"
    slantwise = KIND[slot] in (ADVISOR, ELEPHANT, HORSE)
    last = number(abs(fr - row), red) if fr != row and not slantwise else file_number(col, red)
    prefix = tandem_prefix(board, slot)
    if prefix:
        return prefix + NAMES[slot] + direction + last
    return NAMES[slot] + file_number(fc, red) + direction + last


def play(position, moves, name):
    """Plays the move texts from the position, red first; returns the final board."""
    board = Board(position)
    assert board.men[BLACK_KING][0] and board.men[RED_KING][0], name
    assert not board.kings_face(), name
    for ply, text in enumerate(moves, 1):
        red = ply % 2 == 1
        hits = [m for m in legal_moves(board, red, text[1] if text[0] in "前中后" else text[0])
                if move_text(board, m) == text]
        if len(hits) != 1:
            raise SystemExit("%s: ply %d %s is not a legal move of this position" % (name, ply, text))
        victim = make(board, hits[0])
        if victim in (BLACK_KING, RED_KING) and ply != len(moves):
            raise SystemExit("%s: a king is taken before the last ply" % name)
    return board


def place(men):
    """A start position from {slot: (col, row)}; every other slot is captured at its home point."""
    home = Board(OPENING).men
    return "".join("%d%d%d" % ((1,) + men[s] if s in men else (0, home[s][1], home[s][2]))
                   for s in range(32))


def record_text(position, moves, header=None, result=None, chat=()):
    pane = "[%s vs %s]\r\n" % header if header else ""
    for ply, text in enumerate(moves, 1):
        pane += "%d.%s  " % ((ply + 1) // 2, text) if ply % 2 else text + "\r\n"
    if result:
        pane += result
    lines = [position, pane]
    lines += ["%s|%d|%d" % entry for entry in chat]
    return "\r\n".join(lines) + "\r\n"


# ---- the samples ----
#
# Each record: file name, start position (None for the opening), moves, and optionally the
# network header (red, black), the result words and chat entries (text, ply, who).

def moves(text):
    return text.split()


RECORDS = [
    # Screen-horse openings: black meets the central cannon with both horses.
    dict(name="pfm01中炮过河车对屏风马.xqr",
         moves=moves("炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 兵七进一 卒7进1 车二进六 砲8平9 "
                     "车二平三 砲9退1 马八进七 士4进5 马七进六 砲9平7 车三平四 马7进8 炮八平七 车1平2"),
         chat=[("中炮开局", 1, 0), ("双马屏风，护住中卒", 6, 0), ("过河车压马", 9, 0),
               ("黑砲平7路，驱赶红车", 16, 0)]),
    dict(name="pfm02五七炮对屏风马.xqr",
         moves=moves("炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 兵三进一 卒3进1 炮八平七 马3进2 "
                     "马八进九 象7进5 车九平八 车1平2 车二进六 砲8平9 车二平三 砲9退1 兵五进一 士6进5"),
         chat=[("双方互进三路兵卒", 8, 0), ("五七炮成形", 9, 0), ("红方挺中兵，准备盘头马", 19, 0)]),
    dict(name="pfm03中炮巡河车对屏风马.xqr",
         moves=moves("炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 车二进四 卒3进1 兵三进一 象7进5 "
                     "马八进九 马3进4 车九进一 士6进5 车九平四 车1进1 炮八平六 车1平4"),
         chat=[("巡河车", 7, 0), ("红方横车出动", 13, 0), ("黑车占肋道", 18, 0)]),

    # Practical endgames from a position.
    dict(name="Phase01车兵胜双士.xqr",
         start=place({0: (4, 0), 1: (3, 0), 2: (4, 1), 16: (5, 9), 23: (1, 6), 27: (4, 3)}),
         moves=moves("车八平四 士5进6 车四进四 将5进1 兵五进一 将5平4 兵五平六 将4平5 车四进二 将5退1 "
                     "车四平五"),
         result="红方胜",
         chat=[("兵占中路，车控肋道", 5, 0), ("黑将无处可去", 10, 0)]),
    dict(name="Phase02双车胜车士.xqr",
         start=place({0: (4, 0), 1: (4, 1), 7: (3, 3), 16: (5, 9), 23: (0, 6), 24: (8, 7)}),
         moves=moves("车九进六 车4退3 车一进七 士5退6 车一平四 将5进1 车四平六 将5进1 车九退一 将5平4 "
                     "车六退二"),
         result="红方胜",
         chat=[("双车左右开弓", 3, 0), ("吃车后成双车对单将", 7, 0)]),
    dict(name="Phase03马炮胜士象.xqr",
         start=place({0: (4, 0), 1: (4, 1), 3: (2, 0), 16: (3, 9), 21: (6, 5), 25: (1, 6)}),
         moves=moves("马三进四 士5进6 马四进六 将5平6 马六进七 将6进1 帅六平五 将6退1 帅五平四 将6平5 "
                     "炮八进六 士6退5 炮八平五"),
         result="红方胜",
         chat=[("帅占中路助攻", 7, 0), ("以马为炮架，黑将难逃", 11, 0)]),

    # Our own compositions under the classic titles.
    dict(name="七星聚会-自拟杀法.xqr",
         start="131152030124020168010117000012072176146043063083148059039069029104019170009154077153184114066086",
         moves=moves("马九进八 将4平5 马八退六 将5进1 马六进七 将5平4 车二平六 将4平5 马七退五"),
         result="红方胜",
         chat=[("黑方伏有杀着，红方须连续照将", 1, 0), ("马车联攻", 7, 0)]),
    dict(name="千里独行-自拟杀法.xqr",
         start="142152132102020070010103000012072128177043063083157059039069029079019117009017077006026046066086",
         moves=moves("车八平五 车1平5 车五进四 将5退1 车五进二"),
         result="红方胜",
         chat=[("单车横贯全盘", 1, 0), ("车吃车照将，黑士反成阻碍", 3, 0)]),
    dict(name="野马操田-自拟杀法.xqr",
         start="142141030182020070010126000156072124023043063083137059039069029132151089009017077154026046066086",
         moves=moves("马四退三 将5平6 马六退五 将6平5 马三进五"),
         result="红方胜",
         chat=[("双马盘旋照将", 1, 0)]),
    dict(name="尺蚓降龙-自拟杀法.xqr",
         start="131130030160020070010106000012072168137043063083148059039069029079019089009017077123111124066086",
         moves=moves("兵八平七 将4进1 中兵进一 将4退1 前兵平六"),
         result="红方胜",
         chat=[("三兵同列，小兵也能擒将", 1, 0)]),

    # Complete games from the opening.
    dict(name="zi01中炮对屏风马.xqr", result="红方胜",
         moves=moves("炮二平五 马8进7 马二进三 车9平8 车一平二 马2进3 兵七进一 卒7进1 马八进七 砲2进4 "
                     "炮八平九 砲2平3 车九平八 车1平2 车二进六 象3进5 车八进九 砲3进3 仕六进五 马3退2 "
                     "炮九进四 卒3进1 车二平三 马2进3 炮九进三 象5退3 车三进一 砲3退4 车三退二 砲8进1 "
                     "车三平七 车8进1 车七进二 砲3平6 车七进二 象7进5 车七退五 士4进5 炮五进四 砲6退3 "
                     "车七进五 砲8进1 车七平五"),
         chat=[("双方兑车", 20, 0), ("炮打中卒，直逼九宫", 39, 0), ("黑将被困，红方胜定", 42, 0)]),
    dict(name="chu01仙人指路对卒底炮.xqr", header=("晓风", "残月"), result="黑方认输",
         moves=moves("兵七进一 砲2平3 炮二平五 象3进5 马二进三 马2进1 车一平二 车1平2 马八进七 马8进7 "
                     "车二进四 卒7进1 车二进三 士4进5 车九平八 卒3进1 炮八进五 卒3进1 马三退五 卒3进1 "
                     "马七退九 马7进6 车二退一 马6进7 车八进六 砲3进2 炮五进四 卒1进1 车二平三 砲3平5 "
                     "车三退一 砲5平2 车三退二 砲2退2 兵五进一 车9进2 兵五进一 卒9进1 车三平七 砲2平3 "
                     "车八平九 车2进2 马九进八"),
         chat=[("晚上好", 0, 1), ("晚上好，开始吧", 0, 0), ("中炮打卒，好棋", 27, 1), ("少一大子，认输了", 43, 1)]),
    dict(name="dong01飞相局.xqr", header=("山泉", "溪云"), result="双方认和",
         moves=moves("相三进五 砲8平4 马二进三 马8进7 车一平二 车9平8 兵七进一 卒7进1 马八进七 马2进1 "
                     "炮八平九 车1平2 车九平八 砲2进5 炮二进六 马7进6 炮九进四 马6进7 车二进三 卒7进1 "
                     "炮九平五 将5进1 相五进三 砲2平7 车八进九 砲7进2 仕四进五 马1退2 车二平三 砲7平4 "
                     "仕五退六 车8进1 相七进五 砲4进4"),
         chat=[("飞相局，稳一点", 1, 0), ("大量兑子", 31, 1), ("子力相当，和了吧", 34, 0), ("同意", 34, 1)]),
    dict(name="lai01中炮对反宫马.xqr", header=("松涛", "竹韵"), result="红方认输",
         moves=moves("炮二平五 马2进3 马二进三 砲8平6 车一平二 马8进7 兵七进一 卒7进1 马八进七 象3进5 "
                     "炮八平九 士4进5 车九平八 车9平8 车二进九 马7退8 车八进七 马8进7 马七进六 马7进8 "
                     "马六进七 马8进7 兵七进一 卒7进1 仕六进五 车1平3 车八退二 象5进3 车八平七 车3平4 "
                     "炮五平四 车4进8 炮四平六 砲6进6 炮九退二 车4平1 炮九平八 车1平2 炮六退二 车2退1 "
                     "马三退一 卒7平6 马一进二 卒6进1 马七进九 车2退5 车七平三 象7进5 车三进三 马7退6 "
                     "车三退七 马6进7 炮六进五 马3进4 炮八平九 马4进5 马二进三 象5进7 车三平四 马7进6"),
         chat=[("反宫马", 4, 1), ("兑车", 15, 0), ("黑方接连得子", 58, 0), ("丢车了，认输", 60, 0)]),
    dict(name="wu01起马局.xqr", header=("江枫", "渔火"), result="红方认输",
         moves=moves("马八进七 卒7进1 兵七进一 马8进7 马二进三 车9平8 车一平二 马2进1 炮二进四 砲8平9 "
                     "炮二平三 车8进9 马三退二 象3进5 车九进一 砲2平3 车九平四 砲3进3 相七进九 车1平2 "
                     "相九进七 车2进7 马七进六 车2平8 车四进七 车8进2 车四平三 马7退5 相七退九 车8平7 "
                     "兵五进一 砲9进4 马六进五 砲9进3 兵五进一 砲9平6 帅五进一 砲6平5 帅五平四 砲5退6 "
                     "兵五进一 车7平4"),
         chat=[("起马局", 1, 0), ("进炮过河", 9, 0), ("帅被迫上移", 37, 0), ("守不住了", 42, 0)]),
    dict(name="di01顺炮.xqr", result="红方胜",
         moves=moves("炮二平五 砲8平5 马二进三 马8进7 车一平二 车9平8 马八进七 马2进3 车二进六 车8进1 "
                     "兵七进一 车8平4 车二平三 砲5退1 炮八进四 车4进3 炮八平五 马3进5 炮五进四 马7进5 "
                     "车三进三 车4进3 马三退五 砲2进5 马七进八 砲5进5 马五进四 车4平6 马八退七 车6平3 "
                     "马四进五 卒3进1 马五退三 砲5平4 车三退三 士4进5 车三平五 卒3进1 车五平一 砲2退2 "
                     "马三进五 砲4平2 马五进四 将5平4 车一平六 士5进4 车六进一 后砲退5 车六进二"),
         chat=[("顺炮直车", 9, 0), ("车马联攻，黑将难逃", 47, 0)]),
    dict(name="shou01过宫炮.xqr", header=("秋水", "长天"), result="黑方认输",
         moves=moves("炮二平六 马8进7 马二进三 车9平8 车一平二 卒7进1 马八进七 马2进3 兵七进一 砲8进4 "
                     "车九平八 象3进5 炮八平九 砲2退2 车八进七 马7退5 炮六进六 车1进1 炮六退二 车8进4 "
                     "炮六平九 车8退3 前炮平五 车1平3 炮五进二 车3平5 车八平七 车8进2 马七进六 砲2进7 "
                     "车七退一 车8进1 兵七进一 卒7进1 兵三进一 车5平7 兵三进一 车7进3 马六进五 车7进1 "
                     "兵七平六 砲2退3 马三进四 车8进1 兵六进一 砲8平6 车二进四 车7平8 炮九平五 砲2进2 "
                     "车七进二 车8平7 相三进一 车7进2 马四进六 车7平9 马六进四 砲2退1 马四进三"),
         chat=[("过宫炮", 1, 0), ("双炮同线", 21, 0), ("炮镇中路", 23, 0), ("大势已去", 59, 1)]),

    # Basic winning and drawing endings.
    dict(name="单车胜单士.xqr",
         start=place({0: (5, 0), 1: (4, 1), 16: (3, 9), 23: (1, 5)}),
         moves=moves("车八进四 士5进4 帅六平五 士4退5 车八平五 将6进1 车五平四"),
         result="红方胜",
         chat=[("帅占中路，控制黑将", 3, 0), ("车吃士后黑将无路可走", 5, 0)]),
    dict(name="高兵胜单将.xqr",
         start=place({0: (3, 0), 16: (5, 9), 27: (6, 2)}),
         moves=moves("兵三平四 将4平5 兵四平五 将5平4 兵五平六 将4平5 兵六进一 将5进1 兵六平五"),
         result="红方胜",
         chat=[("帅占肋道，兵从高处逼将", 1, 0)]),
    dict(name="马炮胜单士.xqr",
         start=place({0: (4, 1), 1: (5, 0), 16: (3, 9), 21: (2, 4), 25: (7, 7)}),
         moves=moves("马七进六 将5平4 炮二进六 将4退1 帅六平五 士6进5 马六进四 将4进1 炮二平五 将4退1 "
                     "炮五平九 将4进1 炮九退四 将4进1 马四退六"),
         result="红方胜",
         chat=[("马炮配合，帅助攻", 5, 0)]),
    dict(name="单车例和士象全.xqr",
         start=place({0: (4, 0), 1: (3, 0), 2: (5, 0), 3: (2, 0), 4: (4, 2), 16: (5, 9), 23: (1, 5)}),
         moves=moves("车八进四 象5退7 车八平七 象7进5 车七平八 象5进3 车八平九 后象进1 车九平八 士4进5 "
                     "车八平六 象3退5 帅四平五 象5退7 车六退二 象1退3 车六进二 象7进5 车六退六 象3进1"),
         chat=[("士象全，守住中路", 2, 0), ("单车难破士象全，和棋", 20, 0)]),
]

SCENES = [
    # The opening after eight moves each: central cannon against the screen horses.
    ("局面01中炮对屏风马.xqs",
     "140150130160142162122170110126172103123143164183149159139169129167127173119107147106125146166186"),
    # Black threatens mate; red wins by checking on every move.
    ("局面02连将杀.xqs",
     "152150030164020132010103000012072137175043063083148059039069029114019102009185077183171106066086"),
    # Chariot and horse against a lone chariot.
    ("局面03车马对车.xqs",
     "140050030060020070010122000012072003023043063083139059039069029155019175009017077006026046066086"),
]


def chat_ok(text):
    """A chat text must stay one token for the reader: no space, full stop, comma or quote."""
    return text and not any(c in text for c in ' .,"|') and not text.isdigit()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "samples")
    os.makedirs(out, exist_ok=True)
    for rec in RECORDS:
        start = rec.get("start") or OPENING
        board = play(start, rec["moves"], rec["name"])
        taken = not board.men[BLACK_KING][0] or not board.men[RED_KING][0]
        assert taken == (rec.get("result") in ("红方胜", "黑方胜")), rec["name"]
        for text, ply, who in rec.get("chat", ()):
            assert chat_ok(text) and 0 <= ply <= len(rec["moves"]) and who in (0, 1), text
        data = record_text(start, rec["moves"], rec.get("header"), rec.get("result"),
                           rec.get("chat", ()))
        with open(os.path.join(out, rec["name"]), "wb") as f:
            f.write(data.encode("gbk"))
    for name, position in SCENES:
        board = Board(position)
        assert board.men[BLACK_KING][0] and board.men[RED_KING][0], name
        assert not board.kings_face(), name
        with open(os.path.join(out, name), "wb") as f:
            f.write((position + "\r\n").encode("ascii"))
    print("%d records and %d scenes written to %s" % (len(RECORDS), len(SCENES), os.path.normpath(out)))


if __name__ == "__main__":
    main()
