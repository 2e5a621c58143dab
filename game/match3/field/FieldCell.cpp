/*
 * Turns a level's text cell code into a FieldCell and keeps the cell's ChipView in step with the
 * cell's data. Each setter writes the field first, then the same value into the view, and then
 * refreshes the view. SwapContentOnly is the one exchange that leaves the views alone, so a run of
 * swaps has to end with RefreshChipView. Obstacles are held through a unique_ptr, and the
 * CellOwner is told whenever a cell receives one. Every frame, UpdateMotion moves falls, slides
 * and delayed animations forward, and UpdateRect places the drawn square on the path that is
 * running.
 */
#include "FieldCell.h"

#include "media/BoardMedia.h"
#include "media/BoardResources.h"
#include "Core/Diagnostics.h"
#include "Core/FrameGlobals.h"
#include "levels/LevelRules.h"
#include "Platform/CRuntime.h"
#include "records/GameConfig.h"
#include "records/Counters.h"
#include "records/GameStatistics.h"

#include <algorithm>
#include <cctype>

namespace {

// A cell timer's seconds become milliseconds in an int: a day is plenty.
constexpr int kMaxTimerSeconds = 86400;

// The obstacle letters 'e' to 'j' index this table by their distance from 'e', so the order must
// match; 'g' reads "metal_box".
const char* const kObstacleLetterNames[6] = {"rope", "wooden_box", "metal_box", "truck1", "truck2", "boxgen"};

// Leading decimal digits from position pos (0 without digits); large values
// saturate instead of overflowing.
int ReadNumberAt(const std::string& code, size_t pos)
{
    // The value is capped after every digit, so "99999999999" yields 1000000000 and never
    // overflows the int.
    long long value = 0;
    while (pos < code.size() && std::isdigit(static_cast<unsigned char>(code[pos]))) {
        value = value * 10 + (code[pos] - '0');
        if (value > 1000000000LL)
            value = 1000000000LL;
        ++pos;
    }
    return int(value);
}

bool Has(const std::string& code, char letter)
{
    return code.find(letter) != std::string::npos;
}

// Position of the first of the given letters in the code, npos when none.
size_t FirstOf(const std::string& code, const char* letters)
{
    return code.find_first_of(letters);
}

} // namespace

// Only the first occurrence of the letter counts: "k" gives 0, "k12" gives 12, and a code without
// 'k' gives -1.
int CellCodeNumber(const std::string& code, char letter)
{
    const size_t at = code.find(letter);
    if (at == std::string::npos)
        return -1;
    return ReadNumberAt(code, at + 1);
}

void FieldCell::SetKind(int k)
{
    kind = k;
    view.kind = k;
    view.Refresh();
}

void FieldCell::SetBonus(BonusKind b)
{
    // The early return needs both the cell and the view to agree already. A view that has drifted
    // out of step is still refreshed.
    if (bonus == b && view.bonus == b)
        return;
    bonus = b;
    view.bonus = b;
    view.Refresh();
}

void FieldCell::SetChip(BonusKind b, int k)
{
    kind = k;
    bonus = b;
    view.kind = k;
    view.bonus = b;
    view.Refresh();
}

void FieldCell::SwapContent(FieldCell& other)
{
    SwapContentOnly(other);
    RefreshChipView();
    other.RefreshChipView();
}

void FieldCell::SwapContentOnly(FieldCell& other)
{
    std::swap(kind, other.kind);
    std::swap(bonus, other.bonus);
    // Scale moves along with the chip, so a chip that is mid-shrink keeps its size in its new
    // cell.
    std::swap(scale, other.scale);
}

void FieldCell::RefreshChipView()
{
    view.kind = kind;
    view.bonus = bonus;
    view.scale = scale;
    view.Refresh();
}

void FieldCell::SetTileLayers(int layers)
{
    tileLayers = layers;
    view.tileLayers = layers;
    view.RefreshTiles();
}

void FieldCell::Parse(const std::string& code)
{
    // Reset.
    const bool showedBonus = view.bonus != BonusKind::None;
    // Parse always starts from an empty cell. A code with no letter and no digit that it knows
    // therefore stays NoCell.
    kind = CellKind::NoCell;
    bonus = BonusKind::None;
    view.kind = kind;
    view.bonus = BonusKind::None;
    // The view is refreshed here only when it was showing a bonus, so that the old bonus does not
    // stay on screen.
    if (showedBonus)
        view.Refresh();
    obstacle.reset();
    state = CellState::Idle;
    timer = kNoTimer;
    fixed = false;
    view.Release();

    // No cell and walls.
    if (Has(code, '-'))
        return;
    // Walls return before tiles, obstacles and bonuses are read, so none of those apply to a wall
    // code.
    if (Has(code, '+')) {
        kind = CellKind::Wall;
        view.kind = kind;
        return;
    }
    const size_t eq = code.find('=');
    if (eq != std::string::npos) {
        // "=2" gives Wall + 2, and a bare "=" reads 0, which is the plain wall. No negative value
        // is possible, because only digits are read.
        int n = ReadNumberAt(code, eq + 1);
        if (n > CellKind::LastWall - CellKind::Wall) {
            // Beyond "=3" the sum would run into the birth slot or past the
            // void kinds and leave a cell no rule knows.
            Report(Severity::Warning, "Level", "Level: wall code \"%s\" out of range, read as \"=0\"\n", code.c_str());
            n = 0;
        }
        kind = CellKind::Wall + n;
        view.kind = kind;
        return;
    }

    // Content.
    int colourNumber = -1;
    const size_t firstDigit = FirstOf(code, "0123456789");
    // The letters b, d and a win over any digit. The digit search runs over the whole code, not
    // just its start.
    if (Has(code, 'b')) {
        kind = CellKind::EmptySlot;
    } else if (Has(code, 'd')) {
        // The drop kind is offset from FirstDrop by the value SpawnNextDrop returns.
        kind = CellKind::FirstDrop + g_levelRules.SpawnNextDrop();
    } else if (Has(code, 'a')) {
        kind = CellKind::Diamond;
    } else if (firstDigit != std::string::npos) {
        colourNumber = ReadNumberAt(code, firstDigit);
        // Colour numbers start at 1: "3" gives kind 2 and marks the cell fixed. "0", or a number
        // that is out of range, draws a random colour and leaves the cell not fixed.
        if (colourNumber - 1 >= CellKind::ColourlessBonus) {
            // Such a number would read as a special kind (a drop, a diamond,
            // an empty slot, a wall...) that no colour rule expects.
            Report(Severity::Warning, "Level",
                   "Level: colour %d in cell code \"%s\" is no chip colour; read as a random one\n", colourNumber,
                   code.c_str());
            colourNumber = 0;
        }
        if (colourNumber > 0) {
            kind = colourNumber - 1;
            fixed = true;
        } else {
            kind = g_levelRules.DrawChipColour();
        }
    }
    view.kind = kind;

    // Tile layers.
    const size_t tile = FirstOf(code, "zyxw");
    // Only the first tile letter in the code counts: z, y, x and w give 0, 1, 2 and 3 layers.
    if (tile != std::string::npos) {
        const int layers = code[tile] == 'z' ? 0 : code[tile] == 'y' ? 1
                                               : code[tile] == 'x'   ? 2
                                                                     : 3;
        SetTileLayers(layers);
    }

    // Obstacle.
    const size_t obstacleAt = FirstOf(code, "efghij");
    // Hit points are the digits right after the letter, with a floor of 1: "g3" is a metal box
    // with 3 hit points, and "g" alone has 1. An unknown name leaves no obstacle, which is why the
    // null check follows.
    if (obstacleAt != std::string::npos) {
        SetObstacle(kObstacleLetterNames[code[obstacleAt] - 'e'], 1, false);
        if (obstacle) {
            const int hp = ReadNumberAt(code, obstacleAt + 1);
            obstacle->hitPoints = hp >= 1 ? hp : 1;
        }
    }

    // Timing of trucks and generators.
    if (obstacle && ObstacleType::OccupiesCell(obstacle->desc->type)) {
        const int m = CellCodeNumber(code, 'm');
        const int t = CellCodeNumber(code, 't');
        const int s = CellCodeNumber(code, 's');
        const bool timed = t >= 0;
        if (timed && t > kMaxTimerSeconds)
            Report(Severity::Warning, "Level",
                   "Level: timer of %d s in cell code \"%s\" cut to %d s\n", t, code.c_str(), kMaxTimerSeconds);
        const int value = timed ? std::min(t, kMaxTimerSeconds) * 1000 : m;
        const int floor = timed ? 1000 : 1;
        const int period = std::max(floor, value);
        const float countdown = s >= 0 ? float(s) : float(period);
        // Moving obstacles and generators keep their timing in separate fields of the same
        // obstacle.
        if (ObstacleType::IsMoving(obstacle->desc->type)) {
            obstacle->moveTimed = timed;
            obstacle->movePeriod = period;
            obstacle->moveCountdown = countdown;
        } else {
            obstacle->genTimed = timed;
            obstacle->genPeriod = period;
            obstacle->genCountdown = countdown;
        }
    }

    // Bonus.
    if (Has(code, 'k')) {
        int b = CellCodeNumber(code, 'k');
        if (b < 0 || b >= kBonusKindCount) {
            Report(Severity::Warning, "Level", "Level: bonus kind in \"%s\" out of range, read as 0\n", code.c_str());
            b = 0;
        }
        SetChip(BonusKind(b), colourNumber >= 1 ? colourNumber - 1 : CellKind::ColourlessBonus);
        fixed = true;
    }
}

// Any existing obstacle is dropped first, even when the new name turns out to be unknown.
void FieldCell::SetObstacle(const std::string& name, int hitPoints, bool show)
{
    obstacle.reset();
    const DescObstacle* desc = FindDescObstacle(name);
    if (!desc)
        return;
    auto o = std::make_unique<Obstacle>(desc);
    o->hitPoints = hitPoints;
    o->ownCell = this;
    AttachObstacle(std::move(o), show);
}

// Passing null just clears the cell. The owner is told before an occupying obstacle empties the
// chip, so it sees the cell's kind as it was.
void FieldCell::AttachObstacle(std::unique_ptr<Obstacle> o, bool show)
{
    obstacle = std::move(o);
    if (!obstacle)
        return;
    if (owner)
        owner->OnObstacleArrived(*this);
    if (ObstacleType::OccupiesCell(obstacle->desc->type)) {
        SetKind(CellKind::EmptySlot);
        SetBonus(BonusKind::None);
    }
    if (show)
        view.SetObstacle(obstacle->desc->name, obstacle->hitPoints);
}

// A chip in the target cell is shown breaking, unless the target is already an empty slot. Any
// obstacle the target held is replaced. The source cell keeps its kind, and only its obstacle view
// is cleared.
void FieldCell::TransferObstacle(FieldCell& target)
{
    if (!obstacle)
        return;
    if (target.kind != CellKind::EmptySlot)
        board_media::SpawnChipBreakFX(target.Centre(), target.kind);
    target.obstacle = std::move(obstacle);
    if (target.owner)
        target.owner->OnObstacleArrived(target);
    if (ObstacleType::OccupiesCell(target.obstacle->desc->type)) {
        target.SetKind(CellKind::EmptySlot);
        target.SetBonus(BonusKind::None);
    }
    target.view.SetObstacle(target.obstacle->desc->name, target.obstacle->hitPoints);
    view.SetObstacle(std::string(), 0);
}

// Each call takes one hit point. The effect receives the hit points from before the blow, and the
// statistics count only types 0 to 5. The view never shows a negative value, and it is cleared
// once the obstacle is gone.
void FieldCell::HitObstacle()
{
    if (!obstacle)
        return;
    const DescObstacle& desc = *obstacle->desc;
    const int before = obstacle->hitPoints;
    obstacle->hitPoints -= 1;
    const bool destroyed = obstacle->hitPoints <= 0;
    board_media::PlaySample(destroyed ? desc.dieSound : desc.hitSound);
    if (destroyed && desc.type >= 0 && desc.type < 6)
        AddSaturating(g_gameStatistics.obstacles[size_t(desc.type)], 1);
    // Shown only over an obstacle skeleton; the variant is drawn either way.
    board_media::SpawnObstacleFX({obstacle->PositionX(), obstacle->PositionY()}, desc.name, before, desc.breakNum,
                                 view.HasObstacleSkeleton());
    view.SetObstacle(desc.name, std::max(0, obstacle->hitPoints));
    if (destroyed) {
        obstacle.reset();
        view.SetObstacle(std::string(), 0);
    }
}

// The countdown restarts at the full period here, so the next move is timed from the start of this
// one.
void FieldCell::StartObstacleMove(FieldCell& target, int rowStep, int columnStep)
{
    if (!obstacle)
        return;
    obstacle->targetCell = &target;
    obstacle->moveState = ObstacleMoveState::Moving;
    obstacle->moveTimer = float(obstacle->desc->moveTime);
    obstacle->moveCountdown = float(obstacle->movePeriod);
    board_media::PlaySample(obstacle->desc->moveSound);
    board_media::SpawnObstacleFXVariant({obstacle->PositionX(), obstacle->PositionY()}, obstacle->desc->name,
                                        obstacle->hitPoints, rowStep, columnStep);
}

std::string FieldCell::GetObstacleName() const
{
    return obstacle ? obstacle->desc->name : std::string();
}

std::string FieldCell::GetObstacleChildName() const
{
    return obstacle ? obstacle->desc->child : std::string();
}

// The fall ends once the ease at progress 1−r reaches 1. The slide's progress is 1 −
// slideTimer/slideDuration: with a duration of 200 and 50 left, that is 0.75, and the slide ends
// at paramEnd. The delayed animation fires once, as its timer drops below zero, which also ends
// HasMotion for it.
void FieldCell::UpdateMotion(float dt, float r)
{
    if (HasFallPath()) {
        const float e = fallPath.Ease(1.0f - r);
        if (e >= 1.0f) {
            fallPath.points.clear();
            view.scale = scale;
            view.Play(2, false, 0.0f);
            PlayChipAddSound();
        }
    }
    if (HasSlide()) {
        slideTimer = std::max(0.0f, slideTimer - dt);
        if (1.0f - slideTimer / slideDuration >= slide.paramEnd)
            FinishSlide();
    }
    if (delayedAnimationTimer >= 0.0f) {
        delayedAnimationTimer -= dt;
        if (delayedAnimationTimer < 0.0f) {
            view.scale = scale;
            view.Play(delayedAnimation, false, 0.0f);
        }
    }
}

// Clearing the control points is what ends HasSlide. The landing sound is one-shot and has to be
// set again for the next slide.
void FieldCell::FinishSlide()
{
    if (!HasSlide())
        return;
    slide.controlPoints.clear();
    slide.builtPoints.clear();
    view.scale = scale;
    view.Play(2, false, 0.0f);
    if (slideLandingSound)
        PlayChipAddSound();
    slideLandingSound = false;
}

// The fall path wins over the slide. The square is centred on the point of the active path, with a
// half size of scale·tile/2, which is 40 for a tile of 80 at scale 1.
void FieldCell::UpdateRect(float r)
{
    PointF c {x, y};
    if (HasFallPath())
        c = fallPath.GetPoint(1.0f - r);
    else if (HasSlide())
        c = slide.Evaluate(1.0f - slideTimer / slideDuration);
    const float h = scale * g_tileSize * 0.5f;
    rect[0] = c.x - h;
    rect[1] = c.y - h;
    rect[2] = c.x + h;
    rect[3] = c.y + h;
}

void FieldCell::SyncView()
{
    view.scale = scale;
    view.kind = kind;
    view.bonus = bonus;
    view.Refresh();
    // Tiles are rebuilt only when the layer count differs, while the chip view is refreshed on
    // every call.
    if (view.tileLayers != tileLayers) {
        view.tileLayers = tileLayers;
        view.RefreshTiles();
    }
    if (obstacle)
        view.SetObstacle(obstacle->desc->name, obstacle->hitPoints);
    else
        view.SetObstacle(std::string(), 0);
}

// An obstacle without idle animations plays nothing. Chip weights are cumulative and their last
// entry is the total. For {5,8,10}, a pick from 0–4 plays 6, 5–7 plays 7 and 8–9 plays 8. An empty
// table, or a total that is not positive, plays 6.
void FieldCell::PlayIdle()
{
    if (obstacle) {
        if (obstacle->desc->idleNum > 0)
            view.PlayObstacle(6 + crt::rand() % obstacle->desc->idleNum, false, 0.0f);
        return;
    }
    const std::vector<int>& w = g_gameConfig.chipIdleAnimationWeights;
    int animation = 6;
    if (!w.empty() && w.back() > 0) {
        const int pick = crt::rand() % w.back();
        for (size_t i = 0; i < w.size(); ++i) {
            if (pick < w[i]) {
                animation = 6 + int(i);
                break;
            }
        }
    }
    view.scale = scale;
    view.Play(animation, false, 0.0f);
}

// The diamond's flight starts from the cell's resting square at x and y, not from the moving rect.
void FieldCell::PlayBreak()
{
    view.scale = scale;
    view.Play(3, false, 0.0f);
    if (bonus == BonusKind::None)
        board_media::SpawnChipBreakFX(Centre(), kind);
    else
        board_media::SpawnBonusFX(kind, bonus, Centre());
    if (kind == CellKind::Diamond) {
        const float h = g_tileSize * 0.5f;
        const float square[4] = {x - h, y - h, x + h, y + h};
        board_media::SpawnDiamondFly(square);
    }
}
