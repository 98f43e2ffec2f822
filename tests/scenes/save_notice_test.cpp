// The notice over every scene while progress cannot be saved: shown with the platform's text,
// hidden when saving works again, kept across scene loads, above the scene's interface, and never
// in the way of a press.
#include "scenes/save_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "core/my_game.h"
#include "platform/engine/engine.h"
#include "platform/prefs/memory_store.h"
#include "platform/prefs/player_prefs.h"
#include "scenes/scene_registry.h"

namespace ld {
namespace {

TEST(SaveNotice, ShowsWhileThePlatformSaysSoAcrossScenes) {
  prefs::MemoryStore store;
  prefs::PlayerPrefs::SetStore(&store);
  MyGame::gameState = MyGame::GameState::None;
  engine::Engine engine;
  scenes::RegisterScenes(engine);
  std::string says;
  scenes::SaveNotice& notice = scenes::BuildSaveNotice([&] { return says; });
  engine.LoadScene("Main Menu");
  constexpr float kDt = 1.0f / 60.0f;
  engine.Step(kDt);
  ASSERT_NE(notice.band, nullptr);
  EXPECT_FALSE(notice.band->activeInHierarchy());

  says = "Progress cannot be saved right now; retrying";
  engine.Step(kDt);
  EXPECT_TRUE(notice.band->activeInHierarchy());
  EXPECT_EQ(notice.text->text, says);
  EXPECT_FALSE(notice.band->GetComponent<engine::Image>()->raycastTarget);
  // Drawn after every canvas of the scene.
  const auto* canvas = notice.gameObject().GetComponent<engine::Canvas>();
  for (engine::GameObject* o : engine.objects()) {
    if (const auto* c = o->GetComponent<engine::Canvas>(); c && c != canvas) {
      EXPECT_LT(c->sortingOrder, canvas->sortingOrder) << o->name;
    }
  }

  engine.LoadScene("Game Play");
  for (int i = 0; i < 3; ++i) engine.Step(kDt);
  ASSERT_NE(engine.Find("Save Notice Band"), nullptr) << "lost in the scene load";
  EXPECT_TRUE(notice.band->activeInHierarchy());

  says.clear();  // saving works again
  engine.Step(kDt);
  EXPECT_FALSE(notice.band->activeInHierarchy());
  prefs::PlayerPrefs::SetStore(nullptr);
}

}  // namespace
}  // namespace ld
