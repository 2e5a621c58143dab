#pragma once
// A fresh, empty data and user folder per test, with the progress registries
// (buildings, players, level packs, scores, achievements) emptied before and
// after.
#include <gtest/gtest.h>

#include <string>

class ProfileFiles : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A narrow data file, stored scrambled (found through the file system).
    static void PutScrambled(const std::string& name, const std::string& text);
    // A wide save, stored as the game stores "players.txt".
    static void PutWide(const std::string& name, const std::u16string& text);
    // The stored bytes of a file in the user folder; empty when missing.
    static std::string UserFileBytes(const std::string& name);

    // Two buildings, mill (3 levels) and well (3 levels), with drawables
    // named by building and level.
    static void LoadMillAndWell();
};
