// Pointer, touch and keys turned into the engine's input: y up, one pointer, key swipes made of a
// press and a later drag-release, exactly like a finger.
#include "platform/sdl/input_mapper.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "support/sdl_events.h"

namespace {

using ld::engine::InputState;
using ld::sdl::InputMapper;

using ld::testing::sdl_events::Finger;
using ld::testing::sdl_events::Mouse;

SDL_Event Key(SDL_Scancode code) {
  return ld::testing::sdl_events::Key(SDL_KEYDOWN, code);
}

class InputMapperTest : public ::testing::Test {
 protected:
  // Equal sizes keep the scale at 1, so the numbers in most tests only need y turned over: 800 -
  // y.
  void SetUp() override { mapper.SetSizes({450, 800}, {450, 800}); }
  InputMapper mapper;
  InputState input;
};

TEST_F(InputMapperTest, MousePressDragReleaseWithYUp) {
  // SDL counts y from the top, so 700 in a window 800 high becomes 100 from the bottom.
  mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 700), input);
  EXPECT_TRUE(input.primaryPressed);
  EXPECT_EQ(input.pressPosition, glm::vec2(100, 100));
  input.BeginFrame();
  // The drag ends at 800 - 500 = 300. The press flag was cleared before it, so what follows
  // belongs to the second frame.
  mapper.Handle(Mouse(SDL_MOUSEMOTION, 100, 500), input);
  mapper.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 500), input);
  EXPECT_TRUE(input.primaryReleased);
  EXPECT_FALSE(input.primaryHeld);
  EXPECT_EQ(input.pointer, glm::vec2(100, 300));
}

TEST_F(InputMapperTest, HighDpiDrawableScalesPositions) {
  // The drawable is twice the window in both directions: x 450 becomes 900, and y 0, the top edge,
  // becomes 1600.
  mapper.SetSizes({450, 800}, {900, 1600});
  mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 450, 0), input);
  EXPECT_EQ(input.pointer, glm::vec2(900, 1600));
}

TEST_F(InputMapperTest, RightButtonIsSecondaryAndTouchMouseEchoesAreIgnored) {
  mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT), input);
  EXPECT_TRUE(input.secondaryPressed);
  EXPECT_FALSE(input.primaryPressed);
  // SDL marks mouse events it makes from touches with this id. The finger event has already
  // pressed the pointer, so the echo has to be dropped.
  mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), input);
  EXPECT_FALSE(input.primaryPressed) << "a touch must not press twice";
}

TEST_F(InputMapperTest, FirstFingerIsThePointerOthersAreIgnored) {
  // Finger positions are fractions of the window with y down: 0.5 * 450 = 225 and (1 - 0.25) * 800
  // = 600.
  mapper.Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 1), input);
  EXPECT_TRUE(input.primaryPressed);
  EXPECT_EQ(input.pointer, glm::vec2(225, 600));
  // Clears the first finger's press, so that the flags checked below show only what the second
  // finger does.
  input.BeginFrame();
  mapper.Handle(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2), input);
  mapper.Handle(Finger(SDL_FINGERUP, 0.1f, 0.1f, 2), input);
  EXPECT_FALSE(input.primaryPressed);
  EXPECT_FALSE(input.primaryReleased);
  // Only the finger that pressed can release. The second one has come and gone without ending the
  // first one's hold.
  mapper.Handle(Finger(SDL_FINGERUP, 0.5f, 0.5f, 1), input);
  EXPECT_TRUE(input.primaryReleased);
  EXPECT_EQ(input.pointer, glm::vec2(225, 400));
}

TEST_F(InputMapperTest, KeysPlayASwipeFromTheCentreOverTwoFrames) {
  struct Case {
    SDL_Scancode key;
    glm::vec2 end;
  };
  const Case cases[] = {
      {SDL_SCANCODE_LEFT, {125, 400}},  {SDL_SCANCODE_A, {125, 400}},
      {SDL_SCANCODE_RIGHT, {325, 400}}, {SDL_SCANCODE_D, {325, 400}},
      {SDL_SCANCODE_UP, {225, 500}},    {SDL_SCANCODE_W, {225, 500}},
      {SDL_SCANCODE_DOWN, {225, 300}},  {SDL_SCANCODE_S, {225, 300}},
  };
  // Each case has a fresh input state but shares the mapper, so a swipe left unfinished by one key
  // would spoil the next. That is why `swipePending` is checked at the end of each turn.
  for (const Case& c : cases) {
    InputState state;
    mapper.Handle(Key(c.key), state);
    // Handling the key only queues the swipe. The press appears here and the release one frame
    // later, so the game never gets both in one frame.
    mapper.BeginFrame(state);
    EXPECT_TRUE(state.primaryPressed);
    EXPECT_FALSE(state.primaryReleased);
    EXPECT_EQ(state.pressPosition, glm::vec2(225, 400));
    state.BeginFrame();
    mapper.BeginFrame(state);
    EXPECT_TRUE(state.primaryReleased) << SDL_GetScancodeName(c.key);
    EXPECT_EQ(state.pointer, c.end) << SDL_GetScancodeName(c.key);
    EXPECT_FALSE(mapper.swipePending());
  }
}

TEST_F(InputMapperTest, KeySwipeWaitsWhileAFingerHoldsThePointer) {
  // The held button owns the one pointer, and a key swipe played now would move it and release it.
  // The swipe is kept waiting instead of being lost.
  mapper.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), input);
  mapper.Handle(Key(SDL_SCANCODE_LEFT), input);
  input.BeginFrame();
  mapper.BeginFrame(input);
  EXPECT_FALSE(input.primaryPressed);
  EXPECT_TRUE(mapper.swipePending());
  // After the release the swipe starts with the next frame, once the release flag has been
  // cleared.
  mapper.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 10), input);
  input.BeginFrame();
  mapper.BeginFrame(input);
  EXPECT_TRUE(input.primaryPressed);
}

TEST_F(InputMapperTest, EscapeIsTheBackKeyPIsThePauseKeyAndRepeatsAreIgnored) {
  mapper.Handle(Key(SDL_SCANCODE_ESCAPE), input);
  EXPECT_TRUE(input.backPressed);
  EXPECT_FALSE(input.pausePressed);
  // A separate state for each key keeps the flag set by Escape from showing up in the checks for
  // P.
  InputState paused;
  mapper.Handle(Key(SDL_SCANCODE_P), paused);
  EXPECT_TRUE(paused.pausePressed);
  EXPECT_FALSE(paused.backPressed) << "P must not open the main menu's exit panel";
  InputState other;
  SDL_Event repeat = Key(SDL_SCANCODE_LEFT);
  // SDL repeats the key-down event while a key is held. Without this check a held arrow would
  // queue one swipe after another.
  repeat.key.repeat = 1;
  mapper.Handle(repeat, other);
  EXPECT_FALSE(mapper.swipePending());
}

}  // namespace
