#pragma once
#include "Scene/BaseScene.h"

#include <string>
#include <vector>

class Button;
class ButtonWithNonUniformText;

// The players dialog over the map: up to four players in rows, the current
// one marked; a click on a row makes that player current; Add (fewer than
// four), Delete (more than one) and Rename (the player-name dialog). Every
// change is written to "players.txt" at once.
class PlayersScene : public BaseScene {
public:
    static constexpr int kMaxPlayers = 4;

    PlayersScene();

    void ReleaseControls() override;
    void Render(const ColorF& tint) override;
    void MouseUp(float x, float y) override;
    bool Back() override { return ReturnToParent(); }
    void PlaceControls() override;

    // The row (0-based) whose "rect_player<N>_mount" holds the point (mount
    // offset added, edges included), or -1. Only listed players that have a
    // row in the layout count.
    int HitTestRow(PointF point) const;

    Button* GetAddButton() const { return m_add; }
    Button* GetDeleteButton() const { return m_delete; }
    Button* GetRenameButton() const { return m_rename; }

private:
    // Rows the layout has for the listed players.
    int CountShownRows() const;

    Button* m_add = nullptr;
    Button* m_delete = nullptr;
    Button* m_rename = nullptr;
};

// The name of the current player, typed in: OK (with a name) renames and
// saves, Cancel leaves the name as it was.
class PlayerNameScene : public BaseScene {
public:
    static constexpr std::size_t kMaxNameLength = 10;
    // An on-screen key: a character code and where it is (none in this game).
    struct ScreenKey {
        int32_t code;
        RectF rect;
    };

    PlayerNameScene();

    void Enter() override;
    void ReleaseControls() override;
    void Render(const ColorF& tint) override;
    void MouseUp(float x, float y) override;
    void Char(char16_t unit) override;
    bool Back() override { return ReturnToParent(); }
    void PlaceControls() override;

    // The first on-screen key holding the point types its character.
    void PressKeyAt(PointF point);
    // The name as shown: followed by the cursor "_".
    static std::u16string AppendCursor(const std::u16string& text) { return text + u"_"; }

    const std::u16string& GetBuffer() const { return m_buffer; }
    void SetBuffer(std::u16string text) { m_buffer = std::move(text); }
    ButtonWithNonUniformText* GetOkButton() const { return m_ok; }
    ButtonWithNonUniformText* GetCancelButton() const { return m_cancel; }

private:
    std::u16string m_buffer;
    ButtonWithNonUniformText* m_ok = nullptr;
    ButtonWithNonUniformText* m_cancel = nullptr;
    std::vector<ScreenKey> m_keys;
};

extern PlayersScene g_playersScene;
extern PlayerNameScene g_playerNameScene;
