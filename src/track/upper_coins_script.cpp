/*
 * Lays the flight's coins in a routine that does one coin's work, then waits. Each pass moves z on
 * by the gap, takes a coin from the shared pool, places it and activates it, which also stops the
 * pool from handing it out again. UpperCoinsScript supplies the routine and picks the lane for
 * each new stretch.
 */
#include "track/upper_coins_script.h"

#include "core/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "player/player_script.h"
#include "track/block_script.h"
#include "track/object_pooling_manager.h"

namespace ld {

namespace {

// Reads everything through the class-wide instances at every step: the routine runs on another
// component and may outlive this one.
engine::Routine LayJetpackCoins() {
  const PlayerScript* runner = PlayerScript::instance;
  int count = 0;
  float x = LaneX(runner ? runner->currentLane : 1);
  float z = (runner ? runner->transform().position().z : 0.0f) + UpperCoinsScript::kLineStart;
  for (;;) {
    const GameManager* game = GameManager::instance;
    ObjectPoolingManager* pools = ObjectPoolingManager::instance;
    if (!game || !pools || !pools->coinPool || count >= game->numberOfUpperCoins) break;
    ++count;
    // The lane changes before the tenth coin is placed: 25 coins make stretches of 9, 10 and 6.
    if (count % UpperCoinsScript::kCoinsPerSwing == 0 && UpperCoinsScript::instance)
      x = UpperCoinsScript::instance->getCoinXPos(x);
    // z moves on even when the pool returns null, leaving a gap in the line.
    z += game->gapBetweenCoins;
    if (engine::GameObject* coin = pools->coinPool->GetObject()) {
      coin->transform().SetPosition({x, game->jetPackHeight, z});
      coin->SetActive(true);
    }
    co_await engine::WaitForSeconds{0.01f};
  }
}

}  // namespace

engine::Routine UpperCoinsScript::CreateJetpackCoins() {
  return LayJetpackCoins();
}

float UpperCoinsScript::getCoinXPos(float pos) {
  if (pos != 0.0f) return LaneX(1);
  return engine::Random::Range(0, 2) == 0 ? LaneX(0) : LaneX(2);
}

}  // namespace ld
