#include "scenes/main_menu/main_menu_scene.h"

#include "audio/clips_when_made.h"
#include "audio/run_sounds.h"
#include "audio/sound_manager.h"
#include "core/main_menu_screen.h"
#include "core/taking_screen_shots.h"
#include "core/ui_manager.h"
#include "core/user_interface_manager.h"
#include "platform/engine/engine.h"
#include "progress/data_manager.h"
#include "progress/missions.h"
#include "scenes/game_play/scene_kit.h"
#include "scenes/main_menu/characters_screen.h"
#include "scenes/main_menu/exit_screen.h"
#include "scenes/main_menu/leaderboard_screen.h"
#include "scenes/main_menu/main_screen.h"
#include "scenes/main_menu/menu_character_model.h"
#include "scenes/main_menu/menu_screen_switcher.h"
#include "scenes/main_menu/mission_lines.h"
#include "scenes/main_menu/missions_screen.h"
#include "scenes/main_menu/settings_screen.h"
#include "scenes/main_menu/sign_in_prompt.h"
#include "scenes/main_menu/sound_icons.h"
#include "scenes/main_menu/store_screen.h"
#include "scenes/main_menu/turntable.h"
#include "scenes/main_menu/upgrades_screen.h"
#include "scenes/ui_kit.h"
#include "services/board_name_editor.h"
#include "services/game_center_screens.h"
#include "services/google_game_center.h"
#include "services/world_board_screen.h"

namespace ld::scenes {

void BuildMainMenu() {
  using kit::Rgb;
  engine::RenderSettings& settings = engine::Engine::current()->renderSettings();
  settings = engine::RenderSettings{};  // the settings outlive scene loads
  settings.fogColor = glm::vec3(Rgb(0x2a3f6b));
  settings.fogStart = 15.0f;
  settings.fogEnd = 90.0f;
  // The saved data must be live in every scene; one kept from an earlier scene wins over this one.
  engine::CreateObject("DataManager").AddComponent<DataManager>();
  engine::GameObject& cameraObject = engine::CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform().localPosition = {0.0f, 4.0f, -10.0f};
  cameraObject.transform().SetLocalEulerAngles({12.0f, 0.0f, 0.0f});
  cameraObject.AddComponent<engine::Camera>().backgroundColor = Rgb(0x2a3f6b);

  // A strip of track under the title, so the menu is not an empty void.
  engine::GameObject& stage = kit::Node("Stage", nullptr, {0.0f, 0.0f, 0.0f});
  auto ground = kit::Paint("MenuGround", Rgb(0x6b7f95));
  kit::Shape("Ground", &stage.transform(), engine::MeshShape::Box, {0, -0.5f, 40}, {10, 1, 100},
             ground);
  auto rail = kit::Paint("MenuRail", Rgb(0xc9a15b));
  for (float x : {-1.6f, 1.6f})
    kit::Shape("Rail", &stage.transform(), engine::MeshShape::Box, {x, 0.05f, 40},
               {0.15f, 0.1f, 100}, rail);

  // The games service front, kept across loads (a later menu's copy removes itself).
  engine::CreateObject("GoogleGameCenter").AddComponent<GoogleGameCenter>();

  // One canvas, one panel per screen; the switcher shows one at a time.
  engine::GameObject& canvas = ui::RootCanvas("Canvas");
  engine::Transform* ct = &canvas.transform();
  auto& switcher = canvas.AddComponent<MenuScreenSwitcher>();
  // The menu's manager on an object of its own: a second one removes only itself.
  auto& menu = engine::CreateObject("UserInterface_Manager").AddComponent<UserInterface_Manager>();
  menu.screens = &switcher;

  const MainScreen main = BuildMainScreen(ct, switcher);
  const UpgradesScreen upgrades = BuildUpgradesScreen(ct, switcher);
  const StoreScreen store = BuildStoreScreen(ct, switcher);
  const CharactersScreen characters = BuildCharactersScreen(ct, switcher, store.frame.root);
  const MissionsScreen missions = BuildMissionsScreen(ct, switcher);
  const LeaderboardScreen leaderboard = BuildLeaderboardScreen(ct, switcher);
  const SettingsScreen settingsScreen = BuildSettingsScreen(ct, switcher);
  const ExitScreen exit = BuildExitScreen(ct, switcher);
  auto screen = [&](MenuScreen s) -> engine::GameObject*& {
    return switcher.screens[static_cast<std::size_t>(s)];
  };
  screen(MenuScreen::Main) = main.root;
  screen(MenuScreen::Upgrades) = upgrades.frame.root;
  screen(MenuScreen::Characters) = characters.frame.root;
  screen(MenuScreen::Store) = store.frame.root;
  screen(MenuScreen::Missions) = missions.frame.root;
  screen(MenuScreen::Leaderboard) = leaderboard.frame.root;
  screen(MenuScreen::Settings) = settingsScreen.frame.root;
  screen(MenuScreen::Exit) = exit.root;

  menu.MainMenu = main.root;
  menu.ExitMenu = exit.root;
  menu.mainMenuCoins = main.coins;
  menu.mainMenuDiamonds = main.gems;
  menu.totalCoins_CS = characters.frame.coins;
  menu.TotalDiamonds_CS = characters.frame.gems;
  menu.Total_Coins_Upgrades = upgrades.frame.coins;
  menu.TotalDiamonds_Upgrades = upgrades.frame.gems;
  menu.Total_CoinsStore = store.frame.coins;
  menu.TotalDiamonds_Store = store.frame.gems;
  // The selected character on the main screen, a 3D button into the character screen; that
  // screen shows its own models in its place. Its figures are the manager's display models, and
  // the stand turns slowly.
  engine::GameObject& model = BuildMenuCharacterModel(switcher);
  characters.selection->hiddenWhileOpen = &model;
  model.AddComponent<Turntable>();
  menu.DemoPlayer = model.GetComponent<MenuCharacterModel>()->figures;
  menu.demoStand = &model;
  if (upgrades.store) upgrades.store->menuTotals = &menu;
  characters.selection->menuTotals = &menu;
  main.start->AddListener(menu, "GameStart");
  store.play->AddListener(menu, "GameStart");
  main.rate->AddListener(menu, "RateUs");
  main.moreGames->AddListener(menu, "MoreApps");
  exit.confirm->AddListener(menu, "GameExit");
  // The missions board: its two lines on the main panel, the whole board on its screen. The board
  // is kept across loads; a later menu's board hands these to the kept one and goes.
  const MissionLines lines = BuildMissionLines(*main.missions);
  auto& board = engine::CreateObject("Missions").AddComponent<Missions>();
  board.Mission1Text = lines.first;
  board.Mission2Text = lines.second;
  board.MissionToggle = {lines.firstMark, lines.secondMark};
  board.boardTexts.assign(missions.lines.begin(), missions.lines.end());
  board.boardToggles.assign(missions.marks.begin(), missions.marks.end());

  // The games service's screens on this machine: the sign-in question over every screen (built
  // last, so it is on top) and the leaderboard screen.
  const SignInPrompt prompt = BuildSignInPrompt(ct);
  auto& service = engine::CreateObject("GameCenterScreens").AddComponent<GameCenterScreens>();
  service.signInPrompt = prompt.root;
  service.screens = &switcher;
  service.boardTitle = leaderboard.title;
  service.emptyNote = leaderboard.emptyNote;
  service.rows = leaderboard.rows;
  prompt.accept->AddListener(service, "AcceptSignIn");
  prompt.refuse->AddListener(service, "RefuseSignIn");
  leaderboard.signOut->AddListener(service, "SignOut");
  main.leaderboard->AddListener(service, "OpenLeaderboard");
  // The world leaderboard's view of the same screen (used when the game has a client of it).
  auto& world = engine::CreateObject("WorldBoardScreen").AddComponent<WorldBoardScreen>();
  world.rows = leaderboard.worldRows;
  world.worldParts = leaderboard.worldParts;
  world.localParts = leaderboard.localParts;
  for (const GameCenterScreens::Row& r : leaderboard.rows) world.localRows.push_back(r.root);
  world.allTimeTab = leaderboard.allTimeTab;
  world.weekTab = leaderboard.weekTab;
  world.emptyNote = leaderboard.emptyNote;
  world.ownRank = leaderboard.ownRank;
  world.signOut = &leaderboard.signOut->gameObject();
  leaderboard.allTimeTab->AddListener(world, "ShowAllTime");
  leaderboard.weekTab->AddListener(world, "ShowWeek");
  auto& nameEditor = world.gameObject().AddComponent<BoardNameEditor>();
  nameEditor.row = leaderboard.nameRow;
  nameEditor.nameText = leaderboard.nameText;
  nameEditor.change = leaderboard.nameChange;
  nameEditor.changeLabel = leaderboard.nameChangeLabel;
  nameEditor.picker = leaderboard.namePicker;
  nameEditor.rule = leaderboard.nameRule;
  leaderboard.nameChange->AddListener(nameEditor, "ChangeOrDone");
  leaderboard.placeLeft->AddListener(nameEditor, "PlaceLeft");
  leaderboard.placeRight->AddListener(nameEditor, "PlaceRight");
  leaderboard.letterUp->AddListener(nameEditor, "LetterUp");
  leaderboard.letterDown->AddListener(nameEditor, "LetterDown");

  // A play button straight into a run, for any screen that wants one.
  canvas.AddComponent<MainMenuScreen>();

  // Screenshots with the right mouse button, for developers (the sample scene is reached with
  // --scene sample only: no player finds it).
  engine::GameObject& tools = engine::CreateObject("Developer Tools");
  tools.AddComponent<UIManager>();
  tools.AddComponent<TakingScreenShots>();

  // The menu music and the sound toggle (the saved flag silences the run too).
  engine::GameObject& soundObject = engine::CreateObject("SoundManager");
  auto& sound = soundObject.AddComponent<_SoundManager>();
  auto& music = soundObject.AddComponent<engine::AudioSource>();
  music.loop = true;
  music.playOnAwake = true;
  music.SetVolume(0.5f);
  sound.MainMenuAudioSource = &music;
  // The clicks on a source of their own, so the effects volume sets them apart from the music.
  engine::GameObject& clickObject = engine::CreateObject("Menu Clicks", &soundObject.transform());
  sound.ButtonClickSource = &clickObject.AddComponent<engine::AudioSource>();
  // The first frame does not wait for the clips' threads: the music starts once it is made.
  auto& clips = soundObject.AddComponent<ClipsWhenMade>();
  clips.AddMusic(sounds::kMenuMusic, music);
  clips.Add(sounds::kButtonClick, [manager = engine::Ref<_SoundManager>(sound)](
                                      std::shared_ptr<const engine::AudioClip> clip) {
    if (manager) manager->ButtonClickClip = std::move(clip);
  });
  sound.MusicOnSprite = SoundOnIcon();
  sound.MusicOffSprite = SoundOffIcon();
  engine::Button& toggle = *main.musicToggle;
  // The icon and the label side by side, apart (the button is wide enough), so a larger text
  // cannot run into the icon.
  engine::Image& icon =
      ui::Panel("Music Icon", &toggle.transform(), ui::kLeft, {22, 0}, {64, 64}, glm::vec4(1.0f));
  sound.MusicOnImage = &icon;
  sound.MusicOnText =
      &ui::Label("Music Label", &toggle.transform(), ui::kRight, {-12, 0}, {170, 80}, "", 30.0f,
                 glm::vec4(1.0f), engine::TextAnchor::MiddleCenter, true);
  toggle.AddListener(sound, "Play_One_Shot_Clip");
  toggle.AddListener(sound, "Mute_Resume_Music");
  // The settings screen's switch is the same toggle; its clicks sound like the menu's.
  settingsScreen.panel.soundSwitch->AddListener(sound, "Play_One_Shot_Clip");
}

}  // namespace ld::scenes
