// Destruction: marking, bonus chains, obstacle hits, the per-frame cell
// timers, goal chips, boomerangs and the landing of effects.
#include "Match3Field.h"

#include "media/BoardMedia.h"
#include "media/BoardResources.h"
#include "moves/BonusShapes.h"
#include "moves/BoomerangTargets.h"
#include "Core/FrameGlobals.h"
#include "media/GameEffects.h"
#include "moves/GridRules.h"
#include "levels/LevelRules.h"
#include "Platform/CRuntime.h"
#include "ShuffleList.h"
#include "records/Counters.h"
#include "records/GameStatistics.h"

#include <algorithm>

// Hit groups give every cell a zero timer and put it under watch, even a void cell, but only
// change the state of a cell that is not void and not already set for destruction. Matched groups
// skip void cells altogether. A zero timer drops below zero in the next UpdateCellTimers, so the
// cell is destroyed then.
void Match3Field::MarkGroup(const MatchGroup& g)
{
    for (const CellPos& p : g.cells) {
        FieldCell* cell = GetCell(p);
        if (!cell)
            continue;
        if (g.type == MatchGroupType::Hit) {
            if (!cell->IsVoid() && !cell->IsToDestroy())
                cell->state = CellState::Hit;
            cell->timer = 0.0f;
            WatchTimer(p);
        } else if (!cell->IsVoid()) {
            cell->state = CellState::Matched;
            cell->timer = 0.0f;
            WatchTimer(p);
        }
    }
}

void Match3Field::MarkMatchGroups()
{
    for (const MatchGroup& g : m_groups)
        MarkGroup(g);
}

void Match3Field::FireBonusChain()
{
    RunBonusChain(
        m_cells, [](const FieldCell& cell) { return cell.IsToDestroy(); },
        [this](const CellPos& p) { FireBonus(p); });
}

// Both boomerang kinds sound at once, with the single-boomerang sound. Every other bonus records
// an effect whose sound waits for EndBonusEffect, when the cell is destroyed.
void Match3Field::FireBonus(const CellPos& p)
{
    const BonusKind k = At(p.row, p.column).bonus;
    if (k == BonusKind::Boomerang || k == BonusKind::TwoBoomerangs) {
        LaunchBoomerangs(p, k == BonusKind::Boomerang ? 1 : 2);
        PlayEffectSound(EffectSound::FirstBonusApply + BonusIndex(BonusKind::Boomerang));
        return;
    }
    ApplyBonusShape(p, k);
    m_bonusEffects.push_back({p.row, p.column, k});
}

// Cells of the shape are hit ring by ring, 100 ms apart, from the moment the
// firing chip itself goes.
void Match3Field::ApplyBonusShape(const CellPos& p, BonusKind bonusKind)
{
    // The base is the firing cell's own pending positive timer. With a firing timer of 200, phase
    // 2 lands at 400 ms. Because a timer is only ever lowered, the earliest hit on a cell wins,
    // and offsets that fall off the board are skipped.
    const BonusShape& shape = GetBonusShape(bonusKind);
    const FieldCell& firing = At(p.row, p.column);
    const float base = HasTimer(firing.timer) && firing.timer > 0.0f ? firing.timer : 0.0f;
    for (size_t i = 0; i < shape.offsets.size(); ++i) {
        FieldCell* target = GetCell(p.row + shape.offsets[i].row, p.column + shape.offsets[i].column);
        if (!target)
            continue;
        if (!target->IsVoid() && !target->IsToDestroy() && target->state != CellState::Simulated)
            target->state = CellState::Hit;
        const float t = float(shape.phases[i]) * 100.0f + base;
        if (!HasTimer(target->timer) || target->timer > t) {
            target->timer = t;
            WatchTimer({p.row + shape.offsets[i].row, p.column + shape.offsets[i].column});
        }
    }
}

// The marks are rebuilt from scratch on every call. A cell that is set for destruction and holds
// an obstacle or a diamond is marked directly. Otherwise a diamond, or an obstacle of a type other
// than the two OverChip types, is marked when an orthogonal neighbour is Matched or Firing and
// holds a plain chip with no obstacle. Only when real is set does the cell take the earliest timer
// among neighbours without a bonus, so the hit lands together with that chip. With real false,
// only the marks change.
void Match3Field::MarkObstacleHits(bool real)
{
    m_obstacleHitMarks.fill(0);
    // Cells a moving obstacle is driving into do not pass a match on.
    std::array<bool, kFieldCells> moveTargets {};
    for (const FieldCell& cell : m_cells)
        if (cell.obstacle && cell.obstacle->targetCell)
            moveTargets[m_cells.IndexOfCell(*cell.obstacle->targetCell)] = true;
    for (int r = 0; r < kFieldRows; ++r) {
        for (int c = 0; c < kFieldColumns; ++c) {
            FieldCell& cell = At(r, c);
            const bool diamond = cell.kind == CellKind::Diamond;
            if (cell.IsToDestroy() && (cell.obstacle || diamond)) {
                m_obstacleHitMarks[size_t(r * kFieldColumns + c)] = 1;
                WatchTimer({r, c});
                continue;
            }
            const bool neighbourHit = cell.obstacle && cell.obstacle->desc->type != ObstacleType::OverChip &&
                                      cell.obstacle->desc->type != ObstacleType::OverChipSolid;
            if (!neighbourHit && !diamond)
                continue;
            bool any = false;
            float smallest = kNoTimer;
            const int steps[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
            for (const auto& s : steps) {
                const FieldCell* n = GetCell(r + s[0], c + s[1]);
                if (!n || n->IsVoid() || n->kind == CellKind::EmptySlot || n->obstacle ||
                    moveTargets[m_cells.IndexOfCell(*n)])
                    continue;
                if (n->state != CellState::Matched && n->state != CellState::Firing)
                    continue;
                any = true;
                if (n->bonus == BonusKind::None && HasTimer(n->timer) && (!HasTimer(smallest) || n->timer < smallest))
                    smallest = n->timer;
            }
            if (!any)
                continue;
            m_obstacleHitMarks[size_t(r * kFieldColumns + c)] = 1;
            WatchTimer({r, c});
            if (real && HasTimer(smallest) && (!HasTimer(cell.timer) || smallest < cell.timer))
                cell.timer = smallest;
        }
    }
}

int Match3Field::CountMarkedHits() const
{
    int n = 0;
    for (uint8_t m : m_obstacleHitMarks)
        n += m ? 1 : 0;
    return n;
}

// Drops set for destruction go back to Idle with no timer, so a match never removes them.
void Match3Field::ClearDropStates()
{
    for (FieldCell& cell : m_cells) {
        if (cell.IsDrop() && cell.IsToDestroy()) {
            cell.state = CellState::Idle;
            cell.timer = kNoTimer;
        }
    }
}

// A Hit group counts as a chain of 1, and matched groups count by size up to 7, so a group of 9 is
// recorded under chains[7].
void Match3Field::RecordDestroyStatistics()
{
    for (const MatchGroup& g : m_groups) {
        const size_t n = g.type == MatchGroupType::Hit ? 1 : g.cells.size();
        AddSaturating(g_gameStatistics.chains[std::min<size_t>(n, 7)], 1);
    }
    int counts[kBonusKindCount] = {};
    for (const FieldCell& cell : m_cells)
        if (cell.IsToDestroy() && BonusIndex(cell.bonus) >= 0 && BonusIndex(cell.bonus) < kBonusKindCount)
            counts[BonusIndex(cell.bonus)] += 1;
    AddBonusStatistics(counts);
}

// The icons are a local copy, so advancing them while planning leaves the level's own goal icons
// untouched. Indices from n upward are bonus goals: with n = 5, index 6 maps to FirstBonusGoal +
// 1. When there are no chips to cut, the earlier plan is kept and not cleared.
void Match3Field::PlanGoalChips()
{
    if (g_levelRules.chipsToCut.empty())
        return;
    m_pendingGoalChips.clear();
    std::vector<GoalIcon> icons = g_levelRules.goalIcons;
    const int n = g_levelRules.ColourCount();
    for (int r = 0; r < kFieldRows; ++r) {
        for (int c = 0; c < kFieldColumns; ++c) {
            if (!At(r, c).IsToDestroy())
                continue;
            const std::vector<int> counts = CountKinds(m_cells, {{r, c}}, n);
            for (size_t i = 0; i < counts.size(); ++i) {
                for (int k = 0; k < counts[i]; ++k) {
                    const int goalKind = int(i) < n ? int(i) : int(i) - n + GoalKind::FirstBonusGoal;
                    int iconIndex = -1;
                    if (LevelRules::AdvanceGoalIcon(icons, goalKind, iconIndex))
                        m_pendingGoalChips.push_back({r, c, int(i), iconIndex});
                }
            }
        }
    }
}

void Match3Field::UpdateCellTimers(float dt)
{
    m_matchSoundPlayed = false;
    // Row by row over the cells that may have a timer or a hit mark (a cell
    // whose timer is set during the pass is watched at once, so the pass
    // still reaches it when it lies further on).
    for (size_t mark = m_timerCells.NextFrom(0); mark < FieldGrid::size(); mark = m_timerCells.NextFrom(mark + 1)) {
        const int r = int(mark) / kFieldColumns;
        const int c = int(mark) % kFieldColumns;
        FieldCell& cell = At(r, c);
        if (HasTimer(cell.timer) && cell.timer >= 0.0f)
            cell.timer -= dt;
        // Destroying the cell resets its timer to none, so each timer fires only once.
        if (HasTimer(cell.timer) && cell.timer <= 0.0f) {
            DestroyCell({r, c});
        } else if (cell.IsDrop() && cell.obstacle && m_obstacleHitMarks[mark] && !HasTimer(cell.timer)) {
            // A drop is never destroyed, but the obstacle on it is hit.
            DestroyCell({r, c});
            m_obstacleHitMarks[mark] = 0;
        }
        // Nothing left to run down: watched again when a timer or a mark is set.
        if (!HasTimer(cell.timer) && !m_obstacleHitMarks[mark])
            m_timerCells.Reset(mark);
    }
}

// When an obstacle is present, the obstacle takes the hit, and the cell goes back to Idle with its
// timer cleared. A marked cell without an obstacle is set to Hit, unless it is void or already set
// for destruction.
void Match3Field::HitMarkedCell(const CellPos& p)
{
    FieldCell& cell = At(p.row, p.column);
    if (!m_obstacleHitMarks[size_t(p.row * kFieldColumns + p.column)])
        return;
    if (cell.obstacle) {
        cell.state = CellState::Idle;
        cell.timer = kNoTimer;
        cell.HitObstacle();
    } else if (!cell.IsVoid() && !cell.IsToDestroy()) {
        cell.state = CellState::Hit;
    }
}

void Match3Field::EndBonusEffect(const CellPos& p)
{
    // Walking backwards keeps erase from skipping entries. Every effect recorded for the cell is
    // removed, and a sound plays only for bonus indices 1 to 9.
    for (size_t i = m_bonusEffects.size(); i-- > 0;) {
        if (m_bonusEffects[i].row == p.row && m_bonusEffects[i].column == p.column) {
            const int k = BonusIndex(m_bonusEffects[i].kind);
            m_bonusEffects.erase(m_bonusEffects.begin() + long(i));
            if (k >= 1 && k <= 9)
                PlayEffectSound(EffectSound::FirstBonusApply + k);
        }
    }
}

void Match3Field::PlayMatchSound(const CellPos& p)
{
    for (MatchGroup& g : m_groups) {
        if (g.sounded || !g.Contains(p))
            continue;
        // The match sound rises by one step per match, up to seven steps: a counter of 0 plays
        // FirstChipMatch, and 6 or more plays FirstChipMatch + 6. Each group sounds only once, and
        // at most one match sound plays per timer pass.
        const int m = std::min(m_matchSoundCounter, 6) + 1;
        PlayEffectSound(EffectSound::FirstChipMatch + m - 1);
        m_matchSoundCounter += 1;
        g.sounded = true;
        m_matchSoundPlayed = true;
        return;
    }
}

void Match3Field::LaunchGoalChips(const CellPos& p)
{
    const FieldCell& cell = At(p.row, p.column);
    const float h = g_tileSize * 0.5f;
    const float rect[4] = {cell.x - h, cell.y - h, cell.x + h, cell.y + h};
    // The cell's current kind is read here, which is why DestroyCell launches the goal chips
    // before a bonus birth changes that kind.
    for (size_t i = m_pendingGoalChips.size(); i-- > 0;) {
        const PendingGoalChip chip = m_pendingGoalChips[i];
        if (chip.row != p.row || chip.column != p.column)
            continue;
        m_pendingGoalChips.erase(m_pendingGoalChips.begin() + long(i));
        SpawnChipFlyToGoal(m_id, cell.kind, cell.bonus, rect, chip.kindIndex, chip.iconIndex);
    }
}

bool Match3Field::AwaitsBornBonus(const CellPos& p) const
{
    for (const BonusBirth& birth : m_births)
        if (birth.cell == p && birth.status != BirthStatus::Landed)
            return true;
    return false;
}

void Match3Field::DestroyCell(const CellPos& p)
{
    FieldCell& cell = At(p.row, p.column);
    // The tile layer breaks.
    if (cell.IsToDestroy() && !cell.obstacle && cell.tileLayers > 0) {
        const int old = cell.tileLayers;
        cell.SetTileLayers(old - 1);
        board_media::SpawnTileBreakFX(cell.Centre(), old);
    }
    // Obstacles and diamonds hit by a match.
    HitMarkedCell(p);
    // The bonus that fired here sounds now.
    EndBonusEffect(p);
    // The chip goes.
    if (cell.IsToDestroy()) {
        if (cell.kind != CellKind::EmptySlot)
            cell.PlayBreak();
        if (!m_matchSoundPlayed)
            PlayMatchSound(p);
        LaunchGoalChips(p);
        if (cell.kind >= 0 && cell.kind < kInGameActionCount)
            m_actions.charges[size_t(cell.kind)] += 1;
        CollectFieldObject(p);
    }
    cell.timer = kNoTimer;
    // A planned bonus is born here: only once, however often the cell is hit.
    for (BonusBirth& birth : m_births) {
        if (birth.cell != p || birth.status != BirthStatus::Planned)
            continue;
        cell.state = CellState::Idle;
        SpawnBonusBirthFX(m_id, cell.Centre(), p, birth.kind);
        cell.SetKind(CellKind::BirthSlot);
        cell.SetBonus(BonusKind::None);
        cell.timer = kNoTimer;
        birth.status = BirthStatus::InFlight;
        break;
    }
}

void Match3Field::LaunchBoomerangs(const CellPos& cell, int count)
{
    std::vector<CellPos> candidates = FindBoomerangTargets(cell);
    // With no target found, the boomerang comes back to its own cell. The control points are two
    // corners of the board that share a y: with ex=1 and ey=-1, p1 is the top-right corner and p2
    // the top-left.
    if (candidates.empty())
        candidates.push_back(cell);
    ShuffleList(candidates);
    const int ex = (crt::rand() % 2 == 1) ? 1 : -1;
    const int ey = (crt::rand() % 2 == 1) ? 1 : -1;
    const float W = right - left;
    const float H = bottom - top;
    const PointF centre {(left + right) / 2.0f, (top + bottom) / 2.0f};
    const PointF p1 {centre.x + float(ex) * W / 2.0f, centre.y + float(ey) * H / 2.0f};
    const PointF p2 {centre.x - float(ex) * W / 2.0f, centre.y + float(ey) * H / 2.0f};
    const PointF from = At(cell.row, cell.column).Centre();
    const size_t n = std::min(size_t(count), candidates.size());
    for (size_t i = 0; i < n; ++i) {
        FieldCell& target = At(candidates[i].row, candidates[i].column);
        SpawnBoomerangFX(m_id, 0.0f, candidates[i], {from, p1, p2, target.Centre()});
        // The target's obstacle gets a cooldown of 1200 while the boomerang is on its way.
        if (target.obstacle)
            target.obstacle->cooldown = 1200.0f;
    }
}

std::vector<CellPos> Match3Field::FindBoomerangTargets(const CellPos& firing) const
{
    // Cells already aimed at by flying boomerangs or queued hits are claimed, so a new boomerang
    // picks another cell.
    std::vector<CellPos> claimed = GetBoomerangTargets(m_id);
    for (const auto& hit : m_pendingHits)
        claimed.insert(claimed.end(), hit.begin(), hit.end());
    return ::FindBoomerangTargets({m_cells, m_fieldObjects, g_levelRules, firing}, claimed);
}

void Match3Field::OnBoomerangHit(const CellPos& cell)
{
    QueueHit({cell}, false);
}

void Match3Field::OnColorBombHit(const std::vector<CellPos>& cells)
{
    // Only the hammer and the one-colour action land through here.
    QueueHit(cells, true);
}

void Match3Field::QueueHit(const std::vector<CellPos>& cells, bool byAction)
{
    // Hits are dropped once the game is decided. A single-cell hit that is already queued, or
    // already a single-cell group, is ignored, while multi-cell hits are never checked for
    // duplicates. Once byAction is set, it stays set until the queue is handled.
    if (IsDecided() || cells.empty())
        return;
    auto known = [&](const std::vector<CellPos>& existing) {
        return cells.size() == 1 && existing.size() == 1 && existing[0] == cells[0];
    };
    for (const MatchGroup& g : m_groups)
        if (known(g.cells))
            return;
    for (const auto& hit : m_pendingHits)
        if (known(hit))
            return;
    // Hits wait until the board is at rest: landing in the middle of a swap,
    // a destruction or a fall would strike cells twice or cut the swap.
    m_pendingHits.push_back(cells);
    m_pendingActionHits = m_pendingActionHits || byAction;
    if (m_state == FieldState::Idle)
        StartPendingHits();
}

void Match3Field::PlaceBornBonus(const CellPos& p, BonusKind bonusKind)
{
    // The birth is marked Landed even when no bonus ends up placed. On a drop, the bonus moves to
    // a random chip within the 3×3 around it that carries no bonus; the drop itself is excluded.
    // With no such chip, the bonus is lost.
    for (BonusBirth& birth : m_births)
        if (birth.cell == p && birth.status == BirthStatus::InFlight) {
            birth.status = BirthStatus::Landed;
            break;
        }
    FieldCell* cell = GetCell(p);
    if (!cell)
        return;
    CellPos use = p;
    if (cell->IsDrop()) {
        std::vector<CellPos> candidates;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const FieldCell* n = GetCell(p.row + dr, p.column + dc);
                if (!n || n->bonus != BonusKind::None)
                    continue;
                const int k = n->kind;
                if (k == CellKind::EmptySlot || CellKind::IsVoid(k) || k == CellKind::Diamond || CellKind::IsDrop(k))
                    continue;
                candidates.emplace_back(p.row + dr, p.column + dc);
            }
        if (candidates.empty())
            return;
        use = candidates[size_t(crt::rand()) % candidates.size()];
    } else if (cell->kind != CellKind::BirthSlot) {
        // The reserved slot was reused: a bonus never overwrites an obstacle
        // cell or another piece.
        if (cell->obstacle || cell->IsToDestroy())
            return;
    }
    At(use.row, use.column).MakeBonusChip(bonusKind);
    m_moveFinder->MarkStale();
    // Chips fell past the reserved slot; in a level without refill the slot
    // may now stand over an empty one. The board settles once it is at rest.
    if (NeedsSettling())
        SettleWhenAtRest();
}

void Match3Field::SettleWhenAtRest()
{
    // At rest, pointer input is cancelled and a cascade fall starts at once. Otherwise the fall
    // waits as pending, unless the game is already decided.
    if (m_state == FieldState::Idle) {
        MouseCancel();
        m_cascade = true;
        SetState(FieldState::Fall);
    } else if (!IsDecided()) {
        m_pendingFall = true;
    }
}

bool Match3Field::NeedsSettling() const
{
    // Each column is scanned bottom-up, and an obstacle or wall ends any gap below it. From the
    // bottom, an empty slot followed by a chip above it returns true. With a wall between them,
    // the column is settled.
    for (int c = 0; c < kFieldColumns; ++c) {
        bool emptyBelow = false;
        for (int r = kFieldRows - 1; r >= 0; --r) {
            const FieldCell& cell = At(r, c);
            if (cell.obstacle || CellKind::IsWall(cell.kind)) {
                emptyBelow = false;
            } else if (cell.kind == CellKind::EmptySlot) {
                emptyBelow = true;
            } else if (!cell.IsVoid() && emptyBelow) {
                return true;
            }
        }
    }
    return NeedsSlide();
}

int Match3Field::CountHitEffectsInFlight() const
{
    // These are the effects that will still strike cells or place a bonus once they land.
    return CountBoardEffects(m_id, BoardBoundFX::kBoomerang) + CountBoardEffects(m_id, BoardBoundFX::kColorBomb) +
           CountBoardEffects(m_id, BoardBoundFX::kBonusBirth);
}

int Match3Field::CountGoalChipsInFlight() const
{
    return CountBoardEffects(m_id, BoardBoundFX::kChipFly);
}
