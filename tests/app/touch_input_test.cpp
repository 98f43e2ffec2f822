// Touches and the phone's back key as SDL delivers them: events go through SDL's own queue (pushed,
// then polled as the front end polls them) into the input mapper, one frame per event, and the
// test reads the pointer edges the engine would see.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include "platform/sdl/input_mapper.h"
#include "platform/sdl/phone_hints.h"
#include "support/sdl_events.h"

namespace {

using ld::engine::InputState;
using ld::sdl::InputMapper;
namespace ev = ld::testing::sdl_events;

class TouchInputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  static void TearDownTestSuite() { SDL_Quit(); }
  void SetUp() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // A high-density phone: window coordinates are half the drawable's pixels.
    mapper.SetSizes({360, 640}, {720, 1280});
  }

  // Each event is one frame: pushed through SDL, polled, mapped; what the frame saw is noted.
  std::vector<std::string> Play(const std::vector<SDL_Event>& events) {
    std::vector<std::string> seen;
    for (SDL_Event e : events) {
      EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
      SDL_Event polled;
      while (SDL_PollEvent(&polled)) mapper.Handle(polled, input);
      mapper.BeginFrame(input);
      const auto at = [&] {
        return std::to_string(int(input.pointer.x)) + "," + std::to_string(int(input.pointer.y));
      };
      if (input.primaryPressed) seen.push_back("down " + at());
      if (input.primaryReleased) seen.push_back("up " + at());
      if (input.backPressed) seen.push_back("back");
      input.BeginFrame();
    }
    return seen;
  }

  InputMapper mapper;
  InputState input;
};

TEST_F(TouchInputTest, FingerSwipeWithNormalisedCoordinatesReachesThePointerInPixels) {
  const auto seen = Play({
      ev::Finger(SDL_FINGERDOWN, 0.5f, 0.75f, 7),
      ev::Finger(SDL_FINGERMOTION, 0.25f, 0.75f, 7),
      ev::Finger(SDL_FINGERUP, 0.125f, 0.75f, 7),
  });
  // y up: three quarters down the window is a quarter up the drawable.
  EXPECT_EQ(seen, (std::vector<std::string>{"down 360,320", "up 90,320"}));
  EXPECT_FALSE(input.primaryHeld);
}

TEST_F(TouchInputTest, ASecondFingerNeverConfusesTheSwipeInProgress) {
  const auto seen = Play({
      ev::Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1),
      ev::Finger(SDL_FINGERDOWN, 0.875f, 0.875f, 2),    // a thumb lands beside it
      ev::Finger(SDL_FINGERMOTION, 0.125f, 0.125f, 2),  // and moves far away
      ev::Finger(SDL_FINGERMOTION, 0.5f, 0.25f, 1),
      ev::Finger(SDL_FINGERUP, 0.125f, 0.125f, 2),  // the thumb lifts first: no release
      ev::Finger(SDL_FINGERUP, 0.5f, 0.25f, 1),
      // A finger that lands after the first one lifted is the pointer; late events of a lifted
      // finger change nothing.
      ev::Finger(SDL_FINGERDOWN, 0.875f, 0.875f, 3),
      ev::Finger(SDL_FINGERMOTION, 0.25f, 0.875f, 1),
      ev::Finger(SDL_FINGERDOWN, 0.125f, 0.125f, 4),
      ev::Finger(SDL_FINGERUP, 0.875f, 0.875f, 3),
      // Finger 4 went down while 3 held the pointer: lifting it is no release.
      ev::Finger(SDL_FINGERMOTION, 0.5f, 0.5f, 4),
      ev::Finger(SDL_FINGERUP, 0.5f, 0.5f, 4),
  });
  EXPECT_EQ(seen,
            (std::vector<std::string>{"down 360,640", "up 360,960", "down 630,160", "up 630,160"}));
}

TEST_F(TouchInputTest, EchoesBetweenMouseAndTouchCountOnce) {
  // SDL echoes a touch as mouse events (which = SDL_TOUCH_MOUSEID), and on phones a mouse as
  // touches (touchId = SDL_MOUSE_TOUCHID); whichever comes first, each press counts once.
  const auto seen = Play({
      ev::Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1),
      ev::Mouse(SDL_MOUSEBUTTONDOWN, 180, 320, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
      ev::Mouse(SDL_MOUSEMOTION, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
      ev::Finger(SDL_FINGERUP, 0.5f, 0.25f, 1),
      ev::Mouse(SDL_MOUSEBUTTONUP, 180, 160, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
      // A mouse on a phone: the touch SDL makes of it arrives before the mouse's own events.
      ev::Finger(SDL_FINGERDOWN, 0.25f, 0.5f, 0, SDL_MOUSE_TOUCHID),
      ev::Mouse(SDL_MOUSEBUTTONDOWN, 90, 320),
      ev::Finger(SDL_FINGERMOTION, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID),
      ev::Mouse(SDL_MOUSEMOTION, 180, 320),
      ev::Finger(SDL_FINGERUP, 0.5f, 0.5f, 0, SDL_MOUSE_TOUCHID),
      ev::Mouse(SDL_MOUSEBUTTONUP, 180, 320),
  });
  EXPECT_EQ(seen,
            (std::vector<std::string>{"down 360,640", "up 360,960", "down 180,640", "up 360,640"}));
}

TEST_F(TouchInputTest, AndroidBackKeyIsTheBackKeyLikeEscape) {
  const auto seen = Play({
      ev::Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK),
      ev::Key(SDL_KEYUP, SDL_SCANCODE_AC_BACK),
      ev::Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE),
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"back", "back"}));
}

TEST_F(TouchInputTest, PhoneHintsKeepTheBackKeyForTheGameAndThePortraitScreen) {
  ld::sdl::ApplyPhoneHints();
  EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, SDL_FALSE));
  EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_TRUE));
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_ORIENTATIONS), "Portrait PortraitUpsideDown");
}

}  // namespace
