// Buttons placed from a scene's layout, and the widgets every dialog shares:
// the sound and music toggles, the mount offset and the stars counter.
#include "Scene/BaseScene.h"

#include "GUI/GUIRegistry.h"
#include "Services/EngineServices.h"
#include "Services/GameServices.h"

#include <string>

namespace {

// The two looks of a button from its controls, moved by the offset. A missing
// normal control gives a look without area (never hit, nothing drawn); a
// missing pressed control takes the normal look.
struct Looks {
    ButtonLook normal;
    ButtonLook pressed;
};

// The centre moves by the offset while size and texture are kept: a control centred at (100, 50)
// with offset (10, -5) gives a look centred at (110, 45).
ButtonLook LookOf(const GUIControl* control, PointF offset)
{
    if (!control)
        return {};
    return {control->GetCentre() + offset, control->GetSize(), control->texture};
}

// Each name goes through GetControl, so a missing name is reported once for this scene and then
// yields the empty or borrowed look described above.
Looks LooksOf(const BaseScene& scene, const std::string& normal, const std::string& pressed, PointF offset)
{
    const GUIControl* a = scene.GetControl(normal);
    const GUIControl* b = scene.GetControl(pressed);
    return {LookOf(a, offset), LookOf(b ? b : a, offset)};
}

// A null button is ignored. The off control's texture becomes the normal texture and the on
// control's texture becomes the pressed one, with null for a missing control. The on state comes
// from the caller.
void SetToggleTextures(const BaseScene& scene, StateButton* button, const char* off, const char* on, bool isOn)
{
    if (!button)
        return;
    const GUIControl* offControl = scene.GetControl(off);
    const GUIControl* onControl = scene.GetControl(on);
    button->SetNormalTexture(offControl ? offControl->texture : nullptr);
    button->SetPressedTexture(onControl ? onControl->texture : nullptr);
    button->SetOn(isOn);
}

} // namespace

// Builds both looks from the current layout and hands their centres, sizes and textures to the GUI
// registry under this scene, whose elements DeleteSceneControls later deletes together.
Button* BaseScene::CreateButton(ControlId id, const std::string& normal, const std::string& pressed, PointF offset)
{
    const Looks l = LooksOf(*this, normal, pressed, offset);
    return GUIRegistry::CreateButton(id, this, l.normal.centre, l.normal.size, l.normal.texture, l.pressed.centre,
                                     l.pressed.size, l.pressed.texture);
}

ButtonWithNonUniformText* BaseScene::CreateTextButton(ControlId id, const std::string& normal,
                                                      const std::string& pressed, PointF offset)
{
    const Looks l = LooksOf(*this, normal, pressed, offset);
    return GUIRegistry::CreateTextButton(id, this, l.normal.centre, l.normal.size, l.normal.texture,
                                         l.pressed.centre, l.pressed.size, l.pressed.texture);
}

TimePartButton* BaseScene::CreateTimePartButton(ControlId id, const std::string& normal, const std::string& pressed,
                                                PointF offset)
{
    const Looks l = LooksOf(*this, normal, pressed, offset);
    // Unlike the other creators, the pressed look passed here takes the normal control's centre
    // and size; only the pressed texture comes from the pressed control.
    return GUIRegistry::CreateTimePartButton(id, this, l.normal.centre, l.normal.size, l.normal.texture,
                                             l.normal.centre, l.normal.size, l.pressed.texture);
}

StateButton* BaseScene::CreateStateButton(ControlId id, const std::string& normal, const std::string& pressed,
                                          PointF offset)
{
    const Looks l = LooksOf(*this, normal, pressed, offset);
    return GUIRegistry::CreateStateButton(id, this, l.normal.centre, l.normal.size, l.normal.texture,
                                          l.pressed.centre, l.pressed.size, l.pressed.texture);
}

// Moves an existing button to the current layout without touching its textures, so it follows a
// layout that was read again. The colour comes from GetSlotColor for the normal name.
void BaseScene::PlaceButton(Button* button, const std::string& normal, const std::string& pressed,
                            PointF offset) const
{
    if (!button)
        return;
    const Looks l = LooksOf(*this, normal, pressed, offset);
    button->SetNormalLook(l.normal.centre, l.normal.size);
    button->SetPressedLook(l.pressed.centre, l.pressed.size);
    button->SetColor(GetSlotColor(normal));
}

void BaseScene::PlaceButtonText(ButtonWithText* button, const std::u16string& text, const std::string& normal,
                                const std::string& pressed, PointF offset) const
{
    if (!button)
        return;
    const GUIControl* a = GetControl(normal);
    const GUIControl* b = GetControl(pressed);
    if (!b)
        b = a;
    // A missing control gives an empty rect; otherwise both corners shift by the offset, so an x0
    // of 10 with an offset x of 5 becomes 15.
    auto moved = [offset](const GUIControl* c) {
        if (!c)
            return RectF {};
        return RectF {c->rect.x0 + offset.x, c->rect.y0 + offset.y, c->rect.x1 + offset.x, c->rect.y1 + offset.y};
    };
    auto style = [](const GUIControl* c) { return c ? std::optional<TextStyle>(c->style) : std::nullopt; };
    button->SetText(0, text);
    button->SetLineFont(0, 0, ColorF {});
    button->SetTextRects(0, moved(a), moved(b));
    // Copies: the control list is freed when the layout is read again.
    button->SetLineStyles(0, style(a), style(b));
}

// Creates the button only while m_controlsCreated is false and stores it through the reference,
// then places it on every call with the current layout.
void BaseScene::SetupButton(ControlId id, Button*& button, const std::string& normal, const std::string& pressed,
                            PointF offset)
{
    if (!m_controlsCreated)
        button = CreateButton(id, normal, pressed, offset);
    PlaceButton(button, normal, pressed, offset);
}

void BaseScene::SetupTextButton(ControlId id, ButtonWithNonUniformText*& button, const std::string& normal,
                                const std::string& pressed, PointF offset)
{
    if (!m_controlsCreated)
        button = CreateTextButton(id, normal, pressed, offset);
    PlaceButton(button, normal, pressed, offset);
}

void BaseScene::SetupTimePartButton(ControlId id, TimePartButton*& button, const std::string& normal,
                                    const std::string& pressed, PointF offset)
{
    if (!m_controlsCreated)
        button = CreateTimePartButton(id, normal, pressed, offset);
    PlaceButton(button, normal, pressed, offset);
}

void BaseScene::SetupStateButton(ControlId id, StateButton*& button, const std::string& normal,
                                 const std::string& pressed, PointF offset)
{
    if (!m_controlsCreated)
        button = CreateStateButton(id, normal, pressed, offset);
    PlaceButton(button, normal, pressed, offset);
}

// Clears m_closeButton along with the registry elements so it never points at a deleted button,
// and resets m_controlsCreated so the next Setup calls create their buttons again.
void BaseScene::DeleteSceneControls()
{
    GUIRegistry::DeleteSceneElements(this);
    m_closeButton = nullptr;
    m_controlsCreated = false;
}

void BaseScene::SetupCloseButton(PointF offset)
{
    // m_closeButton is held under another pointer type; a local Button* lets SetupButton write a
    // newly created button back.
    Button* close = static_cast<Button*>(m_closeButton);
    SetupButton(ControlId::Close, close, "cmn_button_close", "cmn_button_close_hl", offset);
    m_closeButton = close;
}

void BaseScene::SetSoundButtonTextures(StateButton* button) const
{
    SetToggleTextures(*this, button, "cmn_button_sound_off", "cmn_button_sound_on",
                      CurrentGameServices().IsSoundSwitchOn());
}

void BaseScene::SetMusicButtonTextures(StateButton* button) const
{
    SetToggleTextures(*this, button, "cmn_button_music_off", "cmn_button_music_on",
                      CurrentGameServices().IsMusicSwitchOn());
}

// The offset that carries the common mount's centre onto the transition position: a transition at
// (400, 300) and a mount centre at (380, 320) give (20, -20). Without the mount, the offset is the
// transition position itself.
PointF BaseScene::GetMountOffset() const
{
    const GUIControl* mount = GetControl("cmn_mount");
    return GetTransitionPosition() - (mount ? mount->GetCentre() : PointF {});
}

// The shift puts the stars mount rect's right edge on the screen's right edge and its top at 0: a
// width of 1024 with x1 900 and y0 40 gives (124, -40). Returns false and leaves *shift untouched
// when the mount is missing.
bool BaseScene::GetStarsCounterShift(PointF* shift) const
{
    const GUIControl* mount = GetControl("rect_cmn_stars_mount");
    if (!mount)
        return false;
    *shift = {services::ScreenWidth() - mount->rect.x1, -mount->rect.y0};
    return true;
}

PointF BaseScene::GetStarsCounterPosition() const
{
    PointF shift;
    const GUIControl* star = GetControl("cmn_star");
    if (!star || !GetStarsCounterShift(&shift))
        return {};
    return star->GetCentre() + shift;
}

void BaseScene::DrawStarsCounter() const { DrawStarsCounter(CurrentGameServices().GetCurrentPlayerStars()); }

// Nothing is drawn without the mount; the star and the text are each skipped when their control is
// missing.
void BaseScene::DrawStarsCounter(int stars) const
{
    PointF t;
    if (!GetStarsCounterShift(&t))
        return;
    if (const GUIControl* star = GetControl("cmn_star"))
        star->DrawInRect({star->rect.x0 + t.x, star->rect.y0 + t.y, star->rect.x1 + t.x, star->rect.y1 + t.y});
    if (const GUIControl* text = GetControl("rect_cmn_stars_text")) {
        // The characters of to_string are ASCII, so widening each char gives the same text in
        // UTF-16. The number starts at the text rect's left edge and is centred only vertically,
        // on the rect's middle.
        const std::string number = std::to_string(stars);
        DrawControlText(std::u16string(number.begin(), number.end()), "rect_cmn_stars_text",
                        {text->rect.x0 + t.x, (text->rect.y0 + text->rect.y1) / 2 + t.y}, false, true);
    }
}
