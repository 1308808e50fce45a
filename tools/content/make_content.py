#!/usr/bin/env python3
"""Writes the sample content the game downloads: the table document and the text rows.

Output (in content/ unless another folder is given):
  kelvaris-ss-spec-1.json   tables, version 1
  kelvaris-ss-EN-1.json     English text rows, version 1
  kelvaris-ss-KR-1.json     Korean text rows, version 1
  kelvaris-ss-{TC,SC,JP,DE,RU,VI}-1.json
                            text rows of the other languages the game offers, version 1; they
                            repeat the English texts, so a device in any of them finds its file

The output is deterministic: same script, same bytes. The script checks the rules the
game relies on (unique ids and keys, contiguous ranges, positive needs and weights,
every referenced text present) and refuses to write anything when one fails.

Usage: python3 tools/content/make_content.py [--check] [OUT_DIR]
  --check  build and verify, then compare with the files on disk instead of writing.
"""

import json
import os
import sys

TABLE_VERSION = 1
TEXT_VERSION = 1

# Player level cap the sample server settings use ("user_level_max"); experience rows go up to it.
LEVEL_CAP = 100


# ---------------------------------------------------------------------------------------------
# Text rows: the typed text ids (eleven runs of consecutive ids) and their English texts.
# ---------------------------------------------------------------------------------------------

def _local_keys():
    keys = []
    spans = [(1, 11), (13, 17), (19, 50), (100, 115), (154, 160), (162, 190), (212, 247)]
    for lo, hi in spans:
        keys += ["local_%d" % n for n in range(lo, hi + 1)]
    keys += ["local_250", "local_251", "local_NotiNew"]
    keys += ["local_%d" % n for n in range(253, 310)]
    keys += ["loading_%d" % n for n in range(5)]
    for lo, hi in [(310, 323), (325, 327), (330, 414)]:
        keys += ["local_%d" % n for n in range(lo, hi + 1)]
    return keys


SKILL_TYPES = list(range(16)) + [100, 101, 102, 103]
SET_SKILLS = [2, 5, 8, 11, 15]

TEXT_ID_RUNS = [
    (1001, ["COMMON_MESSAGE", "COMMON_SUB_TITLE"]),
    (100001, ["_maxHp", "_damagePer", "_damage", "_atkSpd", "_criticalPer", "_criticalDmg",
              "_moveSpeed", "_maxMana", "_manaSpeed", "ui_upgrade", "ui_auto", "ui_tab_skill",
              "ui_tab_eq", "ui_tab_option", "shop", "stage", "eq_ing", "eq", "unEq", "sell"]),
    (200001, ["skill_%d" % t for t in SKILL_TYPES]),
    (210001, ["skillName_%d" % t for t in SKILL_TYPES]),
    (300001, ["relics_desc_%d" % n for n in range(1, 34)]),
    (400001, ["petDesc_%d" % n for n in range(1, 24)]),
    (500100, ["heroDesc_100", "heroDesc_101", "heroDesc_102"]),
    (600001, ["set_item_desc_%d_%d" % (s, j) for s in SET_SKILLS for j in range(3)]),
    (700001, ["WARNING_TEXT_1", "WARNING_TEXT_2", "WARNING_TEXT_3", "ui_chat_placeholder",
              "ui_chat_disconnected", "ui_chat_connect", "ui_chat_state_connected"]
     + ["ui_chat_tip_%d" % n for n in range(1, 9)]
     + ["ui_chat_banned", "ui_chat_suspended", "ui_chat_msg_size_max", "ui_chat_close_user_title",
        "ui_chat_close_user_desc", "offerwall_reward_desc", "eq_upgrade", "eq_upgrade_max",
        "stage_scroll_desc"]
     + ["local_desc_stage_%d" % n for n in range(3)]
     + ["local_title_stage_%d" % n for n in range(3)]
     + ["PopupReview_txtDesc", "PopupReview_txtContinue", "Ad_load_fail"]
     + ["rank_%d" % n for n in range(5)]
     + ["pvp_skill_desc", "Post_desc_1", "PopupQuit_txtDesc"]),
    (800001, _local_keys()),
    (2000001, ["PatchNote"]),
]

# Ids the game names directly; a change in the runs above that moves any of them is a fault.
TEXT_ID_ANCHORS = {
    "local_31": 800029, "local_32": 800030, "local_45": 800043, "local_48": 800046,
    "local_105": 800054, "local_213": 800102, "local_255": 800142, "local_304": 800191,
    "local_305": 800192, "local_335": 800224, "local_377": 800266, "local_379": 800268,
    "local_389": 800278, "local_392": 800281, "local_393": 800282, "local_394": 800283,
    "local_395": 800284, "local_396": 800285, "local_397": 800286, "local_398": 800287,
    "local_399": 800288, "local_400": 800289, "local_401": 800290, "local_402": 800291,
    "local_405": 800294, "local_406": 800295, "local_407": 800296, "local_408": 800297,
    "local_409": 800298, "local_410": 800299, "local_411": 800300, "local_412": 800301,
    "local_413": 800302, "local_414": 800303, "set_item_desc_15_2": 600015,
    "PopupQuit_txtDesc": 700041, "heroDesc_100": 500100, "COMMON_MESSAGE": 1001,
    "PatchNote": 2000001,
}

# Extra text ids, outside every run above, for the names of table rows and for the skill
# screen's keys that are formed from a skill row id rather than from a skill type.
ITEM_NAME_BASE = 110000      # + item id + 1
GRADE_NAME_BASE = 120000     # + grade + 1
RELIC_NAME_BASE = 310000     # + relic id
PET_NAME_BASE = 410000       # + pet id
SKILL_DESC_BY_ID_BASE = 200100   # + (row id - 15) for row ids 16..20
SKILL_NAME_BY_ID_BASE = 210100

SKILLS = [
    # type, member name, row id, colour, unlock level, mana, damage, per level, cards first, cards per level,
    # name, description ({0} takes the coloured damage percentage)
    (0, "AssassinBackStun", 20, 1, 1, 3, 1.5, 0.08, 1, 2,
     "Back Stab", "Slips behind the nearest enemy and stabs it for{0} damage."),
    (1, "AssassinKnifeBlades", 1, 1, 2, 4, 1.2, 0.06, 1, 2,
     "Knife Storm", "Spins a ring of blades that hits every nearby enemy for{0} damage."),
    (2, "AssassinSpear", 2, 1, 3, 5, 2.5, 0.12, 1, 2,
     "Shadow Spear", "Hurls a spear through the enemy line for{0} damage."),
    (3, "AssassinProjectile", 3, 1, 4, 4, 0.8, 0.04, 1, 2,
     "Dagger Volley", "Throws a volley of daggers, each dealing{0} damage."),
    (4, "AssassinCopy", 4, 1, 5, 6, 0.6, 0.03, 2, 2,
     "Shadow Clone", "Calls a shadow clone that strikes with{0} of the hero's damage."),
    (5, "AssassinBlow", 5, 1, 7, 6, 3.0, 0.15, 2, 2,
     "Assassin's Blow", "Lands a deadly blow on the target for{0} damage."),
    (6, "FireBall", 6, 2, 9, 4, 0.9, 0.05, 2, 3,
     "Fireball", "Fires a burst of fireballs, each dealing{0} damage."),
    (7, "FireMeteor", 7, 2, 11, 6, 3.5, 0.15, 2, 3,
     "Meteor", "Drops a meteor on the enemies for{0} damage."),
    (8, "FireOrb", 8, 2, 13, 5, 1.8, 0.1, 2, 3,
     "Fire Orb", "Summons an orb of flame that burns enemies for{0} damage."),
    (9, "FireDash", 9, 2, 15, 4, 2.0, 0.1, 2, 3,
     "Flame Dash", "Dashes through the enemies in flames for{0} damage."),
    (10, "FireTornado", 10, 2, 17, 6, 0.5, 0.03, 3, 3,
     "Fire Tornado", "Raises a fire tornado that chases enemies, dealing{0} damage per hit."),
    (11, "FireBoom", 11, 2, 20, 7, 4.0, 0.2, 3, 3,
     "Inferno Blast", "Sets off a huge explosion around the hero for{0} damage."),
    (12, "ThunderBackAttack", 12, 3, 30, 5, 2.2, 0.12, 3, 4,
     "Thunder Ambush", "Strikes the target from behind with lightning for{0} damage."),
    (13, "ThunderStroke", 13, 3, 35, 6, 1.5, 0.08, 3, 4,
     "Thunderbolt", "Calls down lightning bolts, each dealing{0} damage."),
    (14, "ThunderChainBall", 14, 3, 40, 7, 0.7, 0.04, 3, 4,
     "Chain Lightning", "Leaves a ball of lightning that jumps between enemies for{0} damage."),
    (15, "ThunderRun", 15, 3, 45, 8, 1.2, 0.06, 4, 4,
     "Thunder Run", "Charges forward as lightning, striking enemies for{0} damage."),
    (100, "PassiveDoubleCasting", 16, 4, -1, 0, 5.0, 1.0, 1, 5,
     "Double Cast",
     "Passive: gives every skill a chance to be cast a second time for free. The chance grows with the skill level."),
    (101, "PassiveAdditionalDamageToBoss", 17, 4, -1, 0, 10.0, 2.0, 1, 5,
     "Boss Hunter", "Passive: skills and attacks deal extra damage to bosses. The bonus grows with the skill level."),
    (102, "PassiveMaxMana", 18, 4, -1, 0, 20.0, 0.0, 1, 5,
     "Mana Well", "Passive: raises maximum mana by 20 while equipped."),
    (103, "Cherryblossomblow", 19, 4, -1, 10, 5.0, 0.25, 1, 5,
     "Cherry Blossom Strike", "Slashes through the enemies in a storm of petals for{0} damage. Always costs 10 mana."),
]

EQUIPMENT_TYPES = ["Weapon", "Helmet", "Gloves", "Shoes", "Accessory"]

# Item ids 0..19: type = id / 4, set skill by id mod 4; ids 20..24: one piece of each type of the
# thunder set. Base values (damage, atkSpd, maxHp) are the item's own; every other non-zero field
# only marks that the item has the stat.
ITEMS = [
    # id, name, damage, atkSpd, damagePer, criticalPer, criticalDmg, maxHp, maxMana, manaSpeed, moveSpeed
    (0, "Shadow Spear", 20, 0, 0, 1.0, 0, 0, 0, 0, 0),
    (1, "Night Blade", 24, 0, 0, 0, 0.05, 0, 0, 0, 0),
    (2, "Ember Staff", 28, 0, 0.01, 0, 0, 0, 0, 0, 0),
    (3, "Blast Hammer", 32, 0.05, 0, 0, 0, 0, 0, 0, 0),
    (4, "Shadow Hood", 0, 0, 0, 0, 0, 200, 1, 0, 0),
    (5, "Night Mask", 0, 0, 0, 0, 0.05, 220, 0, 0, 0),
    (6, "Ember Crown", 0, 0, 0.01, 0, 0, 240, 0, 0, 0),
    (7, "Blast Helm", 0, 0, 0, 0, 0, 300, 0, 0, 0),
    (8, "Shadow Wraps", 10, 0.05, 0, 0, 0, 0, 0, 0, 0),
    (9, "Night Claws", 12, 0, 0, 1.0, 0, 0, 0, 0, 0),
    (10, "Ember Gauntlets", 14, 0, 0, 0, 0, 0, 0, 0.1, 0),
    (11, "Blast Fists", 16, 0.05, 0, 0, 0.05, 0, 0, 0, 0),
    (12, "Shadow Steps", 0, 0, 0, 0, 0, 120, 0, 0, 0.1),
    (13, "Night Boots", 8, 0, 0, 0, 0, 0, 0, 0, 0.1),
    (14, "Ember Treads", 0, 0, 0.01, 0, 0, 0, 0, 0, 0.1),
    (15, "Blast Greaves", 0, 0, 0, 0, 0, 180, 0, 0.1, 0),
    (16, "Shadow Ring", 12, 0, 0, 0, 0, 100, 0, 0, 0),
    (17, "Night Amulet", 0, 0, 0, 0, 0.05, 0, 1, 0, 0),
    (18, "Ember Pendant", 10, 0, 0.01, 0, 0, 0, 0, 0, 0),
    (19, "Blast Charm", 0, 0, 0, 0, 0, 150, 0, 0.1, 0),
    (20, "Storm Lance", 40, 0, 0, 1.0, 0.05, 0, 0, 0, 0),
    (21, "Storm Helm", 0, 0, 0.01, 0, 0, 350, 1, 0, 0),
    (22, "Storm Gloves", 18, 0.08, 0, 0, 0, 0, 0, 0.1, 0),
    (23, "Storm Boots", 10, 0, 0, 0, 0, 0, 0, 0, 0.15),
    (24, "Storm Sigil", 15, 0, 0.01, 0, 0.05, 200, 0, 0, 0),
]

GRADE_NAMES = ["Common", "Rare", "Epic", "Legendary", "Mythic", "Set"]

# Per-grade coefficients. Grades 0..4 feed the normal-item formulas, grade 5 the set-item ones
# (set items are level 100).
GRADES = [
    # damagePer, criticalPer, criticalDmg, maxMana, manaSpeed, moveSpeed, damage, atkSpd, maxHp, hpSpd
    (0.010, 1.0, 0.004, 1.0, 0.10, 0.05, 2.0, 0.010, 20.0, 1.0),
    (0.014, 2.0, 0.005, 2.0, 0.15, 0.08, 3.0, 0.015, 30.0, 2.0),
    (0.020, 3.0, 0.006, 3.0, 0.20, 0.10, 4.0, 0.020, 40.0, 3.0),
    (0.028, 4.0, 0.008, 4.0, 0.30, 0.15, 6.0, 0.030, 60.0, 4.0),
    (0.040, 5.0, 0.010, 5.0, 0.40, 0.20, 8.0, 0.040, 80.0, 5.0),
    (0.010, 0.0, 0.010, 10.0, 0.50, 0.25, 12.0, 0.0, 120.0, 8.0),
]

STATS = ["DamagePer", "CriticalPer", "CriticalDamage", "MaxMana", "ManaSpeed", "MoveSpeed",
         "Damage", "AtkSpeed", "MaxHp"]

# Per stat: constFactor, enhanceFactor, ultraEnhanceFactor.
ITEM_FACTORS = [
    (0.0, 0.02, 0.1), (0.0, 0.0, 0.0), (0.0, 0.02, 0.1), (0.0, 0.0, 0.0), (0.0, 0.0, 0.0),
    (0.0, 0.0, 0.0), (0.0, 0.03, 0.15), (0.0, 0.01, 0.0), (0.0, 0.03, 0.15),
]
SET_ITEM_FACTORS = [
    (0.0, 0.02, 0.1), (10.0, 0.0, 0.0), (0.0, 0.02, 0.1), (0.0, 0.0, 0.0), (0.0, 0.0, 0.0),
    (0.0, 0.0, 0.0), (0.0, 0.03, 0.15), (0.3, 0.0, 0.0), (0.0, 0.03, 0.15),
]
PRIMAL_ITEM_FACTORS = [
    (0.0, 0.03, 0.12), (0.0, 0.0, 0.0), (0.0, 0.03, 0.12), (2.0, 0.0, 0.0), (0.1, 0.0, 0.0),
    (0.1, 0.0, 0.0), (0.0, 0.04, 0.2), (0.0, 0.015, 0.0), (0.0, 0.04, 0.2),
]

# The equipment draw: grades 2..5, weight = tickets.
GACHA = [(1, 2, 7000), (2, 3, 2500), (3, 4, 450), (4, 5, 50)]

PETS = [
    # id, name, grade, rarity, visible, baseValue, upValue, otherValue, maxLv, scaleUi, scaleIngame, scaleFx, desc
    (1, "Sparkle Sprite", 1, 100, True, 10.0, 2.0, 0.0, 50, 1.0, 0.6, 1.0,
     "Critical damage +{0}%"),
    (2, "Mana Moth", 1, 100, True, 10.0, 2.0, 0.0, 50, 1.0, 0.6, 1.0,
     "Mana regeneration +{0}%"),
    (3, "Crystal Owl", 1, 100, True, 2.0, 0.5, 0.0, 50, 1.0, 0.6, 1.0,
     "Maximum mana +{0}"),
    (4, "Moss Turtle", 1, 100, True, 10.0, 2.0, 0.0, 50, 1.1, 0.65, 1.0,
     "HP regeneration speed +{0}%"),
    (5, "Lucky Ferret", 2, 50, True, 2.0, 0.2, 0.0, 40, 1.0, 0.6, 1.0,
     "Critical chance +{0}%"),
    (6, "Healing Fawn", 2, 50, True, 1.0, 0.1, 10.0, 40, 1.1, 0.65, 1.0,
     "Each attack has a {1}% chance to heal {0}% of maximum HP."),
    (7, "Bloom Bunny", 2, 50, True, 3.0, 0.2, 20.0, 40, 1.0, 0.6, 1.0,
     "Each skill use has a {1}% chance to heal {0}% of maximum HP."),
    (8, "Blue Wisp", 2, 50, True, 1.0, 0.1, 10.0, 40, 0.9, 0.55, 1.0,
     "Each attack has a {1}% chance to restore {0} mana."),
    (9, "Star Jelly", 3, 20, True, 1.0, 0.1, 30.0, 30, 1.0, 0.6, 1.0,
     "Each skill use has a {1}% chance to restore {0} mana."),
    (10, "Rune Drake", 3, 20, True, 10.0, 1.0, 0.0, 30, 1.2, 0.7, 1.1,
     "Skill damage +{0}%"),
    (11, "Fire Imp", 2, 50, True, 50.0, 5.0, 0.0, 40, 1.0, 0.6, 1.0,
     "Every second, scorches nearby enemies for {0}% of the hero's attack (fire bonus applies)."),
    (12, "Shadow Bat", 2, 50, True, 50.0, 5.0, 0.0, 40, 0.9, 0.55, 1.0,
     "Every second, slashes nearby enemies for {0}% of the hero's attack (assassin bonus applies)."),
    (13, "Rage Boar", 3, 20, True, 1.3, 0.02, 30.0, 30, 1.1, 0.65, 1.0,
     "While HP is at or below {1}%, damage x{0}"),
    (14, "Wind Hawk", 3, 20, True, 1.3, 0.02, 30.0, 30, 1.0, 0.6, 1.0,
     "While HP is at or below {1}%, attack speed x{0}"),
    (15, "Guardian Slime", 4, 5, True, 20.0, 1.0, 30.0, 20, 1.0, 0.6, 1.0,
     "When HP drops to {1}% or below, heals {0}% of maximum HP (once every 30 seconds)."),
    (16, "Night Wolf", 4, 5, True, 100.0, 10.0, 0.0, 20, 1.2, 0.7, 1.1,
     "Every second, tears into nearby enemies for {0}% of the hero's attack (assassin bonus applies)."),
    (17, "Phoenix Chick", 4, 5, True, 100.0, 10.0, 0.0, 20, 1.1, 0.65, 1.1,
     "Every second, burns nearby enemies for {0}% of the hero's attack (fire bonus applies)."),
    (18, "Spirit Lamb", 4, 5, True, 300.0, -5.0, 0.0, 20, 1.0, 0.6, 1.0,
     "Revives the fallen hero once every {0} seconds."),
    (19, "Dagger Raven", 3, 20, True, 2.0, 0.1, 0.0, 30, 1.0, 0.6, 1.0,
     "Each attack has a {0}% chance to cast a random assassin skill."),
    (20, "Flame Salamander", 3, 20, True, 2.0, 0.1, 0.0, 30, 1.0, 0.6, 1.0,
     "Each attack has a {0}% chance to cast a random fire skill."),
    (21, "Thorn Hedgehog", 4, 5, False, 50.0, 5.0, 20.0, 20, 1.0, 0.6, 1.0,
     "When hit, has a {1}% chance to strike back for {0}% of the hero's attack."),
    (22, "Mist Fox", 4, 5, False, 5.0, 0.5, 0.0, 20, 1.0, 0.6, 1.0,
     "Dodges {0}% of incoming hits."),
    (23, "Iron Golem", 4, 5, False, 10.0, 1.0, 0.0, 20, 1.2, 0.7, 1.1,
     "Damage taken -{0}%"),
]

# Relics: skillId is a skill row id for a skill badge, the index of a relic-skill picture when
# value1 is -1, and -1 for no badge.
RELICS = [
    # id, name, skillId, grade, value1, description
    (1, "Assassin's Mark", 20, 2, 0, "A kill with Back Stab follows up with Knife Storm."),
    (2, "Twin Edges", 1, 2, 0, "Knife Storm strikes again while enemies survive it."),
    (3, "Spear Tassel", 2, 2, 0, "Shadow Spear costs 4 less mana."),
    (4, "Bandolier", 3, 2, 0, "Dagger Volley throws 9 daggers instead of 5."),
    (5, "Mirror Shard", 4, 2, 0, "Shadow Clone calls two clones."),
    (6, "Silent Bell", 5, 2, 0, "Assassin's Blow costs 4 less mana."),
    (7, "Ember Pouch", 6, 2, 0, "Fireball fires 9 balls instead of 5."),
    (8, "Star Fragment", 7, 2, 0, "Each enemy a Meteor kills restores 1 mana."),
    (9, "Orb Cradle", 8, 2, 0, "Fire Orb costs 4 less mana."),
    (10, "Comet Tail", 9, 2, 0, "A kill with Flame Dash calls down a Meteor."),
    (11, "Whirl Feather", 10, 2, 0, "Fire Tornado raises two tornadoes."),
    (12, "Powder Keg", 11, 2, 0, "Inferno Blast costs 4 less mana."),
    (13, "Vital Root", -1, 1, 0, "HP regenerates twice as fast."),
    (14, "Mana Spring", -1, 1, 0, "Regenerates 1 more mana per second."),
    (15, "Shadow Sigil", 1, 3, -1, "Assassin skill damage +10% for each assassin skill equipped."),
    (16, "Flame Sigil", 2, 3, -1, "Fire skill damage +10% for each fire skill equipped."),
    (17, "Berserker's Oath", -1, 4, 0,
     "No skills can be cast, but damage, move speed and attack speed are multiplied by 1.5."),
    (18, "Blade Charm", 1, 2, 0, "Attacks have a 4% chance to cast Knife Storm."),
    (19, "Dagger Charm", 3, 2, 0, "Attacks have a 4% chance to cast Dagger Volley."),
    (20, "Tornado Charm", 10, 2, 0, "Attacks have a 4% chance to cast Fire Tornado."),
    (21, "Meteor Charm", 7, 2, 0, "Attacks have a 4% chance to cast Meteor."),
    (22, "Sage's Lens", -1, 3, 0, "Damage +10% of maximum mana."),
    (23, "Spear Relic", 2, 4, 0, "Shadow Spear damage +50%; it is also cast at times on its own."),
    (24, "Blow Relic", 5, 4, 0, "Assassin's Blow damage +50%; it is also cast at times on its own."),
    (25, "Orb Relic", 8, 4, 0, "Fire Orb damage +50%; it is also cast at times on its own."),
    (26, "Blast Relic", 11, 4, 0, "Inferno Blast damage +50%; it is also cast at times on its own."),
    (27, "Storm Sigil", 3, 3, -1, "Thunder skill damage +10% for each thunder skill equipped."),
    (28, "Spark Charm", 14, 2, 0, "Attacks have a 4% chance to cast Chain Lightning."),
    (29, "Bolt Charm", 13, 2, 0, "Attacks have a 4% chance to cast Thunderbolt."),
    (30, "Storm Fang", 12, 3, 0, "A kill with Thunder Ambush follows up with Chain Lightning."),
    (31, "Thunder Drum", 13, 3, 0, "Thunderbolt calls down 5 bolts instead of 3."),
    (32, "Static Orb", 14, 3, 0, "Chain Lightning leaves two balls."),
    (33, "Storm Crown", 15, 4, 0, "Thunder Run costs 4 less mana and deals 50% more damage."),
]

# Arena tiers: four families of three divisions, then the open-ended top tier.
PVP_MIN_POINTS = [0, 300, 600, 900, 1300, 1700, 2100, 2600, 3100, 3600, 4050, 4500, 5000]
PVP_TOP_MAX_POINT = 99999
PVP_PERCENT_EDGES = [100.0, 85.0, 72.0, 60.0, 49.0, 39.0, 30.0, 22.0, 15.0, 10.0, 6.0, 3.0, 1.0, 0.1]
PVP_REWARD_JEWELS = [50, 80, 110, 150, 200, 250, 320, 400, 480, 600, 750, 900, 1500]
PVP_WIN_POINTS = [30, 30, 30, 28, 28, 28, 26, 26, 26, 24, 24, 24, 20]
PVP_SKIN_DEFAULT = [60, 58, 56, 52, 50, 48, 44, 42, 40, 36, 34, 32, 25]
PVP_SKIN_HUMAN = [20, 20, 21, 22, 22, 23, 24, 25, 26, 28, 29, 30, 35]
PVP_STATS_AVG = [5, 20, 50, 100, 180, 280, 400, 550, 750, 1000, 1300, 1650, 2000]
PVP_MIN_ITEM_LEVEL = [1, 5, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100]
PVP_HP_PER = [3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 8]
RANK_NAMES = ["Bronze", "Silver", "Gold", "Platinum", "Champion"]

LANGUAGE_SUFFIXES = ["en", "kr", "tc", "sc", "jp", "ru", "de", "vi"]

PATCH_NOTES = [
    # id, version, title, text (other languages repeat the English, titles in Korean where given)
    (1, 1, "Welcome to Kelvaris",
     "The endless stage line is open. Collect equipment, skills, pets and relics, and grow stronger with every rebirth."),
    (2, 2, "Arena season",
     "The arena is open from stage 40. Climb from Bronze to Champion and earn jewels at the end of each season."),
]

PATCH_TITLES_KR = {1: "Kelvaris에 오신걸 환영합니다", 2: "아레나 시즌"}

VIDEOS = [
    # id, type, reward type, reward key, reward count, slug
    (1, "OFFICIAL", "JEWEL", 0, 100, "set-assassin-spear"),
    (2, "OFFICIAL", "JEWEL", 0, 100, "set-fire-orb"),
    (3, "OFFICIAL", "GOLD", 0, 50000, "set-thunder-run"),
    (4, "STREAMER", "JEWEL", 0, 50, "streamer-first-rebirth"),
    (5, "STREAMER", "PET_STONE", 0, 500, "streamer-pet-guide"),
]


def level_exp(lv):
    return int(10 + 8 * lv ** 1.5)


# ---------------------------------------------------------------------------------------------
# English texts of the text rows.
# ---------------------------------------------------------------------------------------------

SKILL_BY_TYPE = {s[0]: s for s in SKILLS}
SKILL_BY_ID = {s[2]: s for s in SKILLS}

SET_SKILL_BONUS_2 = "2 pieces: Attack +2000"

FIXED_TEXTS = {
    "COMMON_MESSAGE": "MESSAGE",
    "COMMON_SUB_TITLE": "Notice",
    "_maxHp": "Max HP {0}",
    "_damagePer": "Damage bonus {0}",
    "_damage": "Attack {0}",
    "_atkSpd": "Attack speed {0}",
    "_criticalPer": "Critical chance {0}",
    "_criticalDmg": "Critical damage {0}",
    "_moveSpeed": "Move speed {0}",
    "_maxMana": "Max mana {0}",
    "_manaSpeed": "Mana regeneration {0}",
    "ui_upgrade": "Upgrade",
    "ui_auto": "Auto",
    "ui_tab_skill": "Skills",
    "ui_tab_eq": "Equipment",
    "ui_tab_option": "Options",
    "shop": "Shop",
    "stage": "Stage",
    "eq_ing": "Equipped",
    "eq": "Equip",
    "unEq": "Unequip",
    "sell": "Sell",
    "heroDesc_100": "A wandering swordsman who fights for coin and glory.",
    "heroDesc_101": "A masked warrior who answers only to the storm.",
    "heroDesc_102": "A traveller from a distant land who carries a blade of light.",
    "WARNING_TEXT_1": "You are playing as a guest. Your progress is kept on this device only.",
    "WARNING_TEXT_2": "Deleting the app or changing devices will lose guest progress.",
    "WARNING_TEXT_3": "Sign in with an account to keep your progress safe.",
    "ui_chat_placeholder": "Enter a message",
    "ui_chat_disconnected": "Disconnected from chat.",
    "ui_chat_connect": "Connect",
    "ui_chat_state_connected": "Connected to {0}.",
    "ui_chat_tip_1": "Be kind in chat. Abusive players will be muted.",
    "ui_chat_tip_2": "Never share your account details in chat.",
    "ui_chat_tip_3": "Switch channels to meet other players.",
    "ui_chat_tip_4": "Tap a name to hide that player's messages.",
    "ui_chat_tip_5": "Spamming the chat gets you muted.",
    "ui_chat_tip_6": "Official notices never ask for your password.",
    "ui_chat_tip_7": "Chat is shared by every player of your language.",
    "ui_chat_tip_8": "Have fun and help new players!",
    "ui_chat_banned": "You have been banned from chat.",
    "ui_chat_suspended": "Your chat is suspended for a while.",
    "ui_chat_msg_size_max": "Your message is too long.",
    "ui_chat_close_user_title": "Hide player",
    "ui_chat_close_user_desc": "Hide this player's messages from now on?",
    "offerwall_reward_desc": "Complete offers to earn free jewels.",
    "eq_upgrade": "Enhance",
    "eq_upgrade_max": "Maximum enhancement reached.",
    "stage_scroll_desc": "Clear reward: {0} enhance scrolls",
    "local_desc_stage_0": "Defeat the waves to earn gold.",
    "local_desc_stage_1": "Defeat the waves to find equipment.",
    "local_desc_stage_2": "Defeat the waves to earn skill cards.",
    "local_title_stage_0": "Gold Stage",
    "local_title_stage_1": "Equipment Stage",
    "local_title_stage_2": "Skill Book Stage",
    "PopupReview_txtDesc": "Enjoying Kelvaris? Please leave us a review!",
    "PopupReview_txtContinue": "Rate now",
    "Ad_load_fail": "The ad could not be loaded. Please try again later.",
    "pvp_skill_desc": "Fill all four skill slots to enter the arena.",
    "Post_desc_1": "You have new mail.",
    "PopupQuit_txtDesc": "Do you want to quit the game?",
    "PatchNote": "Thank you for playing Kelvaris! This update opens the arena seasons and adds new relics.",
    "local_NotiNew": "NEW",
    "loading_0": "Connecting...",
    "loading_1": "Signing in...",
    "loading_2": "Loading data...",
    "loading_3": "Preparing the game...",
    "loading_4": "Ready!",
    # local_ texts with a known use; the numbers in brackets are the ids the game asks for.
    "local_4": "Attack",
    "local_10": "HP",
    "local_31": "Jewel",
    "local_32": "Gold",
    "local_42": "required",
    "local_45": "Not enough jewels.",
    "local_48": "Purchase complete!",
    "local_103": "HP Regeneration",
    "local_105": "Rebirth Stone",
    "local_107": "Reach stage 50 to rebirth.",
    "local_108": "Best stage of this cycle:",
    "local_112": "Resets in",
    "local_114": "free with ads",
    "local_154": "You can equip up to {0}.",
    "local_155": "Equipped",
    "local_160": "Not available during a special stage.",
    "local_162": "No free entries left today.",
    "local_182": "Drops equipment of level {0}.",
    "local_185": " Day",
    "local_213": "Pet Stone",
    "local_218": "Clear reward: {0} thunder skill cards",
    "local_219": "Event skill",
    "local_223": "The hero cannot be changed while down.",
    "local_232": "Thunder Skill Stage",
    "local_246": "Event ends in {0}",
    "local_251": "Cannot switch while the hero is down.",
    "local_255": "Event Stage",
    "local_257": "Clear reward: {0} event tokens",
    "local_258": "This hero is not available in the current event.",
    "local_260": "d",
    "local_261": "h",
    "local_262": "m",
    "local_263": "s",
    "local_264": "Top {0}%",
    "local_268": "Tickets: {0}",
    "local_279": "Total damage",
    "local_280": "Best training damage: {0}",
    "local_291": "Choose a pet first.",
    "local_293": "Choose a skill first.",
    "local_298": "Storage {0}/{1}",
    "local_299": "Equipment storage is full.",
    "local_304": "No network connection. The game will restart.",
    "local_305": "Saving is not available right now. Please try again later.",
    "local_306": "Your data has been saved.",
    "local_314": "{0} pcs",
    "local_333": "Not enough event tokens.",
    "local_334": "Monster defense {0}%",
    "local_335": "Scroll Stage",
    "local_337": "Defeat monsters ({0}/{1})",
    "local_338": "Reach stage {0}",
    "local_339": "Enter the relic stage",
    "local_340": "Equip a relic",
    "local_341": "Auto-equip your items",
    "local_342": "Upgrade a stat",
    "local_347": "{0} days left",
    "local_350": "Daily gold: {0}",
    "local_352": "Enhance",
    "local_353": "Scrolls returned",
    "local_354": "Close",
    "local_355": "Details",
    "local_364": "Set item drop rate x{0}",
    "local_365": "Set",
    "local_371": "Set items found",
    "local_372": "Clear time",
    "local_375": "Floor {0}",
    "local_377": "Change",
    "local_379": "This nickname cannot be used.",
    "local_389": "Your nickname has been changed.",
    "local_392": "Your purchases have been restored.",
    "local_393": "Nicknames must be 15 characters or fewer.",
    "local_394": "Change Nickname",
    "local_395": "Nicknames cannot contain spaces or punctuation.",
    "local_396": "Wing",
    "local_397": "Enhance Scroll",
    "local_398": "PvP Ticket",
    "local_399": "Event Token",
    "local_400": "Patch Notes",
    "local_401": "Compensation",
    "local_402": "Enhance scrolls spent on your old items have been returned.",
    "local_405": "Success chance: {0}%",
    "local_406": "Ultra enhancement succeeded!",
    "local_407": "Ultra enhancement failed.",
    "local_408": "Maximum ultra enhancement reached.",
    "local_409": "Select the items to use as material.",
    "local_410": "This item is already at the maximum ultra enhancement.",
    "local_411": "Coming soon.",
    "local_412": "Draw Odds",
    "local_413": "Experience Stage",
    "local_414": "EXP",
}

# Short Korean texts where the meaning is plain; everything else repeats the English.
KOREAN_TEXTS = {
    "COMMON_MESSAGE": "메세지",
    "COMMON_SUB_TITLE": "알림",
    "_maxHp": "최대 체력 {0}",
    "_damage": "공격력 {0}",
    "_atkSpd": "공격 속도 {0}",
    "_criticalPer": "치명타 확률 {0}",
    "_criticalDmg": "치명타 피해 {0}",
    "_moveSpeed": "이동 속도 {0}",
    "_maxMana": "최대 마나 {0}",
    "ui_upgrade": "강화",
    "ui_auto": "자동",
    "ui_tab_skill": "스킬",
    "ui_tab_eq": "장비",
    "ui_tab_option": "설정",
    "shop": "상점",
    "stage": "스테이지",
    "eq_ing": "장착 중",
    "eq": "장착",
    "unEq": "해제",
    "sell": "판매",
    "rank_0": "브론즈",
    "rank_1": "실버",
    "rank_2": "골드",
    "rank_3": "플래티넘",
    "rank_4": "챔피언",
    "local_4": "공격력",
    "local_10": "체력",
    "local_31": "보석",
    "local_32": "골드",
    "local_45": "보석이 부족합니다.",
    "local_48": "구매 완료!",
    "local_105": "환생석",
    "local_213": "펫 스톤",
    "local_299": "장비 보관함이 가득 찼습니다.",
    "local_306": "저장되었습니다.",
    "local_354": "닫기",
    "local_397": "강화 주문서",
    "local_398": "PvP 티켓",
    "local_399": "이벤트 토큰",
    "local_400": "패치 노트",
    "local_411": "준비 중입니다.",
}


def set_item_texts():
    texts = {}
    for s in SET_SKILLS:
        name = SKILL_BY_TYPE[s][10]
        texts["set_item_desc_%d_0" % s] = SET_SKILL_BONUS_2
        texts["set_item_desc_%d_1" % s] = "4 pieces: %s damage x3" % name
        texts["set_item_desc_%d_2" % s] = "6 pieces: %s is enhanced (costs 50 more mana)" % name
    return texts


def english_text(key):
    if key in FIXED_TEXTS:
        return FIXED_TEXTS[key]
    family, _, num = key.rpartition("_")
    if family == "skill":
        return SKILL_BY_TYPE[int(num)][11]
    if family == "skillName":
        return SKILL_BY_TYPE[int(num)][10]
    if family == "relics_desc":
        return RELICS[int(num) - 1][5]
    if family == "petDesc":
        return PETS[int(num) - 1][12]
    if family == "rank":
        return RANK_NAMES[int(num)]
    if key.startswith("set_item_desc_"):
        return set_item_texts()[key]
    if key.startswith("local_"):
        # Keys whose use the game does not state carry a neutral label.
        return "Text " + key
    raise KeyError(key)


def build_text_rows():
    rows = []
    for first, names in TEXT_ID_RUNS:
        for i, name in enumerate(names):
            rows.append((first + i, name, english_text(name)))
    # The skill screen forms its keys from the skill row id; rows whose id is not also a skill
    # type get their own keys here, with the texts of the skill the id names.
    for sid in sorted(SKILL_BY_ID):
        if sid in SKILL_BY_TYPE and SKILL_BY_TYPE[sid][2] == sid:
            continue
        s = SKILL_BY_ID[sid]
        rows.append((SKILL_DESC_BY_ID_BASE + sid - 15, "skill_%d" % sid, s[11]))
        rows.append((SKILL_NAME_BY_ID_BASE + sid - 15, "skillName_%d" % sid, s[10]))
    for item in ITEMS:
        rows.append((ITEM_NAME_BASE + item[0] + 1, "item_name_%d" % item[0], item[1]))
    for g, name in enumerate(GRADE_NAMES):
        rows.append((GRADE_NAME_BASE + g + 1, "grade_name_%d" % g, name))
    for r in RELICS:
        rows.append((RELIC_NAME_BASE + r[0], "relics_name_%d" % r[0], r[1]))
    for p in PETS:
        rows.append((PET_NAME_BASE + p[0], "petName_%d" % p[0], p[1]))
    return rows


def text_id(name):
    for first, names in TEXT_ID_RUNS:
        if name in names:
            return first + names.index(name)
    raise KeyError(name)


# ---------------------------------------------------------------------------------------------
# The table document.
# ---------------------------------------------------------------------------------------------

def num(x):
    """Floats kept short and exact in decimal; ints stay ints."""
    return round(float(x), 6)


def build_tables():
    doc = {}

    doc["PatchNote"] = []
    for pid, version, title, text in PATCH_NOTES:
        row = {"id": pid, "version": version,
               "image_url": "https://content.example.com/kelvaris-ss/patchnote/%d.png" % version}
        for suffix in LANGUAGE_SUFFIXES:
            row["name_" + suffix] = PATCH_TITLES_KR.get(pid, title) if suffix == "kr" else title
        for suffix in LANGUAGE_SUFFIXES:
            row["desc_" + suffix] = text
        doc["PatchNote"].append(row)

    doc["VideoUrl"] = [
        {"id": vid, "url": "https://video.example.com/watch?v=kelvaris-%s-kr" % slug,
         "url_eng": "https://video.example.com/watch?v=kelvaris-%s-en" % slug,
         "type": vtype, "reward_type": rtype, "reward_key": rkey, "reward_count": rcount}
        for vid, vtype, rtype, rkey, rcount, slug in VIDEOS
    ]

    doc["Skill"] = []
    for (stype, member, sid, colour, unlock, mana, damage, up, first, per,
         _name, _desc) in SKILLS:
        doc["Skill"].append({
            "id": sid,
            "name_key": text_id("skillName_%d" % stype),
            "desc_key": text_id("skill_%d" % stype),
            "skillColor": colour,
            "skillType": member,
            "unlockLevel": unlock,
            "mana": mana,
            "damage": num(damage),
            "upValue": num(up),
            "needCardFirst": first,
            "needCardUpCnt": per,
            "pvpCorrect": 100,
        })

    doc["Item"] = []
    for (iid, _name, damage, atk_spd, damage_per, crit_per, crit_dmg, max_hp, max_mana,
         mana_speed, move_speed) in ITEMS:
        item_type = iid // 4 if iid < 20 else iid - 20
        doc["Item"].append({
            "id": iid,
            "name_key": ITEM_NAME_BASE + iid + 1,
            "desc_key": 0,
            "itemType": EQUIPMENT_TYPES[item_type],
            "damage": int(damage),
            "atkSpd": num(atk_spd),
            "damagePer": num(damage_per),
            "criticalPer": num(crit_per),
            "criticalDmg": num(crit_dmg),
            "maxHp": int(max_hp),
            "maxMana": int(max_mana),
            "manaSpeed": num(mana_speed),
            "moveSpeed": num(move_speed),
        })

    doc["Pet"] = []
    for (pid, _name, grade, rarity, visible, base, up, other, max_lv, s_ui, s_game, s_fx,
         _desc) in PETS:
        doc["Pet"].append({
            "id": pid,
            "name_key": PET_NAME_BASE + pid,
            "desc_key": text_id("petDesc_%d" % pid),
            "grade": grade,
            "rarity": rarity,
            "visible": visible,
            "baseValue": num(base),
            "upValue": num(up),
            "otherValue": num(other),
            "maxLv": max_lv,
            "scaleUi": num(s_ui),
            "scaleIngame": num(s_game),
            "scaleFx": num(s_fx),
        })

    doc["Relics"] = [
        {"id": rid, "name_key": RELIC_NAME_BASE + rid, "desc_key": text_id("relics_desc_%d" % rid),
         "skillId": skill_id, "grade": grade, "value1": value1}
        for rid, _name, skill_id, grade, value1, _desc in RELICS
    ]

    doc["ItemGradeValue"] = []
    for g, (dper, cper, cdmg, mmana, mspd, mvspd, dmg, aspd, hp, hpspd) in enumerate(GRADES):
        doc["ItemGradeValue"].append({
            "id": g, "name_key": GRADE_NAME_BASE + g + 1, "desc_key": 0, "grade": g,
            "damagePer": num(dper), "criticalPer": num(cper), "criticalDmg": num(cdmg),
            "maxMana": num(mmana), "manaSpeed": num(mspd), "moveSpeed": num(mvspd),
            "damage": num(dmg), "atkSpd": num(aspd), "maxHp": num(hp), "hpSpd": num(hpspd),
        })

    doc["Pvp"] = []
    for k, lo in enumerate(PVP_MIN_POINTS):
        last = k == len(PVP_MIN_POINTS) - 1
        rank = 4 if last else k // 3
        doc["Pvp"].append({
            "id": k,
            "name_key": text_id("rank_%d" % rank),
            "desc_key": 0,
            "rank": rank,
            "rankGrade": -1 if last else k % 3 + 1,
            "minPoint": lo,
            "maxPoint": PVP_TOP_MAX_POINT if last else PVP_MIN_POINTS[k + 1] - 1,
            "rewardJewelCnt": PVP_REWARD_JEWELS[k],
            "winPoint": PVP_WIN_POINTS[k],
            "percentMin": num(PVP_PERCENT_EDGES[k]),
            "percentMax": num(PVP_PERCENT_EDGES[k + 1]),
            "probSkinDefault": PVP_SKIN_DEFAULT[k],
            "probSkinHuman": PVP_SKIN_HUMAN[k],
            "statsAvg": PVP_STATS_AVG[k],
            "minItemLevel": PVP_MIN_ITEM_LEVEL[k],
            "hpPer": PVP_HP_PER[k],
        })

    def factor_rows(table):
        return [{"id": s + 1, "stats": STATS[s], "constFactor": num(c), "enhanceFactor": num(e),
                 "ultraEnhanceFactor": num(u)} for s, (c, e, u) in enumerate(table)]

    doc["ItemFactor"] = factor_rows(ITEM_FACTORS)
    doc["SetItemFactor"] = factor_rows(SET_ITEM_FACTORS)
    doc["PrimalItemFactor"] = factor_rows(PRIMAL_ITEM_FACTORS)

    doc["GachaItem"] = [{"id": gid, "grade": grade, "rarity": rarity} for gid, grade, rarity in GACHA]

    doc["Exp"] = []
    for lv in range(1, LEVEL_CAP + 1):
        need = level_exp(lv)
        doc["Exp"].append({"id": lv, "lv": lv, "exp": need, "expDgn": lv * 2,
                           "expDgnClr": need // 3})
    return doc


# ---------------------------------------------------------------------------------------------
# Checks.
# ---------------------------------------------------------------------------------------------

class ContentError(Exception):
    pass


def require(cond, message):
    if not cond:
        raise ContentError(message)


def unique(rows, key, table):
    seen = set()
    for row in rows:
        require(row[key] not in seen, "%s: repeated %s %r" % (table, key, row[key]))
        seen.add(row[key])


def check(doc, text_rows):
    names = [r[1] for r in text_rows]
    ids = [r[0] for r in text_rows]
    require(len(set(names)) == len(names), "text rows: repeated key")
    require(len(set(ids)) == len(ids), "text rows: repeated id")
    by_name = dict((r[1], r[0]) for r in text_rows)
    for name, want in TEXT_ID_ANCHORS.items():
        require(by_name.get(name) == want, "text id of %s is %r, want %d" % (name, by_name.get(name), want))
    typed = sum(len(n) for _, n in TEXT_ID_RUNS)
    require(typed == 481, "typed text ids: %d, want 481" % typed)
    require(len(_local_keys()) == 303, "local_ run: %d keys, want 303" % len(_local_keys()))
    # A placeholder beyond the arguments a caller passes breaks the formatting: only these texts
    # get a second argument, and none gets a third.
    two_args = {"local_298", "local_337"} | set(
        "petDesc_%d" % p[0] for p in PETS if p[7] != 0)
    for r in text_rows:
        require(isinstance(r[2], str) and r[2] != "", "text row %s has no text" % r[1])
        require("{2}" not in r[2], "text row %s has a third placeholder" % r[1])
        require(("{1}" in r[2]) == (r[1] in two_args), "text row %s: second placeholder" % r[1])

    expected_keys = ["PatchNote", "VideoUrl", "Skill", "Item", "Pet", "Relics", "ItemGradeValue",
                     "Pvp", "ItemFactor", "SetItemFactor", "PrimalItemFactor", "GachaItem", "Exp"]
    require(list(doc.keys()) == expected_keys, "table document keys out of order or missing")
    for table in expected_keys:
        require(len(doc[table]) > 0, "%s is empty" % table)
        unique(doc[table], "id", table)

    text_ids = set(ids)
    for table in ["Skill", "Item", "Pet", "Relics", "ItemGradeValue", "Pvp"]:
        for row in doc[table]:
            for k in ("name_key", "desc_key"):
                require(row[k] <= 0 or row[k] in text_ids, "%s %d: %s %d has no text row"
                        % (table, row["id"], k, row[k]))

    # Skills: every type once, ids 1..20, positive card needs.
    skills = doc["Skill"]
    members = [s[1] for s in SKILLS]
    require(sorted(r["skillType"] for r in skills) == sorted(members), "skill types incomplete")
    require(sorted(r["id"] for r in skills) == list(range(1, 21)), "skill ids are not 1..20")
    require([SKILL_BY_ID[i][0] for i in (16, 17, 18, 19)] == [100, 101, 102, 103],
            "ids 16..19 must be the event skills")
    for t in SET_SKILLS:
        require(SKILL_BY_TYPE[t][2] == t, "set skill %d must have row id %d" % (t, t))
    for r in skills:
        require(r["needCardFirst"] > 0 and r["needCardUpCnt"] > 0, "skill %d: card needs" % r["id"])
        require(r["mana"] >= 0 and r["skillColor"] in (1, 2, 3, 4), "skill %d: mana or colour" % r["id"])
    unlocks = [r["unlockLevel"] for r in skills if r["unlockLevel"] != -1]
    require(len(set(unlocks)) == len(unlocks), "two skills unlock at the same level")
    require(all(1 <= lv <= LEVEL_CAP for lv in unlocks), "unlock level beyond the cap")
    for sid in range(1, 21):
        require("skill_%d" % sid in by_name and "skillName_%d" % sid in by_name,
                "skill row %d has no screen texts" % sid)
    for t in SET_SKILLS:
        require("skillName_%d" % t in by_name, "set skill %d has no name" % t)
        for j in range(3):
            require("set_item_desc_%d_%d" % (t, j) in by_name, "set %d has no bonus text %d" % (t, j))

    # Items 0..24 with their slot types; the five set tables' pieces have one type each.
    items = doc["Item"]
    require([r["id"] for r in items] == list(range(25)), "item ids are not 0..24")
    for r in items:
        iid = r["id"]
        want = EQUIPMENT_TYPES[iid // 4] if iid < 20 else EQUIPMENT_TYPES[iid - 20]
        require(r["itemType"] == want, "item %d: type %s, want %s" % (iid, r["itemType"], want))
        stats = [r[k] for k in ("damage", "atkSpd", "damagePer", "criticalPer", "criticalDmg",
                                "maxHp", "maxMana", "manaSpeed", "moveSpeed")]
        require(any(v != 0 for v in stats) and all(v >= 0 for v in stats), "item %d: stats" % iid)
    for s in range(4):
        require([items[4 * t + s]["itemType"] for t in range(5)] == EQUIPMENT_TYPES, "set table %d" % s)

    grades = doc["ItemGradeValue"]
    require([r["id"] for r in grades] == list(range(6)), "grade rows are not 0..5")
    for table in ("ItemFactor", "SetItemFactor", "PrimalItemFactor"):
        require(sorted(r["stats"] for r in doc[table]) == sorted(STATS), "%s: stats incomplete" % table)

    gacha = doc["GachaItem"]
    require(all(r["rarity"] > 0 for r in gacha), "draw weights must be positive")
    require(all(0 <= r["grade"] <= 5 for r in gacha), "draw grade out of range")
    require(any(r["grade"] < 5 for r in gacha), "the draw without set items has no tickets")

    pets = doc["Pet"]
    require([r["id"] for r in pets] == list(range(1, 24)), "pet ids are not 1..23")
    for r in pets:
        require(1 <= r["grade"] <= 4 and r["rarity"] > 0 and r["maxLv"] >= 1, "pet %d" % r["id"])
        top = r["baseValue"] + r["upValue"] * (r["maxLv"] - 1)
        require(r["baseValue"] > 0 and top > 0, "pet %d: value falls to 0" % r["id"])
    require(sum(r["rarity"] for r in pets if r["visible"]) > 0, "random pet draw has no tickets")
    for g in range(1, 5):
        require(any(r["visible"] and r["grade"] == g and r["id"] not in (21, 22) for r in pets),
                "no drawable pet of grade %d" % g)
    golem = pets[22]
    # The damage-taken factor is 1 - value% (and 0.5 less for one hero); keep it well above 0.
    require(golem["baseValue"] + golem["upValue"] * (golem["maxLv"] - 1) < 45, "pet 23 too strong")

    relics = doc["Relics"]
    require([r["id"] for r in relics] == list(range(1, 34)), "relic ids are not 1..33")
    skill_ids = set(r["id"] for r in skills)
    for r in relics:
        require(r["grade"] >= 1, "relic %d: grade" % r["id"])
        if r["skillId"] >= 0 and r["value1"] != -1:
            require(r["skillId"] in skill_ids, "relic %d names skill id %d" % (r["id"], r["skillId"]))

    pvp = doc["Pvp"]
    require([r["id"] for r in pvp] == list(range(13)), "arena tier ids are not 0..12")
    require(pvp[0]["minPoint"] == 0, "arena tiers must start at 0 points")
    for a, b in zip(pvp, pvp[1:]):
        require(a["maxPoint"] + 1 == b["minPoint"], "arena tiers %d and %d are not contiguous"
                % (a["id"], b["id"]))
    for r in pvp:
        require(r["minPoint"] <= r["maxPoint"], "tier %d: empty range" % r["id"])
        require(0 <= r["rank"] <= 4, "tier %d: rank" % r["id"])
        require(r["rankGrade"] == -1 or 1 <= r["rankGrade"] <= 3, "tier %d: rank grade" % r["id"])
        require(r["probSkinDefault"] >= 0 and r["probSkinHuman"] >= 0
                and r["probSkinDefault"] + r["probSkinHuman"] <= 100, "tier %d: skins" % r["id"])
        require(r["maxPoint"] > 0 and r["winPoint"] > 0 and r["hpPer"] > 0, "tier %d" % r["id"])
        require(r["percentMin"] >= r["percentMax"], "tier %d: percentages" % r["id"])
        require("rank_%d" % r["rank"] in by_name, "tier %d: no rank text" % r["id"])
    require(pvp[-1]["rankGrade"] == -1, "the top tier has no divisions")

    exp = doc["Exp"]
    require([r["lv"] for r in exp] == list(range(1, LEVEL_CAP + 1)), "experience rows not 1..cap")
    require(all(0 < r["exp"] < 2 ** 31 for r in exp), "experience need out of range")
    require(all(a["exp"] < b["exp"] for a, b in zip(exp, exp[1:])), "experience need must grow")
    unique(exp, "lv", "Exp")


# ---------------------------------------------------------------------------------------------
# Output.
# ---------------------------------------------------------------------------------------------

# The other languages of the game (member names of its language list): their rows repeat the English
# texts until they are translated.
ENGLISH_TEXT_LANGUAGES = ["TC", "SC", "JP", "DE", "RU", "VI"]


def dump(value):
    return json.dumps(value, ensure_ascii=False, indent=1) + "\n"


def text_document(text_rows, translate):
    return [{"id": i, "name": n, "desc": translate(n, d)} for i, n, d in text_rows]


def outputs():
    doc = build_tables()
    text_rows = build_text_rows()
    check(doc, text_rows)
    en = text_document(text_rows, lambda n, d: d)
    kr = text_document(text_rows, lambda n, d: KOREAN_TEXTS.get(n, d))
    for n, k in KOREAN_TEXTS.items():
        require(k.count("{0}") == english_text(n).count("{0}"), "Korean %s: placeholders differ" % n)
    files = {
        "kelvaris-ss-spec-%d.json" % TABLE_VERSION: dump(doc),
        "kelvaris-ss-EN-%d.json" % TEXT_VERSION: dump(en),
        "kelvaris-ss-KR-%d.json" % TEXT_VERSION: dump(kr),
    }
    for language in ENGLISH_TEXT_LANGUAGES:
        files["kelvaris-ss-%s-%d.json" % (language, TEXT_VERSION)] = dump(en)
    return files


def main(argv):
    compare = "--check" in argv
    args = [a for a in argv if a != "--check"]
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = os.path.normpath(args[0] if args else os.path.join(here, "..", "..", "content"))
    try:
        files = outputs()
    except ContentError as e:
        print("content check failed: %s" % e, file=sys.stderr)
        return 1
    stale = []
    for name, text in sorted(files.items()):
        path = os.path.join(out_dir, name)
        if compare:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(name)
            except OSError:
                stale.append(name)
        else:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
            print("wrote %s (%d bytes)" % (path, len(text.encode("utf-8"))))
    if stale:
        print("out of date: %s" % ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
