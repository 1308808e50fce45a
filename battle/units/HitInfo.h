#pragma once
// One blow in battle, built on the attacker's side and applied to one target; shared by reference (a
// target may change its damage in place).

// pending: the hit record (damage, critical, text colour and size, boss flag, crowd control)
class HitInfo {};
