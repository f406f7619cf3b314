#!/usr/bin/env python3
"""Builds data/heroes.json, the table of the 111 heroes.

The table is designed in three passes, all seeded, so a run always writes the
same file:

1. Shapes. Every skill slot gets a shape: whom it targets, its area, and which
   effect fields it carries. A local search picks the shapes so that each field
   appears in exactly the number of slots the design fixes for it, heroes
   keep to their archetype (mages cast spells, tanks guard), and every record
   stays within its rules (no spell power means no spell skills, the quick
   match pool has its five neighbour skills and no more, ...).
2. Values. Stats and effect values come from the archetype and a power level
   per hero; cooldowns grow with the strength of the skill.
3. Balance. A faithful model of the automatic battle plays many random 5 v 5
   matches; each hero's power level is nudged until its team win rate matches
   its price group (cheap heroes weaker, the 5000-gold hero strongest).

Texts (skill descriptions, role texts) are written from the effect fields, so
they say what each skill does. Four records (heroes 2, 20, 23 and 43) are fixed
and only receive texts.

Usage: scripts/gen-heroes.py [--out data/heroes.json] [--report]
"""

import argparse
import json
import math
import multiprocessing
import random
import sys
from pathlib import Path

SEED = 20240611
SLOTS = (1, 2, 3, 4)
EFFECTS = ("jnbs", "wlshbs", "wlbj", "jnhf", "jnyx", "jnjj", "jnwd", "gjladd", "fqadd", "jnxx")
COUNTED = EFFECTS + ("jnmb", "jf")

# Records carrying each field in slots 1, 2, 3, 4.
SLOT_COUNTS = {
    "jnbs": (51, 33, 49, 47), "wlshbs": (48, 25, 30, 30), "wlbj": (3, 7, 7, 1),
    "jnhf": (15, 17, 20, 31), "jnyx": (21, 14, 26, 16), "jnjj": (13, 34, 19, 20),
    "jnwd": (3, 8, 6, 12), "gjladd": (8, 11, 8, 9), "fqadd": (5, 10, 8, 4),
    "jnxx": (11, 12, 8, 10), "jnmb": (37, 30, 39, 54), "jf": (8, 44, 20, 25),
}
NEGATIVE_SPELL_SLOTS = 17   # own-side spell heals
WHOLE_OWN_SIDE_SLOTS = 19   # target kind 2 with area 5

PRICE = {}
for ids, price in (((1, 2, 15, 18), 2500), ((4, 6, 13, 14, 26), 3000), ((3, 5, 19, 23, 24), 3500),
                   (tuple(range(7, 13)) + (20, 21, 22), 4000), ((25,), 5000)):
    for i in ids:
        PRICE[i] = price
for i in range(1, 112):
    PRICE.setdefault(i, 4500)

NO_SPELL_POWER = {3, 6, 7, 11, 14, 15, 16}
# The only neighbour-area skills among heroes 1..25 (the quick match's pool).
POOL_NEIGHBOUR_SKILLS = {(7, 1), (13, 1), (14, 1), (15, 2), (17, 4)}
ONCE_PER_BATTLE = (1, 3)   # hero 1, slot 3: no cooldown length
EXTRA_KEY_HEROES = {37: "bz", 68: "bz", 96: "bz"}

# ---------------------------------------------------------------------------
# The four fixed records (all values as the table holds them).

def fixed_skill(jn, cd, **fields):
    return dict(jn=jn, jncdsx=cd, **fields)

FIXED = {
    2: dict(head=dict(xl=1800, wlsh=130, fq=50, hj=75), skills=[
        fixed_skill(160, 7, jnbs=2, jnmb=5), fixed_skill(240, 5, jnbs=4),
        fixed_skill(-100, 10, jnbs=-4, jnhf=300, jf=2), fixed_skill(270, 20, jnbs=3, jnmb=5)]),
    20: dict(head=dict(xl=1800, wlsh=150, fq=55, hj=75), skills=[
        fixed_skill(260, 6, jnbs=1, jnmb=5), fixed_skill(180, 6, wlshbs=2, wlbj=3),
        fixed_skill(0, 13, jnbs=10), fixed_skill(0, 12, jnjj=-70, jnmb=5)]),
    23: dict(head=dict(xl=2400, wlsh=180, fq=35, hj=80), skills=[
        fixed_skill(200, 10, wlshbs=1, jnmb=5), fixed_skill(0, 8, jnhf=600, jf=1),
        fixed_skill(0, 6, gjladd=90, jf=1), fixed_skill(0, 12, jnwd=6, jf=1)]),
    43: dict(head=dict(xl=2400, wlsh=150, fq=35, hj=95), cdchange=(-1, 2), skills=[
        fixed_skill(280, 8, wlshbs=1, jnxx=0.7), fixed_skill(0, 20, jnmb=5, jf=2),
        fixed_skill(0, 12, jnhf=-500), fixed_skill(50, 23, wlshbs=4, jnyx=3, jnxx=0.5)]),
}

# Heroes whose skills change the target's cooldown lengths: value, the slot
# whose block holds the keys, and the target of that block when the change is
# the block's whole effect (None: the block is an ordinary skill).
CD_CHANGERS = {
    43: (-1, 2, "team"),
    33: (-2, 4, "team"), 58: (-1, 3, "ally"), 71: (-3, 2, "self"), 84: (-2, 2, "ally"),
    99: (-1, 4, None),
    47: (1, 3, "enemy5"), 62: (2, 2, "enemy"), 77: (1, 4, "enemy3"), 90: (1, 3, "enemy5"),
    105: (1, 2, None),
}

# ---------------------------------------------------------------------------
# The roster: name, archetype, element (which names the skills).

ROSTER = {
    1: ("流浪剑客", "warrior", "疾风"), 2: ("林语德鲁伊", "mage", "翠叶"), 3: ("铁拳僧兵", "warrior", "金刚"),
    4: ("见习法师", "mage", "奥术"), 5: ("灰狼游侠", "marksman", "苍狼"), 6: ("夜刃", "assassin", "暗影"),
    7: ("沙丘射手", "marksman", "流沙"), 8: ("白袍医者", "healer", "圣泉"), 9: ("霜语者", "mage", "寒冰"),
    10: ("石像守卫", "tank", "岩石"), 11: ("熊族勇士", "tank", "蛮熊"), 12: ("咒缚巫医", "controller", "巫毒"),
    13: ("火枪手", "marksman", "烈火"), 14: ("狂斧蛮兵", "warrior", "狂斧"), 15: ("弓兵学徒", "marksman", "飞羽"),
    16: ("圣盾卫士", "tank", "圣盾"), 17: ("赤焰魔女", "mage", "烈焰"), 18: ("小精灵", "healer", "星露"),
    19: ("毒蛛祭司", "warlock", "蛛毒"), 20: ("雷鸣术士", "mage", "雷霆"), 21: ("骸骨骑士", "paladin", "骸骨"),
    22: ("月影刺客", "assassin", "月影"), 23: ("狂战士", "warrior", "血怒"), 24: ("幻术师", "controller", "幻梦"),
    25: ("龙王", "mage", "龙炎"), 26: ("盗宝贼", "assassin", "窃影"),
    27: ("焚天法师", "mage", "焚天"), 28: ("冰川巨人", "tank", "冰川"), 29: ("血牙狼人", "assassin", "血牙"),
    30: ("圣光祭司", "healer", "圣光"), 31: ("风行者", "marksman", "风行"), 32: ("黑曜骑士", "paladin", "黑曜"),
    33: ("时光术士", "healer", "时光"), 34: ("暗夜女巫", "warlock", "暗夜"), 35: ("虎啸武僧", "warrior", "虎啸"),
    36: ("星辰占卜师", "mage", "星辰"), 37: ("荒野猎手", "marksman", "荒野"), 38: ("熔岩巨魔", "tank", "熔岩"),
    39: ("幽灵船长", "controller", "怒涛"), 40: ("紫电剑圣", "warrior", "紫电"), 41: ("翡翠神官", "healer", "翡翠"),
    42: ("影舞者", "assassin", "影舞"), 43: ("时之骑士", "paladin", "时之"), 44: ("寒冰法师", "mage", "冰霜"),
    45: ("深渊领主", "warlock", "深渊"), 46: ("钢铁战车", "tank", "钢铁"), 47: ("沙漏先知", "controller", "沙漏"),
    48: ("赏金猎人", "marksman", "赏金"), 49: ("烈阳圣骑", "paladin", "烈阳"), 50: ("雷霆之锤", "warrior", "雷锤"),
    51: ("月神使徒", "healer", "月华"), 52: ("毒刃", "assassin", "毒刃"), 53: ("奥术贤者", "mage", "秘法"),
    54: ("山岭巨人", "tank", "山岭"), 55: ("亡灵法师", "warlock", "亡灵"), 56: ("飞羽神射", "marksman", "神射"),
    57: ("风暴使者", "mage", "风暴"), 58: ("生命古树", "healer", "古树"), 59: ("魅影", "assassin", "魅影"),
    60: ("兽王", "warrior", "兽王"), 61: ("寒霜巨龙", "mage", "霜龙"), 62: ("梦魇", "controller", "梦魇"),
    63: ("守护天使", "healer", "天使"), 64: ("血色伯爵", "warlock", "血色"), 65: ("大地之灵", "tank", "大地"),
    66: ("炽天使", "paladin", "炽天"), 67: ("暗影猎手", "marksman", "暗猎"), 68: ("剑舞姬", "warrior", "剑舞"),
    69: ("元素使", "mage", "元素"), 70: ("蛇发女妖", "controller", "石化"), 71: ("时空旅者", "healer", "时空"),
    72: ("无面者", "assassin", "无面"), 73: ("海妖", "controller", "海妖"), 74: ("巨像", "tank", "巨像"),
    75: ("炼金术士", "warlock", "炼金"), 76: ("雪原射手", "marksman", "雪原"), 77: ("命运编织者", "controller", "命运"),
    78: ("狮心王", "paladin", "狮心"), 79: ("虚空行者", "mage", "虚空"), 80: ("嗜血狂魔", "warrior", "嗜血"),
    81: ("森林守护者", "tank", "森林"), 82: ("圣歌修女", "healer", "圣歌"), 83: ("灵魂收割者", "warlock", "灵魂"),
    84: ("沙漏守望者", "healer", "守望"), 85: ("碎颅者", "warrior", "碎颅"), 86: ("火焰领主", "mage", "炎狱"),
    87: ("隐刺", "assassin", "隐刺"), 88: ("冰封王座", "controller", "冰封"), 89: ("百步穿杨", "marksman", "穿杨"),
    90: ("混沌法师", "controller", "混沌"), 91: ("铁壁统领", "tank", "铁壁"), 92: ("黄泉使者", "warlock", "黄泉"),
    93: ("苍穹剑仙", "warrior", "苍穹"), 94: ("天启骑士", "paladin", "天启"), 95: ("织梦者", "mage", "织梦"),
    96: ("雷霆射手", "marksman", "雷弓"), 97: ("枯萎女巫", "warlock", "枯萎"), 98: ("血刃", "assassin", "血刃"),
    99: ("光明大主教", "healer", "光明"), 100: ("星陨法师", "mage", "星陨"), 101: ("战争女神", "warrior", "战神"),
    102: ("冥河摆渡人", "controller", "冥河"), 103: ("黑龙", "mage", "黑龙"), 104: ("荆棘守卫", "tank", "荆棘"),
    105: ("时间窃贼", "assassin", "窃时"), 106: ("凤凰", "mage", "凤凰"), 107: ("审判天使", "paladin", "审判"),
    108: ("狂雷巨神", "warrior", "狂雷"), 109: ("瘟疫使者", "warlock", "瘟疫"), 110: ("潮汐女王", "controller", "潮汐"),
    111: ("永夜魔君", "warlock", "永夜"),
}

SPELL_ARCHETYPES = ("mage", "healer", "controller", "warlock")

ROLE_TEXT = {
    "mage": "法术输出", "warrior": "近战输出", "assassin": "刺杀", "marksman": "远程输出",
    "tank": "前排坦克", "healer": "治疗辅助", "controller": "控制", "warlock": "诅咒法师", "paladin": "圣骑士",
}

# ---------------------------------------------------------------------------
# Shapes

class Shape:
    """Whom a skill aims at and which effect fields it carries."""

    def __init__(self, target, area, fields):
        self.target = target          # "enemy", "self", "ally", "team"
        self.area = area              # None, 3 or 5 (team implies 5)
        self.fields = frozenset(fields)

    @property
    def own(self):
        return self.target != "enemy"

    def counted(self):
        present = set(self.fields)
        if self.area or self.target == "team":
            present.add("jnmb")
        if self.own:
            present.add("jf")
        return present

    def tags(self):
        f, own = self.fields, self.own
        t = set()
        if "jnbs" in f and not own: t.add("spell")
        if "wlshbs" in f: t.add("phys")
        if "wlbj" in f: t.add("crit")
        if "jnxx" in f: t.add("drain")
        if "jnyx" in f: t.add("stun")
        if "jnhf" in f: t.add("heal" if own else "holy")
        if "jnbs" in f and own: t.add("heal")
        if "jnjj" in f: t.add("guard" if own else "shred")
        if "jnwd" in f: t.add("shield")
        if f & {"gjladd", "fqadd"}: t.add("empower" if own else "weaken")
        if self.area and not own: t.add("aoe")
        if self.target == "team": t.add("team")
        return t

    def deals_damage(self):
        return not self.own and bool(self.fields & {"jnbs", "wlshbs", "jnhf"})

    def key(self):
        return (self.target, self.area, tuple(sorted(self.fields)))


def build_catalogue():
    shapes = []
    damage_sets = [(), ("jnbs",), ("wlshbs",), ("wlshbs", "wlbj"), ("jnbs", "wlshbs"), ("jnhf",),
                   ("jnbs", "jnhf"), ("wlshbs", "jnhf")]
    enemy_extras = ["jnyx", "jnjj", "gjladd", "fqadd", "jnxx"]
    for area in (None, 3, 5):
        for damage in damage_sets:
            for n in range(0, 3):
                for extra in _combinations(enemy_extras, n):
                    fields = set(damage) | set(extra)
                    if not fields or len(fields) > 4:
                        continue
                    if "jnxx" in fields and not fields & {"jnbs", "wlshbs"}:
                        continue
                    if "gjladd" in fields and "fqadd" in fields:
                        continue
                    if len(fields & {"jnbs", "wlshbs", "jnhf"}) > 1 and len(fields) > 3:
                        continue  # two kinds of damage leave room for one more effect
                    shapes.append(Shape("enemy", area, fields))
    own_fields = ["jnbs", "jnhf", "jnjj", "jnwd", "gjladd", "fqadd"]
    for target in ("self", "ally", "team"):
        for n in (1, 2):
            for fields in _combinations(own_fields, n):
                if target == "self" and "jnbs" in fields:
                    continue
                shapes.append(Shape(target, 5 if target == "team" else None, fields))
    return shapes


def _combinations(items, n):
    if n == 0:
        yield ()
        return
    for i, item in enumerate(items):
        for rest in _combinations(items[i + 1:], n - 1):
            yield (item,) + rest


def fixed_shape(skill):
    fields = {f for f in EFFECTS if f in skill}
    jf, mb = skill.get("jf"), skill.get("jnmb")
    if jf == 1:
        return Shape("self", None, fields)
    if jf == 2:
        return Shape("team" if mb == 5 else "ally", mb, fields)
    return Shape("enemy", mb, fields)


def empty_block_shape(kind):
    if kind.startswith("enemy"):
        return Shape("enemy", int(kind[5:]) if len(kind) > 5 else None, ())
    return Shape(kind, 5 if kind == "team" else None, ())


# How much each archetype likes a tag (negative: dislikes).
TASTE = {
    "mage": dict(spell=3, aoe=1, weaken=0.5, stun=0.5, phys=-3, crit=-3, guard=-1),
    "warrior": dict(phys=3, crit=1.5, drain=1, shred=1, empower=0.5, spell=-2, heal=-1),
    "assassin": dict(phys=3, crit=2, drain=1.5, spell=-1, team=-2, heal=-2, guard=-1),
    "marksman": dict(phys=3, aoe=2, crit=1, spell=-1, heal=-2),
    "tank": dict(guard=1, stun=2, phys=1, shield=1, holy=1, shred=0.5, spell=-1, crit=-1),
    "healer": dict(heal=3, shield=2, team=1.5, empower=1, spell=0.5, phys=-2, crit=-2),
    "controller": dict(stun=3, weaken=2, shred=1.5, spell=1.5, holy=0.5, crit=-1),
    "warlock": dict(holy=3, drain=2, spell=2, weaken=1.5, phys=-2, crit=-2),
    "paladin": dict(phys=2, heal=2, shield=1.5, holy=1.5, guard=0.5, spell=-1),
}


class ShapeSearch:
    """Local search for the shapes of the free records.

    Energy = 20 x (distance of the field counts from the table's counts, plus
    records outside 32..44 fields) + the heroes' taste penalties. Moves change
    one slot's shape or swap two heroes' shapes of the same slot.
    """

    def __init__(self, rng):
        self.rng = rng
        self.catalogue = build_catalogue()
        self.shapes = {}      # (id, slot) -> Shape
        self.frozen = set()   # slots whose shape is fixed
        for hid, rec in FIXED.items():
            for s, skill in zip(SLOTS, rec["skills"]):
                self.shapes[(hid, s)] = fixed_shape(skill)
                self.frozen.add((hid, s))
        for hid, (_, slot, kind) in CD_CHANGERS.items():
            if kind and hid not in FIXED:
                self.shapes[(hid, slot)] = empty_block_shape(kind)
                self.frozen.add((hid, slot))
        self.allowed = {}
        for hid in range(1, 112):
            for s in SLOTS:
                if (hid, s) not in self.frozen:
                    self.allowed[(hid, s)] = [sh for sh in self.catalogue if self._fits(hid, s, sh)]
                    self.shapes[(hid, s)] = rng.choice(self.allowed[(hid, s)])
        self.cells = {}
        self.neg = 0
        self.team = 0
        for key, sh in self.shapes.items():
            self._tally(key[1], sh, +1)

    @staticmethod
    def _fits(hid, slot, shape):
        arche = ROSTER[hid][1]
        if hid in NO_SPELL_POWER and "jnbs" in shape.fields:
            return hid == 14 and slot == 3 and shape.target == "enemy" and "wlshbs" in shape.fields
        if hid == 14 and slot == 3:
            return False  # hero 14's slot 3 must be its spell-and-attack skill
        if hid <= 25 and (shape.area == 3) != ((hid, slot) in POOL_NEIGHBOUR_SKILLS):
            return False
        if (hid, slot) == ONCE_PER_BATTLE and not shape.deals_damage():
            return False
        if arche in ("mage", "warlock", "healer") and "wlbj" in shape.fields:
            return False
        if shape.target == "self" and "fqadd" in shape.fields and arche not in SPELL_ARCHETYPES:
            return False  # a fighter gains nothing from its own spell power
        if shape.target == "self" and "gjladd" in shape.fields and arche in SPELL_ARCHETYPES:
            return False
        return True

    def _tally(self, slot, shape, sign):
        for f in shape.counted():
            self.cells[(f, slot)] = self.cells.get((f, slot), 0) + sign
        if shape.own and "jnbs" in shape.fields:
            self.neg += sign
        if shape.target == "team":
            self.team += sign

    def _cell_error(self, f, slot):
        return abs(self.cells.get((f, slot), 0) - SLOT_COUNTS[f][slot - 1])

    def _totals_error(self):
        return abs(self.neg - NEGATIVE_SPELL_SLOTS) + abs(self.team - WHOLE_OWN_SIDE_SLOTS)

    def _hero_energy(self, hid):
        shapes = [self.shapes[(hid, s)] for s in SLOTS]
        n = field_count_estimate(hid, shapes)
        return 20 * (max(0, n - 44) + max(0, 32 - n)) + hero_taste(hid, shapes)

    def hard_error(self):
        err = sum(self._cell_error(f, s) for f in COUNTED for s in SLOTS) + self._totals_error()
        for hid in range(1, 112):
            n = field_count_estimate(hid, [self.shapes[(hid, s)] for s in SLOTS])
            err += max(0, n - 44) + max(0, 32 - n)
        return err

    def _replace(self, key, shape):
        """Sets one slot's shape; returns the change of energy."""
        hid, slot = key
        old = self.shapes[key]
        cells = old.counted() | shape.counted()
        before = sum(self._cell_error(f, slot) for f in cells) + self._totals_error()
        hero_before = self._hero_energy(hid)
        self._tally(slot, old, -1)
        self._tally(slot, shape, +1)
        self.shapes[key] = shape
        after = sum(self._cell_error(f, slot) for f in cells) + self._totals_error()
        return 20 * (after - before) + self._hero_energy(hid) - hero_before

    def _swap(self, a, b):
        before = self._hero_energy(a[0]) + self._hero_energy(b[0])
        self.shapes[a], self.shapes[b] = self.shapes[b], self.shapes[a]
        return self._hero_energy(a[0]) + self._hero_energy(b[0]) - before

    def run(self, steps):
        free = sorted(self.allowed)
        for step in range(steps):
            temperature = max(0.02, 8.0 * (1 - step / steps) ** 2)
            a = self.rng.choice(free)
            if self.rng.random() < 0.5:
                old = self.shapes[a]
                delta = self._replace(a, self.rng.choice(self.allowed[a]))
                undo = lambda: self._replace(a, old)
            else:
                b = (self.rng.randint(1, 111), a[1])
                if b[0] == a[0] or b not in self.allowed:
                    continue
                if self.shapes[a] not in self.allowed[b] or self.shapes[b] not in self.allowed[a]:
                    continue
                delta = self._swap(a, b)
                undo = lambda: self._swap(a, b)
            if delta > 0 and self.rng.random() >= math.exp(-delta / temperature):
                undo()
        return self.hard_error()


def hero_taste(hid, shapes):
    arche = ROSTER[hid][1]
    score = 0.0
    for sh in shapes:
        tags = sh.tags()
        score -= sum(TASTE[arche].get(t, 0) for t in tags)
        score += 0.6 * max(0, len(sh.fields) - 2)
        score += 1.5 * ("guard" in tags)  # armour piles up over a long battle; keep own-side armour rare
        score += 1.5 * (not sh.own and not sh.deals_damage())  # a turn without damage seldom pays
    score += 8 * max(0, 2 - sum(sh.deals_damage() for sh in shapes))  # every hero fights
    keys = [sh.key() for sh in shapes]
    score += 3 * (len(keys) - len(set(keys)))
    return score


def field_count_estimate(hid, shapes):
    n = 12 - (1 if hid in NO_SPELL_POWER else 0) + 16
    if hid == ONCE_PER_BATTLE[0]:
        n -= 1
    n += sum(len(sh.counted()) for sh in shapes)
    if hid in CD_CHANGERS:
        n += 4
    if hid in EXTRA_KEY_HEROES:
        n += 1
    return n



# ---------------------------------------------------------------------------
# Values

# Archetype stats at power 1: life, attack, spell power, armour.
BASE_STATS = {
    "mage": (2300, 60, 60, 70), "warrior": (2600, 160, 30, 90), "assassin": (2300, 180, 35, 70),
    "marksman": (2300, 160, 35, 75), "tank": (3000, 110, 30, 110), "healer": (2400, 70, 55, 80),
    "controller": (2400, 90, 50, 85), "warlock": (2400, 70, 55, 80), "paladin": (2700, 130, 40, 100),
}
START_POWER = {2500: 0.8, 3000: 0.85, 3500: 0.9, 4000: 0.95, 4500: 1.0, 5000: 1.15}
TYPICAL_ARMOUR = 85
MAX_HIT = 1000  # no single blow above this, however strong the hero
DAMAGE = 800   # a single-target hit of a 6-round skill at power 1


def snap(value, step, low, high):
    return min(high, max(low, round(value / step) * step))


def fraction(value, step):
    v = round(round(value / step) * step, 2)
    return int(v) if v == int(v) else v


def hero_stats(hid, power):
    arche = ROSTER[hid][1]
    xl, wlsh, fq, hj = BASE_STATS[arche]
    jitter = random.Random(SEED * 7 + hid)
    stats = dict(
        xl=snap(xl * power ** 0.8 * jitter.uniform(0.94, 1.06), 100, 1800, 3200),
        wlsh=snap(wlsh * power ** 0.3 * jitter.uniform(0.9, 1.1), 10, 10, 200),
        fq=snap(fq * power ** 0.3 * jitter.uniform(0.9, 1.1), 5, 10, 80),
        hj=snap(hj * jitter.uniform(0.93, 1.07), 5, 60, 125),
    )
    if hid in NO_SPELL_POWER:
        del stats["fq"]
    return stats


def cooldown(shape, rng):
    own, f = shape.own, shape.fields
    if not f:
        base = rng.randint(12, 18)
    elif shape.target == "team":
        base = rng.randint(12, 18)
    elif own:
        base = rng.randint(5, 9) + (4 if "jnwd" in f else 0) + (4 if "jnjj" in f else 0)
    elif shape.area == 5:
        base = rng.randint(9, 14)
    elif shape.area == 3:
        base = rng.randint(7, 11)
    else:
        base = rng.randint(4, 8)
    if "jnyx" in f:
        base += 3
    base += 2 * max(0, len(f) - 2)
    return min(30, max(3, base))


def skill_values(hid, slot, shape, stats, power):
    """The effect fields of one skill, scaled by the hero's power."""
    rng = random.Random(SEED * 1000 + hid * 10 + slot)
    cd = cooldown(shape, rng)
    strength = power * (cd / 6) ** 0.55
    if (hid, slot) == ONCE_PER_BATTLE:
        strength = power * 2.5  # a once-per-battle finisher
    f, own = shape.fields, shape.own
    out = {"jn": 0}
    fq = stats.get("fq", 0)
    if not own:
        reach = {None: 1.0, 3: 0.45, 5: 0.25}[shape.area]
        hits = len(f & {"jnbs", "wlshbs", "jnhf"}) or 1
        damage = min(MAX_HIT, DAMAGE * reach * strength) / hits
        if "wlbj" in f:
            damage *= 0.8
        if "jnyx" in f:
            damage *= 0.85
        if "jnbs" in f:
            mult = fraction(rng.uniform(1.0, 2.5) if shape.area else rng.uniform(2.0, 5.0), 0.5)
            while damage + TYPICAL_ARMOUR * 0.5 - mult * fq > 800 and mult < 10:
                mult += 0.5
            out["jnbs"] = mult
            out["jn"] = snap(damage + TYPICAL_ARMOUR * 0.5 - mult * fq, 10, 0, 800)
        if "wlshbs" in f:
            mult = fraction(rng.uniform(0.5, 1.2) if shape.area else rng.uniform(1.0, 2.4), 0.1)
            jn = damage + TYPICAL_ARMOUR - mult * stats["wlsh"]
            while jn > 800 and mult < 5:
                mult = min(5, mult + 0.5)
                jn = damage + TYPICAL_ARMOUR - mult * stats["wlsh"]
            out["wlshbs"] = fraction(mult, 0.1)
            out["jn"] = max(out["jn"], snap(jn, 10, 0, 800))
        if "wlbj" in f:
            out["wlbj"] = fraction(rng.uniform(2, 5), 0.5)
        if "jnhf" in f:
            out["jnhf"] = -snap(damage * 0.8, 10, 50, 1000)
        if "jnyx" in f:
            out["jnyx"] = min(8, max(2, round(rng.uniform(2, 3.4) * power ** 0.6) + (cd > 14) + (cd > 20)))
        if "jnjj" in f:
            out["jnjj"] = -snap(rng.uniform(25, 70) * reach ** 0.5 * power, 5, 10, 200)
        if "gjladd" in f:
            out["gjladd"] = -snap(rng.uniform(10, 25) * reach ** 0.3 * power, 5, 5, 50)
        if "fqadd" in f:
            out["fqadd"] = -snap(rng.uniform(5, 12) * reach ** 0.3 * power, 1, 5, 30)
        if "jnxx" in f:
            out["jnxx"] = fraction(rng.uniform(0.15, 0.35) if shape.area else rng.uniform(0.3, 0.9), 0.05)
    else:
        share = {"self": 1.1, "ally": 1.0, "team": 0.45}[shape.target] * strength
        if "jnbs" in f:
            mult = fraction(rng.uniform(2.0, 4.0), 0.5)
            out["jnbs"] = -mult
            out["jn"] = -snap(400 * share - mult * fq - TYPICAL_ARMOUR * 0.5, 10, 20, 600)
        if "jnhf" in f:
            out["jnhf"] = snap(rng.uniform(250, 450) * share, 10, 50, 2000)
        if "jnjj" in f:
            out["jnjj"] = snap(rng.uniform(15, 35) * share, 5, 10, 300)
        if "jnwd" in f:
            out["jnwd"] = 3 if shape.target == "team" else rng.randint(3, 5)
        if "gjladd" in f:
            out["gjladd"] = snap(rng.uniform(15, 35) * share, 5, 5, 100)
        if "fqadd" in f:
            out["fqadd"] = snap(rng.uniform(6, 15) * share, 1, 3, 50)
    if shape.area and not own:
        out["jnmb"] = shape.area
    if shape.target == "team":
        out["jnmb"] = 5
    if own:
        out["jf"] = 1 if shape.target == "self" else 2
    if (hid, slot) != ONCE_PER_BATTLE:
        out["jncdsx"] = cd
    return out


# ---------------------------------------------------------------------------
# Battle model: the automatic league battle, both rows choosing at random.

class Fighter:
    __slots__ = ("xl", "xlsx", "wlsh", "fq", "hj", "wd", "wshj", "jncd", "jncdsx", "skills", "cdchange")

    def __init__(self, rec):
        self.xl = self.xlsx = rec["xl"]
        self.wlsh, self.fq, self.hj = rec["wlsh"], rec.get("fq"), rec["hj"]
        self.wd = self.wshj = 0
        self.skills = [rec["skills"][s] for s in range(4)]
        self.jncd = [0, 0, 0, 0]
        self.jncdsx = [sk.get("jncdsx") for sk in self.skills]
        self.cdchange = rec.get("cdchange")


def choose_target(row, rng):
    p = int(rng.random() * 5)
    if row[p].xl <= 0 or row[p].wd != 0:
        open_ = [i for i in range(5) if row[i].xl > 0 and row[i].wd == 0]
        if open_:
            p = open_[-1]
    return p


def target_set(rows, side, caster_pos, slot, p):
    sk = rows[side][caster_pos].skills[slot]
    jf, mb = sk.get("jf"), sk.get("jnmb")
    if jf == 1:
        return [rows[side][caster_pos]]
    if jf == 2:
        return list(rows[side]) if mb == 5 else [rows[side][p]] if mb is None else []
    row = rows[1 - side]
    if mb == 5:
        return [h for h in row if h.wd <= 0]
    if mb == 3:
        return [row[p]] + [row[q] for q in (p - 1, p + 1) if 0 <= q < 5 and row[q].wd <= 0]
    return [row[p]]


def resolve(caster, slot, target, factor, rng):
    sk = caster.skills[slot]
    roll = math.ceil(3 * rng.random())
    damage = 0
    if "jnhf" in sk:
        target.xl += sk["jnhf"]
        if target.xl > target.xlsx:
            target.xl = target.xlsx
    if "jnbs" in sk and target.wd == 0:
        damage = 0 if caster.fq is None else int(sk["jn"] + sk["jnbs"] * caster.fq - target.hj * factor)
        target.xl -= damage
    if "wlshbs" in sk and target.wd == 0:
        mult = sk["wlshbs"] + (sk["wlbj"] if roll == 3 and sk.get("wlbj", 0) > 0 else 0)
        damage = int(sk["jn"] + mult * caster.wlsh - target.hj)
        target.xl -= damage
    if "jnyx" in sk:
        target.wshj = sk["jnyx"]
    if "jnjj" in sk:
        target.hj += sk["jnjj"]
    caster.jncd[slot] = caster.jncdsx[slot]
    if caster.cdchange is not None:
        # Lengths of 1 or more change; a shortened length stops at 0 (usable
        # every round), as in the game's battle engine.
        for i in range(4):
            if target.jncdsx[i] is not None and target.jncdsx[i] >= 1:
                target.jncdsx[i] = max(0, target.jncdsx[i] + caster.cdchange)
    if "jnwd" in sk:
        target.wd += sk["jnwd"]
    if "gjladd" in sk:
        target.wlsh += sk["gjladd"]
    if "fqadd" in sk and target.fq is not None:
        target.fq += sk["fqadd"]
    if "jnxx" in sk:
        caster.xl += damage * sk["jnxx"]


def battle(bottom, top, rng):
    """(result, rounds): result 1 when the bottom row wins, 2 when the top row wins, 0 for a draw."""
    rows = [[Fighter(r) for r in bottom], [Fighter(r) for r in top]]
    for rounds in range(1, 80):
        casts = []
        for side in (0, 1):
            row = rows[side]
            tokens = [(p, s) for p, h in enumerate(row) if h.xl > 0 and h.wshj == 0
                      for s in range(4) if h.jncd[s] == 0]
            if not tokens:
                continue
            p, s = tokens[int(rng.random() * len(tokens))]
            jf = row[p].skills[s].get("jf")
            aim = p if jf == 1 else choose_target(row if jf == 2 else rows[1 - side], rng)
            casts.append((side, p, s, aim))
        for row in rows:
            for h in row:
                h.jncd = [c - 1 if c is not None and c > 0 else c for c in h.jncd]
        for row in rows:
            for h in row:
                if h.wshj > 0:
                    h.wshj -= 1
        for row in rows:
            for h in row:
                h.wd = h.wd - 1 if h.wd > 0 else 0
        for side, p, s, aim in casts:
            factor = 0.2 if side == 0 and s == 0 else 0.5
            caster = rows[side][p]
            for member in target_set(rows, side, p, s, aim):
                resolve(caster, s, member, factor, rng)
        for row in rows:
            for h in row:
                if h.xl < 0:
                    h.xl = 0
        if all(h.xl <= 0 for h in rows[1]):
            return 1, rounds
        if all(h.xl <= 0 for h in rows[0]):
            return 2, rounds
    return 0, 80


def sim_record(rec):
    """The battle model's view of a written record."""
    skills = []
    for s in SLOTS:
        sk = {k[:-1]: v for k, v in rec.items() if k[-1] == str(s) and k[:-1] in EFFECTS + ("jn", "jnmb", "jf", "jncdsx")}
        skills.append(sk)
    change = rec.get("jnaddcd1")
    return dict(xl=rec["xl"], wlsh=rec["wlsh"], fq=rec.get("fq"), hj=rec["hj"], skills=skills, cdchange=change)


def play_batch(args):
    """Plays battles between random teams; returns per-hero score and games, draws, rounds."""
    heroes, battles, seed = args
    rng = random.Random(seed)
    score = [0.0] * 111
    games = [0] * 111
    draws = rounds = 0
    for _ in range(battles):
        ids = rng.sample(range(111), 10)
        result, length = battle([heroes[i] for i in ids[:5]], [heroes[i] for i in ids[5:]], rng)
        draws += result == 0
        rounds += length
        for k, i in enumerate(ids):
            games[i] += 1
            won = (result == 1 and k < 5) or (result == 2 and k >= 5)
            score[i] += 1.0 if won else 0.5 if result == 0 else 0.0
    return score, games, draws, rounds


def win_rates(records, battles, seed, workers=8):
    """Each hero's share of points (win 1, draw 0.5) over random 5 v 5 battles."""
    heroes = [sim_record(r) for r in records]
    jobs = [(heroes, battles // workers, seed * 100 + k) for k in range(workers)]
    with multiprocessing.Pool(workers) as pool:
        parts = pool.map(play_batch, jobs)
    score = [sum(p[0][i] for p in parts) for i in range(111)]
    games = [sum(p[1][i] for p in parts) for i in range(111)]
    total = sum(p[2] for p in parts), sum(p[3] for p in parts)
    played = (battles // workers) * workers
    return [score[i] / max(1, games[i]) for i in range(111)], total[0] / played, total[1] / played


# ---------------------------------------------------------------------------
# Texts

FORMS = {
    "spell": ("冲击", "之箭", "飞弹", "之矛", "爆裂", "光束"),
    "spell3": ("新星", "爆发", "涟漪"),
    "spell5": ("风暴", "洪流", "陨落", "天降"),
    "phys": ("斩", "重击", "突刺", "猛击", "连击", "穿刺"),
    "shot": ("射击", "狙击", "穿云箭", "速射"),
    "phys3": ("横扫", "旋斩", "散射"),
    "phys5": ("乱舞", "箭雨", "狂潮"),
    "holy": ("审判", "裁决", "诅咒", "之噬"),
    "stun": ("禁锢", "震慑", "束缚"),
    "weaken": ("侵蚀", "破甲", "衰弱"),
    "heal": ("治愈", "复苏", "之泉"),
    "healteam": ("祝福", "圣歌", "甘霖"),
    "shield": ("之盾", "庇护", "屏障", "守护"),
    "buffself": ("战意", "觉醒", "铁壁", "狂怒"),
    "buff": ("号令", "战歌", "鼓舞"),
    "time": ("流转", "回溯", "停滞"),
}


def form_kind(hid, skill):
    own = "jf" in skill
    area = skill.get("jnmb")
    if not any(k in skill for k in EFFECTS):
        return "time"
    if own:
        if "jnwd" in skill:
            return "shield"
        if "jnhf" in skill or "jnbs" in skill:
            return "healteam" if area == 5 else "heal"
        return "buffself" if skill["jf"] == 1 else "buff"
    suffix = {None: "", 3: "3", 5: "5"}[area]
    if "jnbs" in skill and "wlshbs" not in skill:
        return "spell" + suffix
    if "wlshbs" in skill:
        if not suffix and ROSTER[hid][1] == "marksman":
            return "shot"
        return "phys" + suffix
    if "jnhf" in skill:
        return "holy"
    return "stun" if "jnyx" in skill else "weaken"


def number(v):
    return str(int(v)) if v == int(v) else str(v)


def target_phrase(skill, short=False):
    jf, mb = skill.get("jf"), skill.get("jnmb")
    if jf == 1:
        return "自身"
    if jf == 2:
        return "己方全体" if mb == 5 else "一名己方英雄"
    return {None: "一名敌人", 3: "一名敌人及相邻者" if short else "一名敌人及其相邻敌人", 5: "全体敌人"}[mb]


def damage_phrases(skill, short):
    spell_word = "法强" if short else "法术强度"
    attack_word = "攻击" if short else "攻击力"
    base = f"{number(skill['jn'])}+" if skill["jn"] else ""
    parts = []
    if "jnhf" in skill:
        parts.append(f"{number(-skill['jnhf'])}点神圣伤害")
    if "jnbs" in skill:
        parts.append(f"{base}{number(skill['jnbs'])}倍{spell_word}的法术伤害")
    if "wlshbs" in skill:
        parts.append(f"{base}{number(skill['wlshbs'])}倍{attack_word}的物理伤害")
    return parts


def enemy_text(skill, short):
    target = target_phrase(skill, short)
    parts = damage_phrases(skill, short)
    text = f"对{target}造成" + ("及" if short else "，再造成").join(parts) if parts else f"使{target}"
    extras = []
    if "wlbj" in skill:
        extras.append(f"暴击时倍数+{number(skill['wlbj'])}" if short else f"三分之一几率暴击，倍数+{number(skill['wlbj'])}")
    if "jnyx" in skill:
        extras.append(f"眩晕{number(skill['jnyx'])}回合")
    if "jnjj" in skill:
        extras.append(f"护甲降低{number(-skill['jnjj'])}")
    if "gjladd" in skill:
        extras.append(f"攻击力降低{number(-skill['gjladd'])}")
    if "fqadd" in skill:
        extras.append(f"法术强度降低{number(-skill['fqadd'])}")
    if "jnxx" in skill:
        share = number(round(skill["jnxx"] * 100))
        extras.append(f"吸血{share}%" if short else f"吸取伤害的{share}%为自身生命")
    if not parts:
        return text + "，".join(extras)
    return "，".join([text] + extras)


def own_text(skill, short):
    parts = []
    if "jnhf" in skill:
        parts.append(f"恢复{number(skill['jnhf'])}点生命")
    if "jnbs" in skill:
        again = "再" if parts else ""
        parts.append(f"{again}恢复{number(-skill['jn'])}+{number(-skill['jnbs'])}倍{'法强' if short else '法术强度'}的生命")
    if "jnjj" in skill:
        parts.append(f"护甲+{number(skill['jnjj'])}")
    if "jnwd" in skill:
        parts.append(f"无敌{number(skill['jnwd'])}回合")
    if "gjladd" in skill:
        parts.append(f"攻击力+{number(skill['gjladd'])}")
    if "fqadd" in skill:
        parts.append(f"法术强度+{number(skill['fqadd'])}")
    return f"使{target_phrase(skill)}" + "，".join(parts)


def cooldown_phrase(change):
    return f"所有技能冷却时间{'缩短' if change < 0 else '延长'}{abs(change)}回合"


def skill_text(hid, slot, skill, used_names, change):
    """'Name：description', shortened step by step until it fits 13..53 characters."""
    kind = form_kind(hid, skill)
    element = ROSTER[hid][2]
    forms = [f for f in FORMS[kind] if not set(f) & set(element)] or list(FORMS[kind])
    name = next((element + f for f in forms if element + f not in used_names), element + forms[0])
    used_names.add(name)
    tail = "（每场限一次）" if (hid, slot) == ONCE_PER_BATTLE else ""
    candidates = []
    for with_change in (True, False):
        bodies = []
        for short in (False, True):
            if kind == "time":
                body = f"使{target_phrase(skill)}{cooldown_phrase(change)}"
            else:
                body = enemy_text(skill, short) if "jf" not in skill else own_text(skill, short)
                if change is not None and with_change:
                    body += f"，目标冷却{'缩短' if change < 0 else '延长'}{abs(change)}回合"
            bodies.append(body + tail)
        candidates += [f"{name}：{b}" for b in bodies] + bodies
    for text in candidates:
        if 13 <= len(text) <= 53:
            return text
    raise ValueError(f"hero {hid} slot {slot}: no text fits: {candidates[-1]}")


FEATURES = (
    ("shield", "能令己方无敌"), ("healteam", "群体治疗"), ("heal", "治疗队友"), ("stun", "擅长眩晕控制"),
    ("holy", "神圣伤害无视护甲"), ("drain", "吸取敌人生命"), ("crit", "暴击伤害惊人"), ("aoe", "擅长群体伤害"),
    ("shred", "削弱敌方护甲"), ("weaken", "削弱敌方属性"), ("guard", "护甲坚厚"), ("empower", "强化队友"),
)
# The same features when every skill that gives them lands on the caster
# alone (target kind 1): a role text never promises the own side or the
# teammates what only the caster gets.
SELF_FEATURES = {"shield": "能令自身无敌", "heal": "自我治疗", "empower": "强化自身"}


def role_text(hid, skills):
    arche = ROSTER[hid][1]
    if hid in CD_CHANGERS:
        change = CD_CHANGERS[hid][0]
        return f"英雄定位：{ROLE_TEXT[arche]}，命中使目标冷却{'缩短' if change < 0 else '延长'}{abs(change)}回合"
    tags = []
    beyond_self = set()  # features that some skill gives to another hero of the own side
    for sk in skills:
        own = "jf" in sk
        before = len(tags)
        if "jnwd" in sk: tags.append("shield")
        if own and ("jnhf" in sk or "jnbs" in sk): tags.append("healteam" if sk.get("jnmb") == 5 else "heal")
        if "jnyx" in sk: tags.append("stun")
        if "jnhf" in sk and not own: tags.append("holy")
        if "jnxx" in sk: tags.append("drain")
        if "wlbj" in sk: tags.append("crit")
        if sk.get("jnmb") and not own: tags.append("aoe")
        if "jnjj" in sk: tags.append("guard" if own else "shred")
        if own and ("gjladd" in sk or "fqadd" in sk): tags.append("empower")
        if not own and ("gjladd" in sk or "fqadd" in sk): tags.append("weaken")
        if sk.get("jf") != 1:
            beyond_self.update(tags[before:])
    ranked = sorted({t for t in tags}, key=lambda t: (-tags.count(t), [f for f, _ in FEATURES].index(t)))
    phrases = [dict(FEATURES)[t] if t in beyond_self or t not in SELF_FEATURES else SELF_FEATURES[t]
               for t in ranked[:2]]
    text = f"英雄定位：{ROLE_TEXT[arche]}，" + "，".join(phrases)
    while len(text) > 27:
        phrases.pop()
        text = f"英雄定位：{ROLE_TEXT[arche]}，" + "，".join(phrases)
    return text


# ---------------------------------------------------------------------------
# Records

BLOCK_ORDER = ("jnbs", "wlshbs", "wlbj", "jnhf", "jnyx", "jnjj", "jnwd", "gjladd", "fqadd", "jnxx", "jnmb", "jf")


def build_record(hid, shapes, power):
    if hid in FIXED:
        stats = dict(FIXED[hid]["head"])
        skills = [dict(sk) for sk in FIXED[hid]["skills"]]
    else:
        stats = hero_stats(hid, power)
        skills = [skill_values(hid, s, shapes[(hid, s)], stats, power) for s in SLOTS]
    change, change_slot, _ = CD_CHANGERS.get(hid, (None, None, None))
    rec = {"ID": hid, "name": ROSTER[hid][0], "gmjg": PRICE[hid], "xl": stats["xl"], "xlsx": stats["xl"],
           "wlsh": stats["wlsh"]}
    if "fq" in stats:
        rec["fq"] = stats["fq"]
    rec.update(hj=stats["hj"], wd=0, wshj=0, sjcs=5, yxsm=role_text(hid, skills))
    used = set()
    for s, sk in zip(SLOTS, skills):
        rec[f"jntext{s}"] = skill_text(hid, s, sk, used, change)
        rec[f"jn{s}"] = sk["jn"]
        for f in BLOCK_ORDER:
            if f in sk:
                rec[f"{f}{s}"] = sk[f]
        rec[f"jncd{s}"] = 0
        if "jncdsx" in sk:
            rec[f"jncdsx{s}"] = sk["jncdsx"]
        if s == change_slot:
            for k in SLOTS:
                rec[f"jnaddcd{k}"] = change
    if hid in EXTRA_KEY_HEROES:
        rec[EXTRA_KEY_HEROES[hid]] = "旧版数值"
    return rec


def build_table(shapes, powers):
    return [build_record(hid, shapes, powers[hid]) for hid in range(1, 112)]




# ---------------------------------------------------------------------------
# Balance

# Team win-rate targets by price: cheaper heroes weaker. The average over the
# table is one half, as every battle has a winner and a loser.
MIN_POWER, MAX_POWER = 0.35, 2.0   # beyond these, numbers stop reading like the rest of the table
TARGET_RATE = {2500: 0.40, 3000: 0.43, 3500: 0.46, 4000: 0.48, 4500: 0.512, 5000: 0.57}


def calibrate(shapes, rounds, battles, log):
    powers = {h: START_POWER[PRICE[h]] for h in range(1, 112)}
    for step in range(rounds):
        table = build_table(shapes, powers)
        rates, draws, length = win_rates(table, battles, seed=step + 1)
        spread = max(abs(rates[h - 1] - TARGET_RATE[PRICE[h]]) for h in range(1, 112) if h not in FIXED)
        log(f"balance pass {step + 1}: draws {draws:.3f}, mean rounds {length:.1f}, worst miss {spread:.3f}")
        for h in range(1, 112):
            if h not in FIXED:
                miss = TARGET_RATE[PRICE[h]] - rates[h - 1]
                powers[h] = powers[h] * math.exp(1.6 * miss)
        # Keep the level of the whole table where it is, so battles keep their length.
        tuned = [h for h in range(1, 112) if h not in FIXED]
        mean = sum(math.log(powers[h] / START_POWER[PRICE[h]]) for h in tuned) / len(tuned)
        for h in tuned:
            powers[h] = min(MAX_POWER, max(MIN_POWER, powers[h] / math.exp(mean)))
    return powers


HEAD_KEYS = ("ID", "name", "gmjg", "xl", "xlsx", "wlsh", "fq", "hj", "wd", "wshj", "sjcs", "yxsm")
SKILL_KEYS = {f"{f}{s}" for f in ("jntext", "jn", "jncd", "jncdsx", "jnaddcd") + EFFECTS + ("jnmb", "jf")
              for s in SLOTS}


def record_text(rec):
    """One line for the head fields, one per skill block, one for any other key."""
    groups = [[k for k in rec if k in HEAD_KEYS]]
    for key in rec:
        if key.startswith("jntext"):
            groups.append([])
        if key in SKILL_KEYS:
            groups[-1].append(key)
    extra = [k for k in rec if k not in HEAD_KEYS and k not in SKILL_KEYS]
    if extra:
        groups.append(extra)
    lines = [",".join(f"{json.dumps(k)}:{json.dumps(rec[k], ensure_ascii=False)}" for k in g) for g in groups]
    return "{" + ",\n ".join(lines) + "}"


def write_table(table, path):
    Path(path).write_text("[\n" + ",\n".join(record_text(r) for r in table) + "\n]\n", encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=str(Path(__file__).resolve().parent.parent / "data" / "heroes.json"))
    parser.add_argument("--report", action="store_true", help="print every hero's win rate")
    args = parser.parse_args()
    log = lambda line: print(line, file=sys.stderr)

    search = ShapeSearch(random.Random(SEED))
    if search.run(200000):
        sys.exit("shape search did not meet the field counts")
    powers = calibrate(search.shapes, rounds=12, battles=16000, log=log)
    table = build_table(search.shapes, powers)
    rates, draws, length = win_rates(table, 48000, seed=999)
    log(f"check: draws {draws:.3f}, mean rounds {length:.1f}, "
        f"win rates {min(rates):.3f} .. {max(rates):.3f}")
    if args.report:
        for rec, rate in zip(table, rates):
            print(rec["ID"], rec["name"], rec["gmjg"], f"{rate:.3f}", rec["yxsm"])
    write_table(table, args.out)


if __name__ == "__main__":
    main()
