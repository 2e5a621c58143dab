// The board's state machine: timers, transitions, entry and leave actions,
// and the per-frame update.
#include "Match3Field.h"

#include "media/BoardResources.h"
#include "Core/Diagnostics.h"
#include "Core/FrameGlobals.h"
#include "media/GameEffects.h"
#include "levels/LevelRules.h"
#include "levels/LevelTutorials.h"
#include "Platform/CRuntime.h"
#include "records/GameSettings.h"

#include <algorithm>

// Entries are indexed by the FieldState numbers, so their order must follow that enum. A negative
// entry never reaches zero in Update: the timer keeps falling below zero and only an explicit
// SetState ends the state.
const float kFieldStateDurations[kFieldStateCount] = {
    1000, // Intro
    -1,   // Idle
    3000, // Goals
    100,  // Ready
    100,  // Settle
    250,  // Swap
    250,  // SwapBack
    200,  // Destroy (plus the longest cell timer)
    350,  // Fall (recomputed each time)
    50,   // Drops
    1200, // Shuffle
    50,   // FireAll
    -1,   // ActionTarget
    650,  // BonusWait
    900,  // BonusTime
    50,   // Judge
    -1,   // Hold
    500,  // WinWave
    -1,   // Won
    100,  // Losing
    -1,   // Lost
};

void Match3Field::RestartStateTimer()
{
    const float entry = m_durations[size_t(m_state)];
    // Destroy lasts its base time plus the longest running cell timer, so every cell effect ends
    // before Fall. Example: 200 ms and a longest cell timer of 120 ms give 320 ms. HasTimer skips
    // cells whose timer holds the kNoTimer mark.
    if (m_state == FieldState::Destroy) {
        float longest = 0.0f;
        for (const FieldCell& cell : m_cells)
            if (HasTimer(cell.timer) && cell.timer > longest)
                longest = cell.timer;
        m_stateTimer = entry + longest;
        return;
    }
    // Unless the game runs fast, WinWave and Losing keep whatever timer they already have. This is
    // how the timer that WinWave's entry takes from StartWinWave survives the second restart in
    // SetState.
    if (!m_fast && (m_state == FieldState::WinWave || m_state == FieldState::Losing))
        return;
    m_stateTimer = entry;
}

void Match3Field::SetState(FieldState s)
{
    m_state = s;
    // The timer is restarted before the entry actions, so Goals can read it. It is restarted again
    // afterwards because an entry action may have moved on to another state (Ready passes straight
    // to Settle), and that new state needs its own timer.
    RestartStateTimer();
    OnEnterState();
    RestartStateTimer();
}

float Match3Field::GetStateProgress() const
{
    const float entry = m_durations[size_t(m_state)];
    // Timed states run from 1 down to 0.
    if (entry > 0.0f)
        return m_stateTimer / entry;
    // Event states count down from -1 with no end, so the value grows from about 0.0003 and
    // reaches 1.0 once the timer is at -3001, after 3000 ms.
    return m_stateTimer / -3000.0f;
}

void Match3Field::CancelSpeedUp()
{
    // This runs at the end of every state entry. A speed-up survives all entries except while
    // starting, Idle or Hold.
    if (IsStarting() || m_state == FieldState::Idle || m_state == FieldState::Hold)
        m_speedUp = false;
}

void Match3Field::AdvanceTutorial()
{
    g_levelTutorials.Next();
    if (!g_levelTutorials.HasCurrentStep()) {
        // Saving and the fade start only once the last tutorial step has been passed.
        SaveSettingsFromBoard(); // the completed tutorial is kept
        tutorialFadeTimer = fadeDuration;
    }
}

bool Match3Field::StartPendingHits()
{
    // The return value is false when nothing is pending, so callers such as Judge and Idle carry
    // on with their own transition.
    if (m_pendingHits.empty())
        return false;
    // Matches left over from a settled board are found again after the fall.
    m_groups.clear();
    // Each pending list becomes one Hit group, and these replace any groups found earlier.
    for (const std::vector<CellPos>& cells : m_pendingHits) {
        MatchGroup g;
        g.cells = cells;
        g.type = MatchGroupType::Hit;
        m_groups.push_back(std::move(g));
    }
    m_pendingHits.clear();
    // An action's hits count a move like any Destroy: when no cascade has
    // happened since the last swap. A boomerang's belong to the Destroy that
    // launched it, which was counted already or was itself a cascade: one
    // swap never costs two moves.
    if (!m_pendingActionHits)
        m_cascade = true;
    // The flag is reset here so that it only ever covers the batch that has just been started.
    m_pendingActionHits = false;
    SetState(FieldState::Destroy);
    return true;
}

void Match3Field::EndOfFall()
{
    // The tutorial moves on one step at every end of a fall.
    if (g_levelTutorials.HasCurrentStep())
        AdvanceTutorial();
    // Drops waiting at an exit are collected first. Drops leads back to Fall through NextState, so
    // matches are checked only after that later fall.
    if (HasDropAtExit()) {
        SetState(FieldState::Drops);
        return;
    }
    FindMatches();
    // When the rules allow no more play, BonusTime follows even if matches are on the board.
    if (!g_levelRules.CanContinue()) {
        SetState(FieldState::BonusTime);
    } else if (!m_groups.empty()) {
        // A deck that deals nothing but matches would cascade for ever: past
        // a bound no real chain reaches, the level ends as a failed shuffle.
        if (++m_cascadeCount > kMaxCascades) {
            Report(Severity::Error, "Board",
                   "Board: more than %d cascades after one move; the level ends\n", kMaxCascades);
            m_groups.clear();
            m_shuffle.lostByShuffle = true;
            g_levelRules.result.endReason = EndReason::ShuffleFailed;
            SetState(FieldState::Losing);
            return;
        }
        // Marking the step as a cascade means that leaving this Destroy counts no second move.
        m_cascade = true;
        SetState(FieldState::Destroy);
    } else {
        // Obstacles tick once per settled move, just before control returns to the player.
        TickObstacles();
        SetState(FieldState::Idle);
    }
}

void Match3Field::NextState()
{
    // The leave actions always run before the switch picks the next state, so each case sees the
    // board as those actions leave it.
    OnLeaveState();
    switch (m_state) {
    case FieldState::Intro:
        SetState(FieldState::Goals);
        break;
    case FieldState::Goals:
        SetState(FieldState::Ready);
        break;
    case FieldState::Ready:
        SetState(FieldState::Settle);
        break;
    case FieldState::Settle:
        SetState(NeedsSlide() ? FieldState::Fall : FieldState::Idle);
        break;
    case FieldState::Swap:
        FindMatches();
        // OnLeaveState has already exchanged the two chips, so FindMatches sees the board after
        // the swap. If no group forms, the pair is swapped back.
        SetState(m_groups.empty() ? FieldState::SwapBack : FieldState::Destroy);
        break;
    case FieldState::SwapBack:
        SetState(FieldState::Idle);
        break;
    case FieldState::Destroy:
    case FieldState::Drops:
        SetState(FieldState::Fall);
        break;
    case FieldState::Fall:
        EndOfFall();
        break;
    case FieldState::Shuffle:
        // Shuffle's result flags decide the outcome. A board without three chips of one colour, or
        // without a move, ends the level.
        m_shuffle.lostByShuffle = !(m_shuffle.hasThreeOfAColour && m_shuffle.hasMove);
        if (m_shuffle.lostByShuffle) {
            g_levelRules.result.endReason = EndReason::ShuffleFailed;
            SetState(FieldState::Losing);
        } else {
            SetState(FieldState::Idle);
        }
        break;
    case FieldState::ActionTarget:
        // A row or column action has put its hit group in place; searching
        // for matches here would erase it.
        SetState(m_groups.empty() ? FieldState::Idle : FieldState::Destroy);
        break;
    case FieldState::BonusTime:
        // BonusTime enters itself again while the rules allow another bonus, and each entry runs
        // one more BonusTimeStep.
        SetState(g_levelRules.CanAddEndLevelBonus() ? FieldState::BonusTime : FieldState::Judge);
        break;
    case FieldState::Judge:
        // Hits and goal chips still on their way belong to this level's
        // result: the verdict waits for them.
        if (StartPendingHits())
            break;
        if (CountHitEffectsInFlight() > 0 || CountGoalChipsInFlight() > 0) {
            // Entering Judge again restarts its short timer, so the verdict is retried at every
            // expiry until nothing is in flight.
            SetState(FieldState::Judge);
            break;
        }
        SetState(g_levelRules.IsComplete() ? FieldState::WinWave : FieldState::Losing);
        break;
    case FieldState::WinWave:
        SetState(FieldState::Won);
        break;
    case FieldState::Losing:
        SetState(FieldState::Lost);
        break;
    default:
        break;
    }
}

void Match3Field::OnEnterState()
{
    switch (m_state) {
    case FieldState::Intro:
        // The start board is prepared at every intro, fast or not. Only the drop-in animation is
        // skipped when running fast.
        PrepareStartBoard();
        if (!m_fast)
            StartIntroDrop();
        break;
    case FieldState::Idle:
        if (m_pendingFall) {
            // An obstacle changed cells while the board was busy.
            MouseCancel();
            m_cascade = true;
            SetState(FieldState::Fall);
            return;
        }
        if (StartPendingHits())
            return;
        // The move list is rebuilt on each return to Idle. When it is empty, ShuffleIfNoMoves
        // switches to Shuffle, and the state check then keeps the action target from resuming.
        m_moveFinder->MarkStale();
        m_moveFinder->FindMoves();
        m_hintTimer = 0.0f;
        if (!ShuffleIfNoMoves() && m_state == FieldState::Idle)
            ResumeActionTarget();
        m_matchSoundCounter = 0;
        break;
    case FieldState::Goals:
        // The timer is restarted here so the hold time can be derived from it. Example: 3000 ms
        // with a fadeDuration of 500 leaves 2000 ms to hold.
        RestartStateTimer();
        goalFadeTimer = fadeDuration;
        goalHoldTimer = m_stateTimer - 2.0f * fadeDuration;
        break;
    case FieldState::Ready:
        // Ready ends at once. Its nested SetState enters Settle, and the outer SetState then
        // restarts Settle's timer.
        NextState();
        break;
    case FieldState::Swap:
        StartSwapAnimation();
        // A new swap resets the cascade flag and the count, so the first Destroy of this move
        // costs a move and kMaxCascades is counted per move.
        m_cascade = false;
        m_cascadeCount = 0;
        PlayEffectSound(EffectSound::ChipSwap);
        m_dropCollected = false;
        break;
    case FieldState::SwapBack:
        StartSwapAnimation();
        PlayEffectSound(EffectSound::ChipSwapBack);
        break;
    case FieldState::Destroy:
        // The swapped pair is recorded as moved cells. The list is emptied on entering Fall.
        if (m_swap.selected.IsValid())
            m_movedCells.push_back(m_swap.selected);
        if (m_swap.partner.IsValid())
            m_movedCells.push_back(m_swap.partner);
        MarkMatchGroups();
        FireBonusChain();
        MarkObstacleHits(true);
        ClearDropStates();
        RecordDestroyStatistics();
        PlanBonusBirths();
        PlanGoalChips();
        ClearSelection();
        break;
    case FieldState::Fall: {
        m_pendingFall = false;
        m_movedCells.clear();
        const bool refill = !g_levelRules.puzzle;
        if (!g_levelRules.dropsToFall.empty())
            SlideBlockedDrops();
        ApplyGravity(refill);
        // Diagonal slides and gravity repeat until no cell can slide, so the board has its final
        // layout before the fall animation starts.
        do {
            SlideDiagonally();
            ClearCellStates();
            ApplyGravity(refill);
        } while (NeedsSlide());
        StartFallAnimation();
        break;
    }
    case FieldState::Drops:
        CollectDrops();
        break;
    case FieldState::Shuffle:
        Shuffle();
        if (m_shuffle.hasThreeOfAColour && m_shuffle.hasMove)
            PlayEventSound(EventSound::ShuffleField);
        else
            NextState();
        break;
    case FieldState::ActionTarget:
        m_cascadeCount = 0;
        ClearSelection();
        g_levelTutorials.Next();
        if (g_levelTutorials.HasCurrentStep())
            m_actions.target = CellPos::None();
        break;
    case FieldState::BonusTime:
        m_cascadeCount = 0;
        BonusTimeStep();
        break;
    case FieldState::WinWave:
        // The wave's own length plus 50 ms replaces the table duration. RestartStateTimer's early
        // return keeps this value.
        if (!m_fast)
            m_stateTimer = StartWinWave() + 50.0f;
        PlayEventSound(EventSound::LevelComplete);
        break;
    case FieldState::Losing:
        PlayEventSound(EventSound::LevelFailed);
        break;
    default:
        break;
    }
    CancelSpeedUp();
}

void Match3Field::SkipIntro()
{
    // The skip only works during the intro. The leave action ends the appear animation, and Ready
    // then passes on to Settle at once.
    if (m_state != FieldState::Intro)
        return;
    OnLeaveState();
    SetState(FieldState::Ready);
}

void Match3Field::OnLeaveState()
{
    switch (m_state) {
    case FieldState::Intro:
    case FieldState::Shuffle:
        EndAppearAnimation();
        break;
    case FieldState::Goals:
        g_levelTutorials.Begin(GetPlayedLevel());
        if (g_levelTutorials.HasCurrentStep() && g_levelTutorials.IsFirstKeptStep())
            tutorialFadeTimer = fadeDuration;
        break;
    case FieldState::Swap:
        EndSwapAnimation();
        // The chips change places only when the swap animation ends, and so before NextState looks
        // for matches.
        SwapSelectedContents();
        break;
    case FieldState::SwapBack:
        EndSwapAnimation();
        SwapSelectedContents();
        ClearCellStates();
        ClearSelection();
        break;
    case FieldState::Destroy:
        // Only the first Destroy after a swap counts a move. Cascades and action hits flagged as
        // cascades do not.
        if (!m_cascade)
            g_levelRules.CountMove();
        m_groups.clear();
        break;
    case FieldState::Fall:
        // A value of -1 means the goals have not been met yet, so the moves and seconds are
        // recorded only on the first fall that completes them.
        if (g_levelRules.goalsDoneAtMoves == -1 && g_levelRules.IsComplete()) {
            g_levelRules.goalsDoneAtMoves = g_levelRules.movesMade;
            g_levelRules.goalsDoneAtSeconds = int(g_levelRules.elapsed);
        }
        EndFallAnimation();
        break;
    case FieldState::ActionTarget:
        m_actions.selected = kNoInGameAction;
        m_actions.target = CellPos::None();
        break;
    default:
        break;
    }
}

void Match3Field::UpdateObstacles(float dt, bool playRuns)
{
    if (!playRuns)
        return;
    // Collected first: a truck that changes cells during its update must not
    // be updated a second time in its new cell. (A member list: this runs
    // every frame.)
    m_updatedObstacles.clear();
    CellSet holding;
    // The set is rebuilt to hold only cells that still have an obstacle, and obstacles update from
    // a list taken beforehand, so one that moves cells is updated only once.
    m_obstacleCells.ForEach([this, &holding](size_t i) {
        if (FieldCell& cell = m_cells[i]; cell.obstacle) {
            m_updatedObstacles.push_back(cell.obstacle.get());
            holding.Set(i);
        }
    });
    m_obstacleCells = holding;
    for (Obstacle* o : m_updatedObstacles)
        o->Update(dt);
}

void Match3Field::Update()
{
    BaseField::Update();
    float dt = g_frameTime;
    if (m_speedUp)
        dt *= m_speedFactor;

    // A timed state moves on in the frame its timer reaches zero. Event states keep counting
    // further below zero, which is what GetStateProgress reads.
    if (m_stateTimer >= 0.0f) {
        m_stateTimer = std::max(0.0f, m_stateTimer - dt);
        if (m_stateTimer == 0.0f)
            NextState();
    } else {
        m_stateTimer -= dt;
    }

    if (m_state == FieldState::Destroy)
        UpdateCellTimers(dt);

    // The flag is cleared before cells and obstacles update, so it only reports changes made
    // during this frame.
    m_boardChanged = false;
    const float progress = m_state == FieldState::Idle ? 1.0f : GetStateProgress();

    const bool playRuns = IsRunning() && !IsStarting() && !IsShowingGoals() && m_state != FieldState::Ready &&
                          !g_levelTutorials.HasCurrentStep();
    UpdateObstacles(dt, playRuns);
    // In Idle every cell updates and moving obstacles may start. In other states only the cells in
    // motion update, and those still moving stay in the set.
    if (playRuns && m_state == FieldState::Idle) {
        // Every cell, for the trucks and generators that start here.
        for (int r = 0; r < kFieldRows; ++r) {
            for (int c = 0; c < kFieldColumns; ++c) {
                FieldCell& cell = At(r, c);
                if (playRuns && m_state == FieldState::Idle && cell.obstacle) {
                    Obstacle& o = *cell.obstacle;
                    if (o.moveState == ObstacleMoveState::Idle && o.moveCountdown <= 0.0f && o.cooldown <= 0.0f &&
                        ObstacleType::IsMoving(o.desc->type))
                        StartObstacleMove({r, c});
                    else if (o.moveState == ObstacleMoveState::ReadyToGenerate && o.genCountdown <= 0.0f)
                        GenerateObstacle({r, c});
                }
                cell.Update(dt, progress);
            }
        }
        WatchAllCells();
    } else {
        // Only the cells that may be moving, in the same order; the others'
        // Update has nothing to do. Those still moving stay watched.
        CellSet moving;
        m_motionCells.ForEach([this, dt, progress, &moving](size_t i) {
            FieldCell& cell = m_cells[i];
            cell.Update(dt, progress);
            if (cell.HasMotion())
                moving.Set(i);
        });
        m_motionCells = moving;
    }

    // A truck may change cells in the middle of a swap, a destruction or a
    // fall: the board then settles once it is idle again.
    if (m_boardChanged)
        SettleWhenAtRest();

    // With no turns left, an idle board that is not being dragged goes to Fall, whose end runs
    // EndOfFall and the rules check.
    if (!g_levelRules.HasTurnsLeft()) {
        if (m_state != FieldState::Idle)
            return;
        if (!m_swap.dragging) {
            SetState(FieldState::Fall);
            return;
        }
    }

    if (m_state == FieldState::Idle && !g_levelTutorials.WaitsForAction()) {
        const float before = m_hintTimer;
        m_hintTimer += dt;
        // The hint shows once, in the frame the timer crosses 4000 ms. For example, 3990 plus 20
        // gives 4010. Resetting at 6000 ms repeats this every 6 seconds.
        if (before <= 4000.0f && m_hintTimer > 4000.0f && !m_swap.dragging)
            ShowHint();
        if (m_hintTimer >= 6000.0f)
            m_hintTimer = 0.0f;
        // A stale move list is rebuilt only in the first 4 seconds of the hint cycle. If it comes
        // back empty, the board shuffles.
        if (!m_moveFinder->IsReady() && !m_swap.dragging && m_hintTimer < 4000.0f) {
            m_moveFinder->FindMoves();
            if (m_moveFinder->moves.empty())
                SetState(FieldState::Shuffle);
        }
        if (m_state == FieldState::Idle) {
            MarkObstacleHits(false);
            PlayRandomIdleAnimation();
        }
    }
}

void Match3Field::ShowHint()
{
    const int n = int(m_moveFinder->moves.size());
    const int index = m_moveFinder->PickMove();
    // A PickMove result outside the list shows no hint.
    if (index < 0 || index >= n)
        return;
    for (const CellPos& p : m_moveFinder->moves[size_t(index)].cells) {
        FieldCell* cell = GetCell(p);
        if (!cell)
            continue;
        cell->view.scale = cell->scale;
        cell->view.Play(1, false, 0.0f);
    }
}

void Match3Field::PlayRandomIdleAnimation()
{
    m_idleAnimationTimer -= g_frameTime;
    if (m_idleAnimationTimer > 0.0f)
        return;
    // The next idle animation comes after 200 to 350 ms.
    m_idleAnimationTimer = 200.0f + float(crt::rand()) * 150.0f / float(crt::kRandMax);
    auto draw = [this]() -> FieldCell& {
        const int c = crt::rand();
        const int r = crt::rand();
        return At(r % kFieldRows, c % kFieldColumns);
    };
    auto unfit = [](const FieldCell& cell) {
        return cell.IsVoid() || (cell.kind == CellKind::EmptySlot && !cell.obstacle) ||
               cell.state == CellState::Matched || cell.state == CellState::Firing || !cell.view.IsResting();
    };
    FieldCell* cell = &draw();
    // At most six random cells are tried in all. If every one is unfit, no cell plays this time.
    for (int i = 0; i < 5 && unfit(*cell); ++i)
        cell = &draw();
    if (!unfit(*cell))
        cell->PlayIdle();
}
