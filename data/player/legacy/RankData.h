#pragma once
// The earlier edition's empty ranking record.
struct RankData {};
