// The server's check of a replay code: decoded strictly, bounded (its length, its swipes and the
// time its replay may take), played on the rules with the level files the server was started
// with, and turned into the result the server stores: the score it computed, never one claimed.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <string>

#include "game/rules/LevelRules.h"
#include "server/ScoreServer.h"

namespace quartet::server {

struct VerifyLimits {
    std::size_t mostCodeCharacters = 8192;  // 30,000-odd swipes
    std::size_t mostSwipes = 30000;
    std::chrono::milliseconds mostTime{2000};
};

class CodeVerifier {
public:
    // `levels`: every level file's rules by its number, as the game reads the same files.
    CodeVerifier(std::map<int, rules::LevelRules> levels, VerifyLimits limits = {});

    engine::Result<VerifiedGame> operator()(const std::string& code) const;

private:
    std::map<int, rules::LevelRules> levels_;
    VerifyLimits limits_;
};

}  // namespace quartet::server
