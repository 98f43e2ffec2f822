// Game controllers: their buttons and stick become the same swipes the keys and a finger make in a
// run, and move the interface focus on menus; controllers plugged in and out while the game runs.
#include <gtest/gtest.h>

#include <SDL.h>

#include "core/my_game.h"
#include "core/pause_screen_script.h"
#include "platform/engine/engine_impl.h"
#include "platform/sdl/input_mapper.h"
#include "scenes/scene_registry.h"
#include "support/run_scene_fixture.h"

namespace {

using ld::engine::InputState;
using ld::sdl::InputMapper;

// Builds only the press; the tests send no release event, so a button has to act on the press
// alone. `which` is the instance id of the controller, 0 unless the caller gives another.
SDL_Event Button(SDL_GameControllerButton button, SDL_JoystickID which = 0) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.which = which;
  e.cbutton.button = static_cast<Uint8>(button);
  e.cbutton.state = SDL_PRESSED;
  return e;
}

// SDL reports an axis as a signed 16-bit number, so `value` has to stay within -32768 to 32767 or
// the cast changes it.
SDL_Event Stick(SDL_GameControllerAxis axis, int value, SDL_JoystickID which = 0) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = which;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(value);
  return e;
}

// The swipe the mapper plays over its next two frames: press at the centre, release away from it.
glm::vec2 PlayedSwipe(InputMapper& mapper, InputState& input) {
  // A swipe has to be waiting in the mapper already, because handling the event only queues it and
  // this call turns it into a press.
  mapper.BeginFrame(input);
  EXPECT_TRUE(input.primaryPressed);
  const glm::vec2 from = input.pressPosition;
  // Clears the one-frame flags, so that the release checked below can only come from the second
  // frame.
  input.BeginFrame();
  mapper.BeginFrame(input);
  EXPECT_TRUE(input.primaryReleased);
  const glm::vec2 to = input.pointer;
  input.BeginFrame();
  // Dividing by the swipe length leaves a unit direction with y up. From the centre (225, 400) a
  // left swipe ends at (125, 400), which gives (-100, 0) / 100 = (-1, 0).
  return (to - from) / InputMapper::kKeySwipePixels;
}

class Gamepad : public ::testing::Test {
 protected:
  // Window and drawable are the same size, so positions are not scaled and key swipes start at
  // (225, 400).
  void SetUp() override { mapper.SetSizes({450, 800}, {450, 800}); }
  InputMapper mapper;
  InputState input;
};

TEST_F(Gamepad, InARunButtonsAreSwipesAndStartIsTheBackKey) {
  const struct {
    SDL_GameControllerButton button;
    glm::vec2 swipe;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {-1, 0}}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {1, 0}},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, {0, 1}},    {SDL_CONTROLLER_BUTTON_A, {0, 1}},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {0, -1}}, {SDL_CONTROLLER_BUTTON_B, {0, -1}},
  };
  // PlayedSwipe plays each swipe to its release before the next button is handled, so a case never
  // reads the swipe of the one before it.
  for (const auto& c : cases) {
    mapper.Handle(Button(c.button), input);
    EXPECT_EQ(PlayedSwipe(mapper, input), c.swipe)
        << SDL_GameControllerGetStringForButton(c.button);
  }
  mapper.Handle(Button(SDL_CONTROLLER_BUTTON_START), input);
  EXPECT_TRUE(input.backPressed);
  EXPECT_FALSE(mapper.swipePending());
}

TEST_F(Gamepad, OnMenusButtonsMoveAndPressTheFocus) {
  // The mapper picks between swipes and focus moves when it handles an event, so the mode has to
  // be set before the first button.
  mapper.SetMenuNavigation(true);
  mapper.Handle(Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), input);
  // y points up here as it does for swipes, so down is -1.
  EXPECT_EQ(input.navigate, glm::ivec2(0, -1));
  input.BeginFrame();
  mapper.Handle(Button(SDL_CONTROLLER_BUTTON_A), input);
  EXPECT_TRUE(input.submitPressed);
  input.BeginFrame();
  mapper.Handle(Button(SDL_CONTROLLER_BUTTON_B), input);
  EXPECT_TRUE(input.backPressed);
  EXPECT_FALSE(mapper.swipePending()) << "nothing reaches the swipe path on a menu";
}

TEST_F(Gamepad, OnMenusKeysMoveAndPressTheFocusTooAndInARunArrowsStaySwipes) {
  // Takes the modifier as well, since Shift is what turns Tab from a step forwards into a step
  // backwards.
  const auto key = [](SDL_Scancode code, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    return e;
  };
  mapper.SetMenuNavigation(true);
  // `navigate` is a move in a direction with y up, while `next` is a step through the focus order:
  // 1 for Tab and -1 for Shift+Tab.
  const struct {
    SDL_Scancode code;
    Uint16 mod;
    glm::ivec2 navigate;
    int next;
    bool submit;
  } cases[] = {
      {SDL_SCANCODE_UP, KMOD_NONE, {0, 1}, 0, false},
      {SDL_SCANCODE_LEFT, KMOD_NONE, {-1, 0}, 0, false},
      {SDL_SCANCODE_D, KMOD_NONE, {1, 0}, 0, false},
      {SDL_SCANCODE_TAB, KMOD_NONE, {0, 0}, 1, false},
      {SDL_SCANCODE_TAB, KMOD_LSHIFT, {0, 0}, -1, false},
      {SDL_SCANCODE_RETURN, KMOD_NONE, {0, 0}, 0, true},
      {SDL_SCANCODE_SPACE, KMOD_NONE, {0, 0}, 0, true},
  };
  // All three results are compared for every key, so a key that moves the focus must not also
  // submit. Clearing the input at the end of each turn keeps one key's result out of the next
  // case.
  for (const auto& c : cases) {
    mapper.Handle(key(c.code, c.mod), input);
    EXPECT_EQ(input.navigate, c.navigate) << SDL_GetScancodeName(c.code);
    EXPECT_EQ(input.navigateNext, c.next) << SDL_GetScancodeName(c.code);
    EXPECT_EQ(input.submitPressed, c.submit) << SDL_GetScancodeName(c.code);
    input.BeginFrame();
  }
  mapper.Handle(key(SDL_SCANCODE_ESCAPE), input);
  EXPECT_TRUE(input.backPressed);
  EXPECT_FALSE(mapper.swipePending());
  // The same mapper goes back to run mode, where the left arrow that moved the focus above has to
  // queue a swipe again.
  mapper.SetMenuNavigation(false);
  mapper.Handle(key(SDL_SCANCODE_LEFT), input);
  EXPECT_EQ(PlayedSwipe(mapper, input), glm::vec2(-1, 0));
}

TEST_F(Gamepad, AStickPushIsOneStepUntilItComesBack) {
  // Three readings on one side make one swipe. The stick counts as pushed at 30000 and is still
  // held at 12000, so falling back that far neither ends the push nor starts another.
  mapper.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTX, 30000), input);
  mapper.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTX, 32000), input);
  mapper.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTX, 12000), input);  // still pushed
  EXPECT_EQ(PlayedSwipe(mapper, input), glm::vec2(1, 0));
  EXPECT_FALSE(mapper.swipePending()) << "a held stick is one lane change";
  // 2000 is near enough to the centre to end the push, which lets the 20000 after it count as a
  // new one.
  mapper.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTX, 2000), input);
  mapper.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTX, 20000), input);
  EXPECT_EQ(PlayedSwipe(mapper, input), glm::vec2(1, 0)) << "back to the centre and pushed again";
  // Going from 20000 to -20000 gives no reading near the centre, yet the change of side alone has
  // to count as a new push.
  mapper.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTX, -20000), input);  // straight across
  EXPECT_EQ(PlayedSwipe(mapper, input), glm::vec2(-1, 0));
  // The x axis is still at -20000 here, so a push along y must count without x coming back first.
  mapper.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTY, -25000), input);  // SDL's y points down
  EXPECT_EQ(PlayedSwipe(mapper, input), glm::vec2(0, 1));
  mapper.Handle(Stick(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000), input);
  EXPECT_FALSE(mapper.swipePending()) << "triggers play nothing";
}

TEST(GamepadHotPlug, AControllerPluggedInIsOpenedAndItsButtonsPlayUnpluggedItIsClosed) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  InputMapper mapper;
  mapper.SetSizes({450, 800}, {450, 800});
  InputState input;
  // The update makes SDL read the state of its devices and queue events for what changed; the loop
  // then hands them all to the mapper. Without the update a change to the virtual device could go
  // unnoticed.
  const auto pump = [&] {
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) mapper.Handle(e, input);
  };
  // Takes in controllers that are already connected, so the counts below are compared with
  // `before` and not with zero.
  pump();
  const int before = mapper.controllerCount();
  // A virtual pad with six axes, a full set of buttons and no hats. The result is a device index,
  // negative on failure, and not the instance id that events carry.
  const int device =
      SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  pump();
  ASSERT_EQ(mapper.controllerCount(), before + 1);
  // SDL finds a joystick by instance id only once it has been opened, and the test never opens it,
  // so a non-null result shows that the mapper did.
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(joystick, nullptr);
  // This only sets the state of the virtual button; the press event appears when `pump` updates
  // the controllers.
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
  pump();
  EXPECT_EQ(PlayedSwipe(mapper, input), glm::vec2(-1, 0));
  SDL_JoystickDetachVirtual(device);
  pump();
  EXPECT_EQ(mapper.controllerCount(), before);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The real scenes with a controller at the front end's place: its events go through the mapper
// into the engine's input each frame.
class GamepadInGame : public ::testing::Test {
 protected:
  // The mode is chosen from what is on screen before the event is handled, because the mapper
  // decides then whether a button is a swipe or a focus move. Three frames follow: a swipe takes
  // two, press and release, and one more lets the game act on it.
  void Press(SDL_GameControllerButton button) {
    mapper.SetMenuNavigation(engine().impl().ui.hasFocusTargets());
    mapper.Handle(Button(button), engine().input());
    Frames(3);
  }
  // The mapper goes first in each frame, so the engine sees a queued press or release in the same
  // step.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      mapper.BeginFrame(engine().input());
      engine().Step(ld::testing::RunScene::kDt);
    }
  }
  ld::engine::Engine& engine() { return scene.engine(); }
  ld::testing::RunScene scene;
  InputMapper mapper;
};

TEST_F(GamepadInGame, TheRunnerChangesLaneJumpsAndRollsAndStartPausesTheRun) {
  mapper.SetSizes({720, 1280}, {720, 1280});
  scene.Load();
  Press(SDL_CONTROLLER_BUTTON_A);  // the first press starts the run
  ASSERT_EQ(ld::MyGame::gameState, ld::MyGame::GameState::Playing);
  scene.IgnoreObstacles();
  scene.Run(1.0f);
  // Lanes count from the left: one step right reaches lane 2, and the two steps left after it go
  // through 1 to 0.
  Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(scene.runner().currentLane, 2);
  Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(scene.runner().currentLane, 0);
  scene.Run(0.5f);
  Press(SDL_CONTROLLER_BUTTON_A);
  // The height is read early in the jump; the longer run after it gives the runner time to come
  // down before the roll.
  scene.Run(0.15f);
  EXPECT_GT(scene.runnerPosition().y, 0.5f) << "A jumps";
  scene.Run(1.5f);
  Press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(scene.runner().isRolling) << "B rolls";
  Press(SDL_CONTROLLER_BUTTON_START);
  Frames(1);
  ASSERT_NE(ld::PauseScreenScript::instance, nullptr);
  EXPECT_TRUE(ld::PauseScreenScript::instance->paused()) << "Start is the back key: a pause";
  EXPECT_EQ(engine().time().timeScale, 0.0f);
}

TEST_F(GamepadInGame, TheMainMenuIsDrivenWithTheDpadAndA) {
  mapper.SetSizes({720, 1280}, {720, 1280});
  // Scenes are loaded by name, so they have to be registered first.
  ld::scenes::RegisterScenes(engine());
  engine().LoadScene("Main Menu");
  Frames(2);
  // Press asks the same question to choose its mode, so without focus targets the d-pad presses
  // below would become swipes.
  ASSERT_TRUE(engine().impl().ui.hasFocusTargets());
  auto& ui = engine().impl().ui;
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // shows the focus
  ld::engine::Component* first = ui.focused();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(ui.focusVisible());
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_NE(ui.focused(), first) << "the d-pad moves the focus";
  // On the start button, A starts a run.
  ld::engine::GameObject* play = engine().Find("Play Button");
  ASSERT_NE(play, nullptr);
  // Sets the focus directly, so the test does not depend on how many d-pad steps lead to this
  // button.
  ui.Focus(play->GetComponent<ld::engine::Button>());
  Press(SDL_CONTROLLER_BUTTON_A);
  Frames(1);
  EXPECT_EQ(engine().activeSceneName(), "Game Play");
}

}  // namespace
