/*
 * Builds, drives and prints match-3 boards for the tests. Free helpers make rows of cell codes
 * (QuietBoard, Striped) and option sets (Puzzle, RefillWithoutColoursOneAndTwo, WithGoals) whose
 * configure callback edits g_levelRules. The constructor resets the shared globals, loads the rows
 * through g_levelRules and installs a new field as g_currentField, keeping only a raw pointer in
 * m_board. Step advances every global system by one fixed frame, and StepFor and the RunUntil
 * family loop Step against the simulated clock elapsedMs. CellCode, Row and Grid turn cells back
 * into the same code text the rows were written in.
 */
#include "BoardFixture.h"

#include "match3/selfplay/AutoPlayField.h"
#include "match3/media/BoardResources.h"
#include "CRuntime.h"
#include "Core/FrameGlobals.h"
#include "FX/FXHost.h"
#include "Files/FileSystem.h"
#include "match3/media/GameEffects.h"
#include "match3/levels/LevelRules.h"
#include "Sound/SoundManager.h"
#include "SpineAnimation/SpineAnimation.h"
#include "TestPaths.h"
#include "Text/StringScrambler.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"
#include "records/GameStatistics.h"

#include <filesystem>
#include <fstream>

std::vector<std::string> QuietBoard()
{
    std::vector<std::string> rows;
    for (int r = 0; r < kFieldRows; ++r) {
        std::string row;
        for (int c = 0; c < kFieldColumns; ++c) {
            // The pattern repeats every four columns and shifts by two on odd rows, so no line of
            // three forms. Row 0 gives 1 1 3 4 1 2 ... (cell (0, 1) is forced to 1) and row 1
            // gives 3 4 1 2 ..., so moving (1, 2) up gives 1 1 1 in row 0.
            const int colour = (r == 0 && c == 1) ? 1 : (c + 2 * (r % 2)) % 4 + 1;
            row += (c ? " " : "") + std::to_string(colour);
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> Striped(std::initializer_list<Put> puts)
{
    std::vector<std::vector<std::string>> codes(kFieldRows, std::vector<std::string>(kFieldColumns));
    for (int r = 0; r < kFieldRows; ++r)
        for (int c = 0; c < kFieldColumns; ++c)
            codes[size_t(r)][size_t(c)] = std::to_string((c % 2 ? 5 : 3) + r % 2);
    // These indexes assume a board of at least 9 rows by 12 columns. Moving (7, 11) down into (8,
    // 11) lines up 2 2 2 in row 8.
    codes[8][9] = codes[8][10] = codes[7][11] = "2";
    // The puts are applied after the base pattern, so they can overwrite the colour-2 cells. Each
    // put must lie inside the board, and a later put wins over an earlier one on the same cell.
    for (const Put& p : puts)
        codes[size_t(p.row)][size_t(p.column)] = p.code;
    std::vector<std::string> rows;
    for (const auto& row : codes) {
        std::string text;
        for (size_t c = 0; c < row.size(); ++c)
            text += (c ? " " : "") + row[c];
        rows.push_back(text);
    }
    return rows;
}

BoardOptions Puzzle()
{
    BoardOptions o;
    o.colours = {"1", "2", "3", "4", "5", "6"};
    // The constructor runs this callback after its defaults and before PrepareGoals.
    o.configure = [] { g_levelRules.puzzle = true; };
    return o;
}

BoardOptions RefillWithoutColoursOneAndTwo()
{
    BoardOptions o;
    o.colours = {"1", "2", "3", "4", "5", "6"};
    // Colours 1 and 2 get weight 0 and colours 3 to 6 get 25 each.
    o.configure = [] { g_levelRules.random = {0, 0, 25, 25, 25, 25}; };
    return o;
}

BoardOptions WithGoals(BoardOptions o, std::vector<int> chips, std::vector<int> colours, int moves)
{
    // The earlier callback is kept and run first, so the goal lists set here overwrite any it set.
    auto base = o.configure;
    // The constructor copies moves into fullMoves before calling configure, so a callback can
    // still change the limit.
    o.moves = moves;
    o.configure = [base, chips, colours] {
        if (base)
            base();
        g_levelRules.chipsToCut = chips;
        g_levelRules.colorsToCut = colours;
    };
    return o;
}

void RegisterTestObstacles()
{
    // Clearing first keeps repeated fixtures from piling up duplicate descriptions.
    ClearDescObstacles();
    auto add = [](const char* name, int type, const char* child, int childHP) {
        DescObstacle d;
        d.name = name;
        d.type = type;
        d.child = child;
        d.childHP = childHP;
        AddDescObstacle(d);
    };
    // The order of types 0 to 5 matches the name table in CellCode, which prints these kinds as
    // letters e to j.
    add("rope", 0, "", 0);
    add("wooden_box", 1, "", 0);
    add("metal_box", 2, "", 0);
    add("truck1", 3, "", 0);
    add("truck2", 4, "rope", 1);
    add("boxgen", 5, "wooden_box", 1);
}

std::string MakeTestDataDir(const std::string& tag)
{
    const std::string root = testing_support::MakeTempDir(tag);
    // The data and user subfolders are created under the new root, and the root itself is
    // returned.
    std::filesystem::create_directories(root + "/data");
    std::filesystem::create_directories(root + "/user");
    return root;
}

void WriteScrambled(const std::string& dir, const std::string& name, const std::string& text)
{
    std::string bytes = text;
    // A copy is scrambled in place. It is written in binary mode so the bytes are not altered by
    // newline translation.
    StringScrambler::Scramble(bytes);
    std::ofstream out(dir + "/" + name, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

BoardFixture::BoardFixture(std::vector<std::string> rows, BoardOptions options) : frameMs(options.frameMs)
{
    g_fxHost.Clear();
    g_tileSize = 10.0f;
    g_frameTime = options.frameMs;
    // The seed is set before the board is built, so every random draw after it repeats from run to
    // run.
    crt::srand(options.seed);
    ResetGameConfig();
    g_gameStatistics = GameStatistics();
    g_gameSettings = GameSettings();
    g_gameSettings.levelCondition = options.mode;
    g_goalIconRects.clear();
    RegisterTestObstacles();

    LevelRules& rules = g_levelRules;
    rules.ResetDescription();
    rules.subset = options.colours;
    rules.fullMoves = options.moves;
    rules.shuffleColors = false;
    rules.field = std::move(rows);
    // The callback runs after the rule defaults and the rows are set, so it can override any of
    // them, and before PrepareGoals, so goal edits take effect.
    if (options.configure)
        options.configure();

    rules.PrepareGoals();
    ResetColourOrder();
    // Any field left from an earlier fixture is dropped before the new one is installed.
    DeleteMatch3Field();
    std::unique_ptr<Match3Field> board;
    if (options.autoPlay)
        board = std::make_unique<AutoPlayField>();
    else
        board = std::make_unique<Match3Field>();
    // The pointer is taken before ownership moves into g_currentField. It stays in use until the
    // destructor's DeleteMatch3Field.
    m_board = board.get();
    g_currentField = std::move(board);
    // Tile 10 px with the board centred at (60, 45): cell (r, c) is centred
    // at (10c + 5, 10r + 5) for a full board.
    m_board->SetCenter({60.0f, 45.0f});
    m_board->LoadLevel();
    m_board->SetFast(options.fast);
    if (options.realStart) {
        rules.StartLevel();
    } else {
        rules.ResetProgress();
        // Each cell's view is brought in line with the loaded cell, because this path skips the
        // real start.
        for (int r = 0; r < kFieldRows; ++r)
            for (int c = 0; c < kFieldColumns; ++c)
                Probe().At(r, c).SyncView();
        // Both counts are kept at 1 or more, so a board with no obstacles still records 1.
        rules.initialPieces = std::max(1, m_board->CountChips());
        rules.initialObstacles = std::max(1, m_board->CountObstacles());
        // The obstacle tick is aligned with the current move count.
        Probe().MovesAtLastObstacleTick() = rules.movesMade;
        Probe().SetState(FieldState::Idle);
    }
    // Goal icons are built last, after either start path.
    rules.BuildGoalIcons();
}

BoardFixture::~BoardFixture()
{
    g_fxHost.Clear();
    g_gameSettings = GameSettings();
    DeleteMatch3Field();
}

void BoardFixture::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        // The frame time is set on every frame, so a change made elsewhere between frames does not
        // carry over.
        g_frameTime = frameMs;
        g_levelRules.Update();
        SpineAnimation::UpdateAll(); // the looks, when a test loaded them
        g_fxHost.Update();
        g_soundManager.Update(); // the sound clock, when a test hears the board
        // The clock moves only by frameMs per frame, never by wall time.
        elapsedMs += frameMs;
    }
}

void BoardFixture::StepFor(float ms)
{
    // The half-frame margin rounds to whole frames. With frameMs 10, StepFor(490) from 0 sets end
    // to 485 and stops after 49 frames, at 490. StepFor(25) stops at 20.
    const float end = elapsedMs + ms - frameMs * 0.5f;
    while (elapsedMs < end)
        Step();
}

bool BoardFixture::RunUntil(const std::function<bool()>& done, float maxMs)
{
    const float end = elapsedMs + maxMs;
    // The predicate is checked before the limit, so a predicate that is already true returns true
    // without a step. A maxMs of 0 with a false predicate returns false at once.
    while (!done()) {
        if (elapsedMs >= end)
            return false;
        Step();
    }
    return true;
}

bool BoardFixture::RunUntilIdle(float maxMs)
{
    return RunUntil(
        [this] {
            const Match3Field& b = *m_board;
            const BoardProbe p = Probe();
            // A board that has stopped running counts as settled once it has nothing in flight and
            // no hits pending.
            return (b.State() == FieldState::Idle || !b.IsRunning()) && p.CountHitEffectsInFlight() == 0 &&
                   p.CountGoalChipsInFlight() == 0 && !p.HasPendingHits();
        },
        maxMs);
}

bool BoardFixture::RunUntilOver(float maxMs)
{
    return RunUntil([this] { return !m_board->IsRunning(); }, maxMs);
}

bool BoardFixture::Move(CellPos a, CellPos b)
{
    // A refused move returns false without stepping. An accepted move returns true whatever
    // RunUntilIdle reported.
    if (!m_board->PlayMove(a, b))
        return false;
    RunUntilIdle();
    return true;
}

void BoardFixture::Press(CellPos p)
{
    const FieldCell& cell = m_board->Cells().At(p);
    // The press goes to the cell's stored x and y position.
    m_board->MouseDown(cell.x, cell.y);
}

std::string BoardFixture::CellCode(const FieldCell& cell)
{
    std::string code;
    const int k = cell.kind;
    // NoCell is tested first. EmptySlot and ColourlessBonus both print as "b", so they cannot be
    // told apart in the text.
    if (k == CellKind::NoCell)
        code = "-";
    else if (CellKind::IsWall(k))
        code = "=" + std::to_string(k - CellKind::Wall);
    else if (k == CellKind::BirthSlot)
        code = "*"; // reserved while a bonus is being born
    else if (k == CellKind::EmptySlot || k == CellKind::ColourlessBonus)
        code = "b";
    else if (k == CellKind::Diamond)
        code = "a";
    else if (CellKind::IsDrop(k))
        code = "d" + std::to_string(k - CellKind::FirstDrop);
    else
        code = std::to_string(k + 1);
    // The bonus suffix is appended after the base code: a colour-0 chip with a bonus of index 5
    // prints as "1k5".
    if (cell.bonus != BonusKind::None)
        code += "k" + std::to_string(BonusIndex(cell.bonus));
    if (cell.tileLayers > 0)
        code += std::string(1, "zyxw"[cell.tileLayers]);
    if (cell.obstacle) {
        static const char* const names[6] = {"rope", "wooden_box", "metal_box", "truck1", "truck2", "boxgen"};
        // An obstacle whose name is not in the table adds nothing. A rope with 2 hit points on a
        // colour-0 chip prints as "1e2".
        for (int i = 0; i < 6; ++i)
            if (cell.obstacle->desc->name == names[i])
                code += std::string(1, char('e' + i)) + std::to_string(cell.obstacle->hitPoints);
    }
    return code;
}

std::vector<std::string> BoardFixture::Grid() const
{
    std::vector<std::string> rows;
    for (int r = 0; r < kFieldRows; ++r)
        rows.push_back(Row(r));
    return rows;
}

std::string BoardFixture::Row(int row) const
{
    std::string text;
    for (int c = 0; c < kFieldColumns; ++c) {
        if (c)
            text += ' ';
        // Codes are joined by single blanks, the same form Striped and QuietBoard produce, so a
        // printed row can be compared with the rows the board was built from.
        text += CellCode(m_board->Cells().At(row, c));
    }
    return text;
}
