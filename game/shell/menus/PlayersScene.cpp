/*
 * Runs the players dialog and the name-entry dialog that opens from it. PlayersScene reads the
 * global player list on every frame and click: rows come from numbered layout rectangles, a row
 * click changes the current player, and Add, Delete and Rename edit the list and save it at once.
 * PlayerNameScene copies the current name into a buffer on Enter and edits it through Char, which
 * filters length and characters. On OK it writes the buffer back to the current player. Both
 * scenes place controls only while no dialog of their own covers them.
 */
#include "PlayersScene.h"

#include "progress/Buildings.h"
#include "DialogChain.h"
#include "GreenButton.h"
#include "progress/Players.h"

#include "Files/StringTable.h"
#include "Font/Font.h"
#include "GUI/Button.h"
#include "GUI/GUIRegistry.h"
#include "Services/EngineServices.h"

#include <algorithm>

PlayersScene g_playersScene;
PlayerNameScene g_playerNameScene;

namespace {

RectF Moved(const RectF& r, PointF by) { return {r.x0 + by.x, r.y0 + by.y, r.x1 + by.x, r.y1 + by.y}; }

bool Contains(const RectF& r, PointF p) { return p.x >= r.x0 && p.x <= r.x1 && p.y >= r.y0 && p.y <= r.y1; }

// Rows are numbered from 1 in the layout: row 0 is "rect_player1".
std::string RowName(int row) { return "rect_player" + std::to_string(row + 1); }

Texture* TextureOf(const BaseScene& scene, const std::string& name)
{
    const GUIControl* control = scene.GetControl(name);
    return control ? control->texture : nullptr;
}

// The scale that fits the widest name ("WWWWWWWWWW") into the rectangle.
float NameScale(const RectF& r)
{
    float w = 0.0f, h = 0.0f;
    Font::MeasureText(Font::Current(), 1.0f, GetPlayerNameWidthSample(), w, h);
    if (w <= 0.0f || h <= 0.0f)
        return 0.0f;
    // The smaller ratio keeps the sample inside both ways. A 200 by 40 rectangle with a sample
    // measuring 100 by 20 gives min(2, 2) = 2. A result of 0 tells callers to skip the text.
    return std::min((r.y1 - r.y0) / h, (r.x1 - r.x0) / w);
}

// Characters a name may hold: Latin with its accented letters and Cyrillic.
bool IsNameCharacter(char16_t c)
{
    // Space (32) is below the first range, so names hold no spaces.
    return (c >= 33 && c <= 126) || (c >= 192 && c <= 255) || (c >= 1040 && c <= 1103);
}

} // namespace

// ---------------------------------------------------------------- players

PlayersScene::PlayersScene() : BaseScene(SceneId::Players) { m_layoutNames = {"common", "players"}; }

void PlayersScene::ReleaseControls()
{
    DeleteSceneControls();
    m_add = m_delete = m_rename = nullptr;
}

void PlayersScene::PlaceControls()
{
    if (IsCoveredByOwnDialog(*this))
        return;
    const PointF o = GetMountOffset();
    SetupCloseButton(o);
    SetupButton(ControlId::Add, m_add, "button_add", "button_add_hl", o);
    SetupButton(ControlId::Delete, m_delete, "button_remove", "button_remove_hl", o);
    SetupButton(ControlId::Rename, m_rename, "button_rename", "button_rename_hl", o);
    // The looks follow the number of players: grey where the button does nothing.
    const std::size_t count = g_players.size();
    // The greying is only a look; MouseUp checks the count again before adding or deleting.
    const bool full = count >= kMaxPlayers;
    m_add->SetNormalTexture(TextureOf(*this, full ? "button_add_gray" : "button_add"));
    m_add->SetPressedTexture(TextureOf(*this, full ? "button_add_gray" : "button_add_hl"));
    const bool last = count < 2;
    m_delete->SetNormalTexture(TextureOf(*this, last ? "button_remove_gray" : "button_remove"));
    m_delete->SetPressedTexture(TextureOf(*this, last ? "button_remove_gray" : "button_remove_hl"));
}

int PlayersScene::CountShownRows() const
{
    int rows = 0;
    // Stops at the first missing row name, so a gap in the layout also hides every later player.
    while (rows < static_cast<int>(g_players.size()) && FindControl(RowName(rows)))
        ++rows;
    return rows;
}

void PlayersScene::Render(const ColorF&)
{
    if (!services::IsRendererStarted()) {
        GUIRegistry::Render(this);
        return;
    }
    const PointF o = GetMountOffset();
    DrawDialogPanel(o, "players_header");

    const GUIControl* first = FindControl(RowName(0));
    // Every row shares the scale fitted to the first row's rectangle. CountShownRows returns 0
    // when that row is missing, so first is set whenever the loop runs.
    const float scale = first ? NameScale(first->rect) : 0.0f;
    const std::string current = GetCurrentPlayerId();
    const int rows = CountShownRows();
    for (int i = 0; i < rows; ++i) {
        const GUIControl* row = FindControl(RowName(i));
        const RectF r = Moved(row->rect, o);
        ApplyTextColors(1.0f, row->name);
        if (scale > 0.0f)
            Font::DrawText(Font::Current(), scale, GetPlayerName(i), {r.x0, (r.y0 + r.y1) / 2}, scale, false, true,
                           false);
        // The row's frame over the name (its middle is clear).
        const char* look = g_players[i]->id == current ? "player1_selected" : "player1_deselected";
        // The frame picture is laid out once, for the first row; each row shifts it by the
        // distance between its centre and the first row's centre.
        if (const GUIControl* image = FindControl(look))
            image->DrawAt(1.0f, image->GetCentre() + (row->GetCentre() - first->GetCentre()) + o);
    }
    GUIRegistry::Render(this);
}

int PlayersScene::HitTestRow(PointF point) const
{
    const PointF o = GetMountOffset();
    const int count = static_cast<int>(g_players.size());
    for (int row = 0; row < count; ++row) {
        const GUIControl* mount = FindControl(RowName(row) + "_mount");
        // A player past the layout's rows is neither drawn nor hit.
        if (!mount)
            break;
        // Edges count as inside, so a point on a border shared by two rows picks the lower row
        // number.
        if (Contains(Moved(mount->rect, o), point))
            return row;
    }
    return -1;
}

void PlayersScene::MouseUp(float x, float y)
{
    GUIElement* e = GUIRegistry::MouseUp(x, y);
    const std::size_t count = g_players.size();
    if (e && e == m_add && count < kMaxPlayers) {
        std::unique_ptr<Player> created = CreatePlayer();
        const Player* fresh = created.get();
        // An Id already listed keeps its player and that player's buildings.
        if (AddPlayer(std::move(created)) == fresh)
            CreatePlayerBuildings(fresh->id);
        SavePlayers();
    } else if (e && e == m_delete && count > 1) {
        // The buildings go first, keyed by the current Id, before the current player is removed.
        DeletePlayerBuildings(GetCurrentPlayerId());
        RemoveCurrentPlayer();
        SavePlayers();
    } else if (e && e == m_rename) {
        // The name dialog returns here through its parent.
        g_playerNameScene.SetParent(this);
        g_playerNameScene.SwitchTo();
    } else {
        // Add when full, Delete with a single player and clicks on no button all reach this row
        // test.
        const int row = HitTestRow({x, y});
        if (row >= 0) {
            g_currentPlayer = g_players[row].get();
            SavePlayers();
        }
    }
    // This is checked apart from the chain above, so a close click has already gone through the
    // row test.
    if (e && e == m_closeButton)
        Back();
}

// ---------------------------------------------------------------- the name

PlayerNameScene::PlayerNameScene() : BaseScene(SceneId::Players) { m_layoutNames = {"common", "playername"}; }

void PlayerNameScene::Enter()
{
    // The buffer is filled after Activate, so each entry starts from the current name.
    Activate();
    m_buffer = GetCurrentPlayerName();
}

void PlayerNameScene::ReleaseControls()
{
    DeleteSceneControls();
    m_ok = m_cancel = nullptr;
}

void PlayerNameScene::PlaceControls()
{
    if (IsCoveredByOwnDialog(*this))
        return;
    const PointF o = GetMountOffset();
    SetupGreenTextButton(*this, ControlId::OK, m_ok, "rect_button_ok", "playername_ok", o);
    SetupGreenTextButton(*this, ControlId::Cancel, m_cancel, "rect_button_cancel", "playername_cancel", o);
}

void PlayerNameScene::Render(const ColorF&)
{
    if (!services::IsRendererStarted()) {
        GUIRegistry::Render(this);
        return;
    }
    const PointF o = GetMountOffset();
    DrawControlAt("cmn_mount", o);
    if (const GUIControl* header = FindControl("rect_header"))
        DrawControlText(g_stringTable.Get("playername_text"), "rect_header", header->GetCentre() + o, true, true);
    DrawControlAt("name_mount", o);
    if (const GUIControl* field = FindControl("rect_name_text")) {
        const float scale = NameScale(field->rect);
        ApplyTextColors(1.0f, field->name);
        if (scale > 0.0f)
            Font::DrawText(Font::Current(), scale, AppendCursor(m_buffer), field->GetCentre() + o, scale, true, true,
                           false);
    }
    GUIRegistry::Render(this);
}

void PlayerNameScene::Char(char16_t unit)
{
    // Code 8 (backspace) removes the last unit and is never stored.
    if (unit == 8) {
        if (!m_buffer.empty())
            m_buffer.pop_back();
        return;
    }
    // Length counts UTF-16 units; once ten are stored, further characters are dropped without
    // notice.
    if (!IsNameCharacter(unit) || m_buffer.size() >= kMaxNameLength)
        return;
    // What cannot be stored in "players.txt" is refused, so the name saved is
    // the name typed: braces, and a second '/' that would start a comment.
    if (unit == u'{' || unit == u'}' || (unit == u'/' && !m_buffer.empty() && m_buffer.back() == u'/'))
        return;
    m_buffer.push_back(unit);
}

void PlayerNameScene::PressKeyAt(PointF point)
{
    for (const ScreenKey& key : m_keys)
        if (Contains(key.rect, point)) {
            Char(static_cast<char16_t>(key.code));
            return;
        }
}

void PlayerNameScene::MouseUp(float x, float y)
{
    GUIElement* e = GUIRegistry::MouseUp(x, y);
    bool back = false;
    // OK with an empty buffer neither saves nor closes; without a current player it closes without
    // saving.
    if (e && e == m_ok && !m_buffer.empty()) {
        if (g_currentPlayer) {
            g_currentPlayer->name = m_buffer;
            SavePlayers();
        }
        back = true;
    } else if (e && e == m_cancel) {
        back = true;
    }
    // On-screen keys are tested on every release, including the one that pressed OK or Cancel.
    PressKeyAt({x, y});
    if (back)
        Back();
}
