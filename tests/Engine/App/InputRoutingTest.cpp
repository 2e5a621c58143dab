/*
 * Drives RouteWindowMessage with hand-built WindowMessages and checks two things: what reaches a
 * RecordingScene through its string log, and the globals the router keeps, which are the
 * left-button flag, the pointer position and the leave-tracking request on the message pump. The
 * fixture resets the pump and the routing state before and after each test and points
 * g_currentScene at its own scene. Each test therefore starts with no button held and a leave
 * report pending. The tests cover button and move routing, wheel notches turned into synthetic
 * press-move-cancel gestures, leaving the window, keys, characters and the close request.
 */
#include "../Scene/RecordingScene.h"
#include "../Sound/FakeSoundHost.h"

#include "App/InputRouting.h"
#include "Sound/SoundManager.h"

// The leave message comes from the platform's own event translation.
#include "Platform/Sdl/EventTranslation.h"

#include <gtest/gtest.h>

using platform::MessageKind;
using platform::WindowMessage;

namespace {

// Builds a message of the given kind at the given point; wheelDelta, keyCode and unit keep
// WindowMessage's defaults, so tests set them by hand.
WindowMessage Msg(MessageKind kind, int x = 0, int y = 0)
{
    WindowMessage m;
    m.kind = kind;
    m.x = x;
    m.y = y;
    return m;
}

class InputRouting : public ::testing::Test {
protected:
    // Clearing the pump and the routing state before the scene is installed keeps queued messages
    // and a held-button flag from an earlier test out of this one.
    void SetUp() override
    {
        platform::g_messagePump.Reset();
        ResetInputRouting();
        g_currentScene = &scene;
    }
    void TearDown() override
    {
        // The scene is a fixture member, so the global pointer to it is cleared before the member
        // is destroyed.
        g_currentScene = nullptr;
        platform::g_messagePump.Reset();
        ResetInputRouting();
    }
    std::vector<std::string> log;
    // Each scene call appends "S.<event> <args>" to log, and the tests compare the whole log in
    // one check.
    RecordingScene scene {"S", &log};
};

} // namespace

TEST_F(InputRouting, ButtonsAndMovesReachTheSceneInClientPixels)
{
    RouteWindowMessage(Msg(MessageKind::MouseMove, 5, 5)); // button up: no scene call
    RouteWindowMessage(Msg(MessageKind::LeftButtonDown, 10, 20));
    EXPECT_TRUE(g_leftButtonDown);
    // With the left button held, moves are forwarded unchanged, negative coordinates included.
    RouteWindowMessage(Msg(MessageKind::MouseMove, 11, -2));
    RouteWindowMessage(Msg(MessageKind::LeftButtonUp, 12, 22));
    EXPECT_FALSE(g_leftButtonDown);
    RouteWindowMessage(Msg(MessageKind::MouseMove, 13, 23));
    RouteWindowMessage(Msg(MessageKind::LeftButtonDown, 1, 1));
    // A right press while the left is held sends MouseCancel and drops the left flag. The
    // following move is not forwarded but still sets the pointer to 4,4.
    RouteWindowMessage(Msg(MessageKind::RightButtonDown, 2, 3));
    EXPECT_FALSE(g_leftButtonDown);
    RouteWindowMessage(Msg(MessageKind::MouseMove, 4, 4));
    EXPECT_EQ(log, (std::vector<std::string> {"S.MouseDown 10,20", "S.MouseMove 11,-2", "S.MouseUp 12,22",
                                              "S.MouseDown 1,1", "S.MouseCancel"}));
    EXPECT_EQ(g_pointerX, 4.0f);
    EXPECT_EQ(g_pointerY, 4.0f);
}

TEST_F(InputRouting, WheelNotchIsAPressAMoveAndACancel)
{
    // One notch of +120 becomes a press at -100,-100, then a move to y = -100 + 120 = 20, then a
    // cancel.
    WindowMessage up = Msg(MessageKind::MouseWheel);
    up.wheelDelta = 120;
    RouteWindowMessage(up);
    EXPECT_EQ(log, (std::vector<std::string> {"S.MouseDown -100,-100", "S.MouseMove -100,20", "S.MouseCancel"}));
    EXPECT_FALSE(g_leftButtonDown);
    EXPECT_EQ(g_pointerY, 20.0f); // stays where the wheel left it

    log.clear();
    // Pressing first shows the wheel gesture is sent even while the real button is held.
    RouteWindowMessage(Msg(MessageKind::LeftButtonDown, 50, 50));
    WindowMessage down = Msg(MessageKind::MouseWheel);
    // Two notches down add -240 directly: the move lands at -100 - 240 = -340.
    down.wheelDelta = -240;
    RouteWindowMessage(down);
    EXPECT_EQ(log, (std::vector<std::string> {"S.MouseDown 50,50", "S.MouseDown -100,-100", "S.MouseMove -100,-340",
                                              "S.MouseCancel"}));
    EXPECT_TRUE(g_leftButtonDown); // the wheel leaves the button flag alone
}

TEST_F(InputRouting, LeavingTheWindowCancelsAndTheNextMoveReArmsTheReport)
{
    // The pending flag is true after reset; the first move turns it into a leave-tracking request
    // on the pump and clears it.
    EXPECT_TRUE(g_trackLeavePending);
    RouteWindowMessage(Msg(MessageKind::MouseMove, 30, 40));
    EXPECT_FALSE(g_trackLeavePending);
    EXPECT_TRUE(platform::g_messagePump.IsLeaveTracked());

    // The system reports the leave once; the pump forgets the request.
    SDL_Event leave {};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    bool tracked = platform::g_messagePump.IsLeaveTracked();
    std::vector<WindowMessage> out;
    // TranslateEvent turns the SDL leave event into exactly one WindowMessage, which is then
    // routed like any other.
    platform::TranslateEvent(leave, &tracked, &out);
    ASSERT_EQ(out.size(), 1u);
    RouteWindowMessage(out[0]);
    EXPECT_EQ(log, (std::vector<std::string> {"S.MouseCancel"}));
    EXPECT_TRUE(g_trackLeavePending);
    // Leaving sends only a cancel, puts the pointer back at 0,0 and re-arms the pending flag.
    EXPECT_EQ(g_pointerX, 0.0f);
    EXPECT_EQ(g_pointerY, 0.0f);

    // Resetting the pump stands for the system dropping the request after one leave report, so the
    // next move must ask for tracking again.
    platform::g_messagePump.Reset();
    RouteWindowMessage(Msg(MessageKind::MouseMove, 1, 1));
    EXPECT_TRUE(platform::g_messagePump.IsLeaveTracked());
    EXPECT_FALSE(g_trackLeavePending);
}

TEST_F(InputRouting, KeysCharactersAndCloseRequest)
{
    WindowMessage key = Msg(MessageKind::KeyDown);
    // The key code reaches the scene as a plain number: 0x1B is logged as 27.
    key.keyCode = 0x1B;
    WindowMessage ch = Msg(MessageKind::Char);
    ch.unit = 8;
    RouteWindowMessage(key);
    RouteWindowMessage(ch);
    EXPECT_EQ(log, (std::vector<std::string> {"S.KeyDown 27", "S.Char 8"}));

    // Closing the window pauses the audio and posts the quit message; the
    // scene hears nothing of it.
    FakeSoundHost sound;
    // The router pauses audio through the global g_soundHost, so the fake is installed only around
    // the close message and removed before it goes out of scope.
    g_soundHost = &sound;
    RouteWindowMessage(Msg(MessageKind::Close));
    g_soundHost = nullptr;
    EXPECT_EQ(sound.pauses, 1);
    WindowMessage taken;
    // The close request shows up as a Quit message queued on the pump rather than as a scene call.
    ASSERT_TRUE(platform::g_messagePump.Peek(&taken));
    EXPECT_EQ(taken.kind, MessageKind::Quit);
    EXPECT_EQ(log, (std::vector<std::string> {"S.KeyDown 27", "S.Char 8"}));

    // Without a scene nothing is called and nothing breaks.
    g_currentScene = nullptr;
    log.clear();
    // With no scene, the button, wheel and key messages are each dropped and the log stays empty.
    RouteWindowMessage(Msg(MessageKind::LeftButtonDown, 1, 1));
    WindowMessage wheel = Msg(MessageKind::MouseWheel);
    wheel.wheelDelta = 120;
    RouteWindowMessage(wheel);
    RouteWindowMessage(key);
    EXPECT_TRUE(log.empty());
}
