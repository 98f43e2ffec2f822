/*
 * Turns a trigger contact into its game effect through one chain of tag comparisons. Coins and
 * gems go to the HUD and are then switched off by Pickup; power-ups start their effect in
 * PlayerPowerManager, raise a counter, report to the objectives and are destroyed. Obstacles lead
 * to Die, which ends the run before it looks for a clip to play. The managers are reached through
 * instance pointers that may be null, so a missing one costs only its own part of the effect.
 */
#include "player/player_collision_detector.h"

#include <charconv>
#include <string>

#include "audio/sound_fx_manager.h"
#include "core/game_manager.h"
#include "core/game_play_gui.h"
#include "core/selected_character.h"
#include "platform/engine/animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/physics.h"
#include "player/player_power_manager.h"
#include "player/player_script.h"
#include "progress/objective_manager.h"

namespace ld {

namespace {

// Without a power manager the runner counts as not flying, so obstacles still end the run.
bool Flying() {
  return PlayerPowerManager::instance && PlayerPowerManager::instance->isJetpackEnabled;
}

}  // namespace

void PlayerCollisionDetector::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& touched = other.gameObject();
  // A view into the object's own tag, so it must not be read once the object has been destroyed.
  const std::string_view tag = touched.tag;
  if (tag == "Coin") {
    if (GamePlayGUI::instance) GamePlayGUI::instance->OnCoinCollected();
    Pickup(touched);
  } else if (tag == "Gem") {
    if (GamePlayGUI::instance) GamePlayGUI::instance->OnGemCollected();
    Pickup(touched);
  } else if (tag == "Side Collider") {
    // Undoes the lane change in the runner's state only; nothing is moved here.
    if (PlayerScript* runner = PlayerScript::instance) runner->currentLane = runner->previousLane;
  } else if (tag == "SmallBarigade") {
    if (!Flying()) Die("DeathOne", touched);
  } else if (tag == "LargeBarigade") {
    // A roll helps under this obstacle alone; the small barricade and the train ask only about a
    // flight.
    const bool rolling = PlayerScript::instance && PlayerScript::instance->isRolling;
    if (!Flying() && !rolling) Die("DeathTwo", touched);
  } else if (tag == "Train") {
    if (!Flying()) Die("DeathTwo", touched);
  } else if (tag == "MagnetPower") {
    if (PlayerPowerManager* power = PlayerPowerManager::instance) power->EnableMagnet();
    // Counted before ObjectiveCheck, which reports the total: the third magnet passes 3. The count
    // rises even when no manager was there to start the effect.
    ++_Magnets;
    ObjectiveCheck();
    engine::Destroy(touched);
  } else if (tag == "JatPackPower" || tag == "Unicorn") {
    if (PlayerPowerManager* power = PlayerPowerManager::instance) {
      if (tag == "Unicorn")
        power->EnableUnicorn();
      else
        power->EnableJetPack();
    }
    ++_Flights;
    ObjectiveCheck();
    engine::Destroy(touched);
  } else if (tag == "BoomStick") {
    if (PlayerPowerManager* power = PlayerPowerManager::instance) power->EnableBoomStick();
    // The boom stick has a count of its own, but it is _Flights that reaches the objectives.
    ++BoomStick;
    ++_Flights;
    ObjectiveCheck();
    engine::Destroy(touched);
  } else if (tag == "BoostPower") {
    if (PlayerPowerManager* power = PlayerPowerManager::instance) power->Enable_Multiplier();
    ++_BoostPower;
    ObjectiveCheck();
    engine::Destroy(touched);
  } else if (tag == "Alphabet") {
    OnLetter(touched);
  }
}

void PlayerCollisionDetector::Pickup(engine::GameObject& touched) {
  if (SoundFxManager::instance && SoundFxManager::instance->coinCollectSound)
    SoundFxManager::instance->coinCollectSound->Play();
  if (coinPfx) coinPfx->emitting = true;
  // Called by name, so the method has to stay in the LD_NAMED_METHODS list and the string has to
  // match its spelling.
  Invoke("StopCoinPfxEmition", kSparkleTime);
  // Switched off instead of destroyed, unlike the power-ups, so the object itself remains.
  touched.SetActive(false);
}

void PlayerCollisionDetector::StopCoinPfxEmition() {
  if (coinPfx) coinPfx->emitting = false;
}

void PlayerCollisionDetector::ObjectiveCheck() {
  _ObjectiveManager* objectives = _ObjectiveManager::Instance;
  if (!objectives) return;
  // At most one objective is reported in a call, and the order decides: while "Magnet" is current,
  // a flight pick-up reports the magnet total again and the flights wait in their counter.
  if (objectives->GetCurrentObjective("Magnet")) {
    objectives->IsObjectiveComplete(_Magnets, "Magnet");
  } else if (objectives->GetCurrentObjective("JetPack")) {
    objectives->IsObjectiveComplete(_Flights, "JetPack");
  } else if (objectives->GetCurrentObjective("ScoreBooster")) {
    objectives->IsObjectiveComplete(_BoostPower, "ScoreBooster");
  }
}

void PlayerCollisionDetector::Die(std::string_view clip, const engine::GameObject& hit) {
  engine::Log(
      "PlayerCollisionDetector",
      "hit " + hit.tag + " of " +
          (hit.transform().parent() ? hit.transform().parent()->gameObject().name : hit.name));
  // Comes before the early returns below, so the run ends even when there is no model or animation
  // to show it.
  if (GameManager::instance) GameManager::instance->GameIsOver();
  PlayerScript* runner = PlayerScript::instance;
  if (!runner || !runner->playerFBX) return;
  auto* clips = runner->playerFBX->GetComponent<engine::Animation>();
  if (!clips) return;
  std::string name(clip);
  // Character 0 has its own clip names: "DeathOne" becomes "DeathOne_d1".
  if (SelectedCharacterIndex() == 0) name += "_d1";
  clips->Play(name);
}

void PlayerCollisionDetector::OnLetter(engine::GameObject& letter) {
  // A letter carries its position in the day's word as its name; any other name is not a letter
  // the challenge can take, and is only removed.
  int index = -1;
  const std::string& name = letter.name;
  // The whole name must be a number: "3" gives 3, while "3a" stops short of the end and an empty
  // name is an error. from_chars accepts a minus sign, hence the separate test for negative
  // values.
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  if (error != std::errc() || end != name.data() + name.size() || index < 0) {
    engine::LogWarning("PlayerCollisionDetector",
                       "letter pick-up named '" + name + "' has no letter index; ignored");
  } else if (PlayerPowerManager::instance) {
    PlayerPowerManager::instance->OnAlphabetPick(index);
  }
  // Reached on both paths, so a letter with an unusable name does not stay on the track.
  engine::Destroy(letter);
}

}  // namespace ld
