// The window's remembered placement: only a sane size on a screen that is there is used again, and
// the store's values are checked before they are.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/window_memory.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdl/window_placement.h"

namespace {

using ld::sdl::WindowPlacement;

TEST(WindowPlacement, OnlyAPlaceOnAScreenThatIsThereFits) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
  SDL_Rect screen;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
  const struct {
    WindowPlacement p;
    bool fits;
  } cases[] = {
      {{screen.x + 10, screen.y + 10, 450, 800, false}, true},
      {{screen.x - 300, screen.y + 10, 450, 800, false}, true},  // partly off, title bar reachable
      {{screen.x + screen.w + 500, screen.y, 450, 800, false}, false},  // a monitor unplugged
      {{screen.x + 10, screen.y - 2000, 450, 800, false}, false},
      {{screen.x + 10, screen.y + 10, 20, 800, false}, false},  // too small to use
      {{screen.x + 10, screen.y + 10, 450, 90000, false}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ld::sdl::PlacementFits(c.p), c.fits)
        << c.p.x << "," << c.p.y << " " << c.p.width << "x" << c.p.height;
  SDL_Quit();
}

TEST(WindowPlacement, RemembersThroughTheStoreAndRefusesABadStoredSize) {
  ld::prefs::MemoryStore store;
  ld::prefs::PlayerPrefs::SetStore(&store);
  EXPECT_FALSE(ld::app::LoadWindowPlacement()) << "nothing before the first save";
  ld::app::SaveWindowPlacement({40, 60, 500, 900, true});
  const auto back = ld::app::LoadWindowPlacement();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, 40);
  EXPECT_EQ(back->y, 60);
  EXPECT_EQ(back->width, 500);
  EXPECT_EQ(back->height, 900);
  EXPECT_TRUE(back->fullscreen);
  for (int bad : {0, -5, 100000}) {
    ld::prefs::PlayerPrefs::SetInt("WindowWidth", bad);
    EXPECT_FALSE(ld::app::LoadWindowPlacement()) << bad;
  }
  ld::prefs::PlayerPrefs::SetStore(nullptr);
}

}  // namespace
