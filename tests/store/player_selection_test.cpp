// The character screen on the real main menu: paging, buying characters and outfits with gems,
// trying outfits on, the shop when the gems are short, the stored ownership and selection, and the
// selected character reaching the run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/render.h"
#include "platform/services/host_activity.h"
#include "scenes/characters/character_roster.h"
#include "scenes/characters/character_wardrobe.h"
#include "scenes/main_menu/menu_screen_switcher.h"
#include "store/player_selection.h"
#include "support/main_menu_fixture.h"

namespace ld {
namespace {

using prefs::PlayerPrefs;
using prefs::PlayerPrefsX;
using scenes::MenuScreen;
using scenes::MenuScreenSwitcher;

// Plays the character screen through the real main menu, mostly by clicking named elements, and
// checks what the player sees against what the preferences store keeps. A test first writes gems,
// ownership and selection into store_, then calls Open(), which loads the menu and finds the
// screen's component, and only then clicks. The host here stands in for the platform side and
// counts advert requests for the life of the fixture. Worn outfits are read from the shared
// wardrobe's materials, so the same check works in the menu and after a run has started.
class CountingHost : public services::HostActivity {
 public:
  int tables = 0;
  services::HostCallStatus Call(std::string_view method,
                                std::span<const services::HostArg>) override {
    if (method == "ADShowTable") ++tables;
    return services::HostCallStatus::Done;
  }
};

class CharacterScreen : public testing::MainMenuTest {
 protected:
  // The base constructor has already set the store and registered the scenes, and host_ is built
  // before this body runs, so its address is valid. The destructor body clears the host while
  // host_ still exists; the engine is a base member and is destroyed later, with no host set.
  CharacterScreen() { services::SetCurrentHost(&host_); }
  ~CharacterScreen() override { services::SetCurrentHost(nullptr); }

  // Loads the menu on the store as the test left it and opens the character screen.
  void Open() {
    // Can be called again within one test: the menu is loaded anew from the store's present
    // content and selection_ is looked up again, so screen() refers to the latest menu.
    MainMenuTest::Open();
    Click("Characters Button");
    Step();  // the screen starts before its first frame
    engine::GameObject* panel = engine_.Find("Characters Screen");
    ASSERT_NE(panel, nullptr);
    selection_ = panel->GetComponent<PlayerSelection>();
    ASSERT_NE(selection_, nullptr);
  }
  PlayerSelection& screen() { return *selection_; }
  std::string Label() { return screen().PriceButtonText->text; }
  bool IconShown() { return screen().coinImage->gameObject().activeSelf(); }
  int Gems() { return PlayerPrefs::GetInt("TotalDiamonds", 0); }
  // Reads the texture on the character's shared material rather than a model in the scene. An
  // empty result means no texture is set; an index outside the roster throws from at().
  std::string WornBy(int character) {
    const auto& material = scenes::CharacterWardrobe::instance->playerMaterial.at(character);
    return material->mainTexture ? material->mainTexture->name : "";
  }
  // Outfits are numbered across the whole roster, not per character: 0 is Dash's own and 6 is
  // Juno's own. The index is not checked, so it must be below OutfitCount().
  static std::string Outfit(int outfit) {
    return "Outfit " + std::string(scenes::Outfits()[static_cast<std::size_t>(outfit)].name);
  }
  MenuScreen Current() { return MenuScreenSwitcher::instance->current(); }

  CountingHost host_;
  // Not owned: the component belongs to the loaded menu. Null until Open() has found it.
  PlayerSelection* selection_ = nullptr;
};

TEST_F(CharacterScreen, FreshStoreOpensOnTheFirstCharacterReadyToStart) {
  Open();
  EXPECT_EQ(screen()._currentPlayer, 0);
  EXPECT_EQ(screen().PlayerNameText->text, "Dash");
  EXPECT_EQ(Label(), "开始");
  EXPECT_FALSE(IconShown());
  EXPECT_TRUE(screen()._DressPanel[0]->activeSelf());
  EXPECT_FALSE(screen()._DressPanel[1]->activeSelf());
  EXPECT_FALSE(store_.HasKey("Santa")) << "opening the screen selects nothing";
  // 50 frames at 1/60 s give the slide about 0.83 s, after which the model must rest within a
  // thousandth of CenterPoint.
  Step(50);  // the model has slid to the middle
  EXPECT_NEAR(screen()._Player[0]->transform().position().x, screen().CenterPoint.x, 1e-3f);
}

TEST_F(CharacterScreen, PagingToAnUnownedCharacterShowsItsPriceAndSelectsNothing) {
  Open();
  EXPECT_FALSE(Shown("Character Lock"));
  EXPECT_TRUE(Shown("Outfit 0 Mark")) << "the outfit worn is marked";
  EXPECT_FALSE(Shown("Outfit 1 Mark"));
  Click("Next Character");
  EXPECT_TRUE(Shown("Character Lock")) << "not owned: a lock, and its price";
  EXPECT_EQ(screen().PriceButtonText->color, screen().unpayablePriceColor)
      << "no gems: the price looks out of reach";
  // The count runs from the fixture's start, so opening the menu and paging once together made one
  // request. After three clicks it is three, the click past the last character included.
  EXPECT_EQ(host_.tables, 1);
  EXPECT_EQ(screen()._currentPlayer, 1);
  EXPECT_EQ(screen().PlayerNameText->text, "Juno");
  EXPECT_EQ(Label(), "250");
  EXPECT_TRUE(IconShown());
  EXPECT_FALSE(screen()._DressPanel[0]->activeSelf());
  EXPECT_TRUE(screen()._DressPanel[1]->activeSelf()) << "shown, owned or not";
  // Paging to a character that is not owned leaves the selection key unwritten, so the next run
  // would not use that character.
  EXPECT_FALSE(store_.HasKey("Santa"));
  Click("Next Character");
  Click("Next Character");  // past the last: an advert request, nothing else
  EXPECT_EQ(host_.tables, 3);
  EXPECT_EQ(screen()._currentPlayer, 2);
  EXPECT_EQ(Label(), "500");
  Step(50);
  EXPECT_NEAR(screen()._Player[2]->transform().position().x, screen().CenterPoint.x, 1e-3f);
  // The character paged past has slid out to the right while the new one took the centre.
  EXPECT_NEAR(screen()._Player[1]->transform().position().x, screen().RightPoint.x, 1e-3f);
}

TEST_F(CharacterScreen, BuyingACharacterWithExactlyItsPriceOrOneGemShort) {
  struct Case {
    int gems;
    bool bought;
  };
  // Both sides of the price: 250 gems pay 250 and leave 0, while 249 are one short and must stay
  // untouched. The store is cleared for each case, so the first purchase does not leak into the
  // second.
  for (const Case c : {Case{250, true}, Case{249, false}}) {
    store_.Clear();
    PlayerPrefs::SetInt("TotalDiamonds", c.gems);
    Open();
    Click("Next Character");
    Click("Character Buy Button");
    if (c.bought) {
      EXPECT_EQ(Gems(), 0);
      // The purchase writes the full array for the three characters, including the first, which is
      // owned by default.
      EXPECT_EQ(PlayerPrefsX::GetBoolArray("Owned"), (std::vector<bool>{true, true, false}));
      EXPECT_EQ(PlayerPrefs::GetInt("Santa", -1), 1) << "its own outfit comes with it";
      EXPECT_EQ(Label(), "开始");
      EXPECT_FALSE(IconShown());
      EXPECT_EQ(Current(), MenuScreen::Characters);
    } else {
      EXPECT_EQ(Gems(), 249);
      // An empty array means the key was not written, neither by opening the screen nor by the
      // refused purchase.
      EXPECT_TRUE(PlayerPrefsX::GetBoolArray("Owned").empty());
      EXPECT_EQ(Current(), MenuScreen::Store) << "the shop opens";
      EXPECT_FALSE(screen().CharacterSelection->activeSelf());
      EXPECT_FALSE(store_.HasKey("Santa"));
    }
  }
}

TEST_F(CharacterScreen, AfterAPurchaseEveryGemTotalOfTheMenuShowsTheNewBalance) {
  // Finds the labels by name ending, so a new gem label joins the check once its name follows the
  // pattern. Such an object must carry a Text, as the component is used unchecked. Destroyed
  // objects may still be listed and are skipped. The name goes into the result so that a failure
  // tells which label is stale.
  const auto gemTexts = [this] {
    std::vector<std::string> out;
    for (const engine::GameObject* o : engine_.objects()) {
      const std::string& n = o->name;
      const std::string_view end = " Gems Text";
      if (!o->destroyed() && n.size() > end.size() && n.ends_with(end))
        out.push_back(n + ": " + o->GetComponent<engine::Text>()->text);
    }
    return out;
  };
  PlayerPrefs::SetInt("TotalDiamonds", 1000);
  Open();
  const std::vector<std::string> before = gemTexts();
  // Without this minimum the loops below would pass on an empty list.
  ASSERT_GE(before.size(), 4u) << "the main panel, upgrades, characters and the gem shop";
  Click("Next Character");
  Click("Character Buy Button");  // 250 for the second character
  ASSERT_EQ(Gems(), 750);
  // 1000 - 250 = 750. The colon and space in the ending tie it to the whole number, so a label
  // reading 1750 would not pass.
  for (const std::string& t : gemTexts()) EXPECT_TRUE(t.ends_with(": 750")) << t;
  Click("Outfit 7");  // Juno's "Candy", 40 gems
  Click("Character Buy Button");
  ASSERT_EQ(Gems(), 710);
  const std::string balance = ": 710";
  for (const std::string& t : gemTexts()) EXPECT_TRUE(t.ends_with(balance)) << t;
}

TEST_F(CharacterScreen, TryingOnAnUnownedOutfitThenBuyingIt) {
  PlayerPrefs::SetInt("TotalDiamonds", 100);
  Open();
  Click("Outfit 3");  // Dash's "Night Dots", 90 gems
  EXPECT_EQ(WornBy(0), Outfit(3)) << "tried on, not bought";
  EXPECT_EQ(Label(), "90");
  EXPECT_TRUE(IconShown());
  EXPECT_EQ(Gems(), 100);
  // The same button serves whatever is on show: with an unbought outfit tried on it buys that
  // outfit, and afterwards its label is back to the start text.
  Click("Character Buy Button");
  EXPECT_EQ(Gems(), 10);
  const std::vector<bool> dresses = PlayerPrefsX::GetBoolArray("OwnedDresses");
  // Checked with ASSERT because the next line indexes the array.
  ASSERT_EQ(dresses.size(), static_cast<std::size_t>(scenes::OutfitCount()));
  EXPECT_TRUE(dresses[3]);
  EXPECT_EQ(Label(), "开始");
  // Buying an outfit also stores its wearer as the selected character. The default of -1 tells a
  // stored 0 from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt("Santa", -1), 0);
  Click("Outfit 4");  // 120 gems: too dear now
  Click("Character Buy Button");
  EXPECT_EQ(Gems(), 10) << "not enough for an outfit: nothing happens";
  EXPECT_EQ(Label(), "120");

  // Leaving the screen takes the unbought outfit off and leaves the bought one on.
  Click("Characters Screen Back");
  // Outfit 4 was tried on last, but 3 is the one paid for, so 3 is what remains.
  EXPECT_EQ(WornBy(0), Outfit(3));
}

TEST_F(CharacterScreen, UnboughtOutfitNeverReachesARunAndBackToPreviousStartsOne) {
  PlayerPrefs::SetInt("TotalDiamonds", 1000);
  Open();
  Click("Outfit 2");
  ASSERT_EQ(WornBy(0), Outfit(2));
  screen().BackToPreviousDress();
  EXPECT_EQ(WornBy(0), Outfit(0));
  EXPECT_EQ(Label(), "开始");
  EXPECT_EQ(screen().currentDressIndex, 0) << "the chosen outfit goes back too";
  // Two outfits are tried on in a row. Going back must return to the worn outfit 0, not to 5, the
  // one tried on just before.
  Click("Outfit 5");
  Click("Outfit 1");  // tried on last: the main button would buy it...
  screen().BackToPreviousDress();
  Click("Character Buy Button");  // ...but after going back it starts the run, spending nothing
  EXPECT_EQ(Gems(), 1000);
  // Gives the scene change requested by the button its frames before the active scene is read.
  Step(2);
  EXPECT_EQ(engine_.activeSceneName(), "Game Play");
  EXPECT_EQ(WornBy(0), Outfit(0));

  // A tried-on outfit at the moment a run starts is taken off too.
  engine_.LoadScene("Main Menu");
  Step();
  // This part loads the menu without Open(), so selection_ still refers to the first menu. Use
  // Click() and WornBy() from here on, not screen().
  Click("Characters Button");
  Click("Outfit 4");
  ASSERT_EQ(WornBy(0), Outfit(4));
  // The run is loaded directly, without the start button, so taking the outfit off cannot depend
  // on that button's handler.
  engine_.LoadScene("Game Play");
  Step();
  EXPECT_EQ(WornBy(0), Outfit(0));
}

TEST_F(CharacterScreen, TheChosenOutfitBelongsToOneCharacter) {
  PlayerPrefsX::SetBoolArray("Owned", {true, true, false});
  // Enough gems for the tried-on outfit, so a wrong purchase would show in the balance and not be
  // hidden by a lack of gems.
  PlayerPrefs::SetInt("TotalDiamonds", 1000);
  Open();
  Click("Outfit 3");  // tried on Dash, not bought
  Click("Next Character");
  EXPECT_EQ(screen().currentDressIndex, 6) << "Juno's own outfit";
  EXPECT_EQ(Label(), "开始");
  // Paging to an owned character stores it as the selection at once, without a press of the main
  // button.
  EXPECT_EQ(PlayerPrefs::GetInt("Santa", -1), 1);
  // Called directly because the hidden panel's buttons cannot be reached with a click.
  screen().BuyDressOne(3);  // an outfit of Dash's panel (hidden now): not Juno's
  EXPECT_EQ(WornBy(1), Outfit(6));
  Click("Character Buy Button");
  EXPECT_EQ(Gems(), 1000) << "paging never buys another character's outfit choice";
}

TEST_F(CharacterScreen, OpensOnTheStoredSelectedCharacter) {
  struct Case {
    int santa;
    std::vector<bool> owned;
    int shown;
  };
  // Each row gives the stored selection, the stored ownership and the character the screen must
  // open on. The last two rows own everyone, so only the range of the index can cause the fallback
  // to 0.
  const Case table[] = {
      {2, {true, false, true}, 2},
      {2, {true, false, false}, 0},  // not owned: the first
      {7, {true, true, true}, 0},    // out of range
      {-1, {true, true, true}, 0},
  };
  for (const Case& c : table) {
    store_.Clear();
    PlayerPrefs::SetInt("Santa", c.santa);
    PlayerPrefsX::SetBoolArray("Owned", c.owned);
    Open();
    EXPECT_EQ(screen()._currentPlayer, c.shown) << c.santa;
    EXPECT_EQ(Label(), "开始") << c.santa;
    // No row stores 0, so the default of 0 would expose a key removed on opening.
    EXPECT_EQ(PlayerPrefs::GetInt("Santa", 0), c.santa) << "left as it was";
  }
}

TEST_F(CharacterScreen, StoredOwnershipOfAnyLengthIsLaidOverTheDefaults) {
  // Shorter than the scene's, with the first character marked unowned; longer than the scene's.
  PlayerPrefsX::SetBoolArray("Owned", {false});
  PlayerPrefsX::SetBoolArray("OwnedDresses", std::vector<bool>(40, false));
  PlayerPrefs::SetInt("TotalDiamonds", 250);
  Open();
  // The scene's own counts decide the sizes: one stored entry still gives three characters, and
  // the forty stored outfits are cut to the roster's count.
  EXPECT_EQ(screen().isBuy.size(), 3u);
  EXPECT_TRUE(screen().CharacterOwned(0)) << "owned by default stays owned";
  EXPECT_EQ(screen().newDress.size(), static_cast<std::size_t>(scenes::OutfitCount()));
  EXPECT_TRUE(screen().DressOwned(0));
  EXPECT_EQ(Label(), "开始");
  Click("Next Character");
  Click("Character Buy Button");
  // The purchase saves the merged array, so the first character's stored false becomes true and
  // the missing entries are filled in.
  EXPECT_EQ(PlayerPrefsX::GetBoolArray("Owned"), (std::vector<bool>{true, true, false}));
}

TEST_F(CharacterScreen, ABalanceBelowZeroBuysNothingAndGoesNoLower) {
  PlayerPrefs::SetInt("TotalDiamonds", -5);
  Open();
  Click("Outfit 1");
  Click("Character Buy Button");
  EXPECT_EQ(Gems(), -5);
  EXPECT_FALSE(screen().DressOwned(1));
  // The label stops at zero while the stored balance stays at -5.
  EXPECT_EQ(screen().gemsText->text, "0") << "shown as none";
}

TEST_F(CharacterScreen, TheBoughtCharacterRunsAndCheersWithItsOutfit) {
  // Exactly 250 for Juno plus 40 for the outfit, so both purchases must succeed and leave nothing.
  PlayerPrefs::SetInt("TotalDiamonds", 290);
  Open();
  Click("Next Character");
  Click("Character Buy Button");  // Juno, 250
  Click("Outfit 7");              // "Candy", 40
  Click("Character Buy Button");
  EXPECT_EQ(Gems(), 0);
  // Third press of the same button: first it bought the character, then the outfit, and with
  // nothing left to buy it starts the run.
  Click("Character Buy Button");  // "开始"
  Step(2);
  ASSERT_EQ(engine_.activeSceneName(), "Game Play");
  ASSERT_NE(GameManager::instance, nullptr);
  // One figure per character, in roster order; the run shows the selected one and keeps the first
  // hidden.
  const auto& figures = GameManager::instance->_SantaGirl;
  ASSERT_EQ(figures.size(), 3u);
  EXPECT_FALSE(figures[0]->activeSelf());
  EXPECT_TRUE(figures[1]->activeSelf());
  EXPECT_TRUE(GameManager::instance->_GameOverCharacters[1]->activeSelf());
  EXPECT_EQ(WornBy(1), Outfit(7)) << "the bought outfit is on the run's figure";
}

TEST_F(CharacterScreen, TheMainScreensModelIsTheSelectedCharacterAndOpensTheScreen) {
  PlayerPrefs::SetInt("Santa", 2);
  PlayerPrefsX::SetBoolArray("Owned", {true, false, true});
  // Loaded without Open(), which would go straight on to the character screen, while this test
  // needs the main panel.
  engine_.LoadScene("Main Menu");
  Step();
  engine::GameObject* model = engine_.Find("Menu Character");
  ASSERT_NE(model, nullptr);
  ASSERT_NE(engine_.Find("Menu2_Figure"), nullptr) << "Moko, the stored choice";
  EXPECT_EQ(engine_.Find("Menu0_Figure"), nullptr);
  // Projects a point 1.2 above the model's origin to screen coordinates, so the press follows the
  // model wherever the camera and layout put it.
  const glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(model->transform().position() +
                                                                  glm::vec3(0.0f, 1.2f, 0.0f));
  engine_.input().PressPrimary({at.x, at.y});
  Step();
  engine_.input().ReleasePrimary({at.x, at.y});
  // The screen changes after a short delay. Five frames after the release are about 0.08 s, still
  // on the main panel; with twelve more it is about 0.28 s, past the fifth of a second.
  Step(5);
  EXPECT_EQ(Current(), MenuScreen::Main) << "a fifth of a second later";
  Step(12);
  EXPECT_EQ(Current(), MenuScreen::Characters);
  EXPECT_FALSE(model->activeSelf()) << "the screen's own models stand there now";
}

}  // namespace
}  // namespace ld
