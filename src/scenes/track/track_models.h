#pragma once
// The object templates of the track's obstacles and pickups, built from simple shapes.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "scenes/track/track_look.h"

namespace ld::scenes {

using LookPtr = std::shared_ptr<const TrackLook>;

// A template named `name` whose objects `build` makes with the look, held while the template lives.
engine::ObjectTemplate LookTemplate(std::string name, LookPtr look,
                                    engine::GameObject& (*build)(const TrackLook&));

// Pooled objects are built inactive: the caller places them before they take part in contacts.
engine::ObjectTemplate RedTrainTemplate(LookPtr look);
engine::ObjectTemplate GreenTrainTemplate(LookPtr look);
engine::ObjectTemplate SlantTrainTemplate(LookPtr look);
engine::ObjectTemplate SmallBarigadeTemplate(LookPtr look);
engine::ObjectTemplate LargeBarigadeTemplate(LookPtr look);
engine::ObjectTemplate CoinTemplate(LookPtr look);

// Magnet, jetpack, boom stick, unicorn, score booster.
std::vector<engine::ObjectTemplate> PowerUpTemplates(LookPtr look);

// A gem under `parent` at a local position (the root of the gem carries its trigger).
engine::GameObject& AddGem(const TrackLook& look, engine::Transform* parent, glm::vec3 position);

}  // namespace ld::scenes
