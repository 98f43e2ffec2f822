/*
 * Builds the low-poly figures out of nested nodes and turns hand-written poses into the clips that
 * move them. Both halves meet in the bone names: the figure builder names each joint prefix plus
 * bone, and the clip maker emits a track under the same name, so a joint renamed in one place must
 * be renamed in the other. Poses hold angles and a hip height in leg lengths; the key functions
 * list them over time, some adjusting them to a figure's style, and the clip maker scales the hip
 * height for each figure. A caller therefore passes the same prefix and style to the figure and to
 * its clips.
 */
#include "scenes/game_play/runner_figure.h"

#include <functional>
#include <utility>

#include "scenes/game_play/scene_kit.h"

namespace ld::scenes {

namespace {

using engine::MeshShape;
using kit::Rgb;

// One pose: Euler degrees per bone (x swings forward/back: negative is forward for limbs; y turns
// toward the figure's left, so a positive hips y brings the left hip forward) and the hips' height
// for legs of length 1.
struct Pose {
  // The neutral standing height, equal to the factor BuildFigure uses to place the hips. A pose
  // that leaves it alone keeps the hips at their rest height.
  float hipsY = 0.95f;
  glm::vec3 hips{0.0f}, spine{0.0f}, head{0.0f};
  glm::vec3 armL{0.0f}, elbowL{0.0f}, armR{0.0f}, elbowR{0.0f};
  glm::vec3 legL{0.0f}, kneeL{0.0f}, legR{0.0f}, kneeR{0.0f};
};

// Time runs on the clip's own scale, from 0 to its length. The key functions list their keys in
// rising time, and MakeClip copies them without sorting.
struct KeyedPose {
  float time;
  Pose pose;
};

using KeysFor = std::function<std::vector<KeyedPose>(const FigureStyle&)>;

glm::vec3 X(float degrees) {
  return {degrees, 0.0f, 0.0f};
}

// The same pose for the other foot forward: limbs swapped, turns about y and z reversed.
Pose Mirror(Pose p) {
  // The swaps come first, so the sign change below acts on values already on their new side. With
  // an arm swing of 55, armL {55, 0, -8} and armR {-55, 0, 8} become armL {-55, 0, -8} and armR
  // {55, 0, 8}: the swing changes sides while each arm keeps its own sideways tilt.
  std::swap(p.legL, p.legR);
  std::swap(p.kneeL, p.kneeR);
  std::swap(p.armL, p.armR);
  std::swap(p.elbowL, p.elbowR);
  // Elbows and knees are left out because the poses bend them about x alone. One given a y or z
  // turn would have to join this list to mirror correctly.
  for (glm::vec3* bone : {&p.hips, &p.spine, &p.head, &p.armL, &p.armR, &p.legL, &p.legR}) {
    bone->y = -bone->y;
    bone->z = -bone->z;
  }
  return p;
}

// Turns keyed poses into bone tracks for every figure, each posed for its own build.
std::shared_ptr<const engine::AnimationClip> MakeClip(std::string name, float length, bool loop,
                                                      const KeysFor& keysFor,
                                                      const std::vector<PosedFigure>& figures) {
  // The clip copies all it needs from the figures and keeps no reference to them, so the caller's
  // list may go away afterwards. An empty list gives a clip with no tracks.
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = loop;
  using Member = glm::vec3 Pose::*;
  // These names must match the nodes made by BuildFigure and Limb, which add the side letter to
  // Arm, Elbow, Leg and Knee. A new bone needs a field in Pose, a row here and a node there.
  const std::pair<const char*, Member> bones[] = {
      {"Hips", &Pose::hips},     {"Spine", &Pose::spine},   {"Head", &Pose::head},
      {"ArmL", &Pose::armL},     {"ElbowL", &Pose::elbowL}, {"ArmR", &Pose::armR},
      {"ElbowR", &Pose::elbowR}, {"LegL", &Pose::legL},     {"KneeL", &Pose::kneeL},
      {"LegR", &Pose::legR},     {"KneeR", &Pose::kneeR}};
  for (const PosedFigure& figure : figures) {
    // The keys are made anew for each figure, since the run reads its arm swing and lean from the
    // style.
    const std::vector<KeyedPose> keys = keysFor(figure.style);
    for (const auto& [bone, member] : bones) {
      engine::BoneTrack track;
      track.bone = figure.prefix + bone;
      // Only the hips get a position track. The other joints keep the offsets the figure was built
      // with, so a wide or long-legged build is not pulled into another's proportions.
      const bool hips = member == &Pose::hips;
      track.hasPosition = hips;
      for (const KeyedPose& k : keys) {
        engine::BoneKey key;
        key.time = k.time;
        key.eulerDegrees = k.pose.*member;
        // The height is in leg lengths, so a neutral 0.95 puts the hips at 0.95 for legs of 1.0
        // and at 0.76 for legs of 0.8. x and z stay 0: a clip lifts and lowers the figure but does
        // not carry it along the track.
        if (hips) key.position = {0.0f, k.pose.hipsY * figure.style.legLength, 0.0f};
        track.keys.push_back(key);
      }
      clip->tracks.push_back(std::move(track));
    }
  }
  return clip;
}

// The run cycle: contact, passing, mirrored contact, mirrored passing. Each arm swings against the
// leg on its side (left leg forward, left arm back), and the shoulders turn against the hips, so
// from behind the elbows pump opposite the knees.
std::vector<KeyedPose> RunKeys(const FigureStyle& s, float length, float swing, bool magnetArm) {
  // The clip's swing and the character's own gait multiply: with a clip swing of 1.15 and an
  // armSwing of 1.15, 55 degrees becomes about 72.7.
  const float arm = 55.0f * swing * s.armSwing;
  Pose contact;
  // The spine hangs from the hips and the head from the spine, so their turns add up: 8 - 16 + 8 =
  // 0. The shoulders end up 8 degrees against the hips while the face still looks straight ahead.
  contact.hips = {0.0f, 8.0f, 0.0f};
  contact.spine = {14.0f + s.lean, -16.0f, 0.0f};
  // Takes back part of the spine's forward lean so that the runner looks ahead. With a lean of 6
  // the spine bends 20 and the head returns 11, leaving 9 degrees.
  contact.head = {-8.0f - s.lean * 0.5f, 8.0f, 0.0f};
  contact.legL = X(-48);
  contact.kneeL = X(18);
  contact.legR = X(34);
  contact.kneeR = X(85);
  contact.armL = {arm, 0.0f, -8.0f};
  contact.elbowL = X(-45);
  contact.armR = {-arm, 0.0f, 8.0f};
  contact.elbowR = X(-100);
  // The left leg carries the body almost upright while the right, its knee folded to 110, swings
  // through. The hips rise from 0.95 to 1.06, which gives the run its bounce twice per cycle.
  Pose passing = contact;
  passing.hipsY = 1.06f;
  passing.hips = glm::vec3(0.0f);
  passing.spine = X(14.0f + s.lean);
  passing.head = X(-8.0f - s.lean * 0.5f);
  passing.legL = X(-6);
  passing.kneeL = X(8);
  passing.legR = X(-18);
  passing.kneeR = X(110);
  passing.armL = {8.0f, 0.0f, -8.0f};
  passing.armR = {-8.0f, 0.0f, 8.0f};
  passing.elbowL = passing.elbowR = X(-75);
  // For a length of 0.46 the keys fall at 0, 0.115, 0.23, 0.345 and 0.46. The last repeats the
  // first so that the loop closes without a jump.
  std::vector<KeyedPose> keys{{0.0f, contact},
                              {length * 0.25f, passing},
                              {length * 0.5f, Mirror(contact)},
                              {length * 0.75f, Mirror(passing)},
                              {length, contact}};
  if (magnetArm)
    for (KeyedPose& k : keys) {
      // Set after mirroring and on all five keys, so the arm stays still through the cycle. Set on
      // the contact pose earlier, it would have moved to the left arm in the mirrored half.
      k.pose.armR = {-88.0f, 0.0f, -8.0f};  // holds the magnet out in front
      k.pose.elbowR = X(-8);
    }
  return keys;
}

// Crouch, spring, knees pulled up to the chest with both arms lifted above the shoulders (from
// behind a small ball with raised hands, never arms held out flat), then legs reaching down.
std::vector<KeyedPose> JumpKeys(const FigureStyle&) {
  Pose launch;
  launch.hipsY = 0.88f;
  launch.spine = X(18);
  launch.legL = X(-30);
  launch.kneeL = X(55);
  launch.legR = X(10);
  launch.kneeR = X(60);
  launch.armL = {35.0f, 0.0f, -10.0f};  // swung back, about to throw up
  launch.armR = {35.0f, 0.0f, 10.0f};
  launch.elbowL = launch.elbowR = X(-25);
  Pose tuck;
  tuck.hipsY = 1.25f;
  tuck.spine = X(26);
  tuck.head = X(-18);
  tuck.legL = X(-120);
  tuck.kneeL = X(150);
  tuck.legR = X(-104);
  tuck.kneeR = X(150);
  tuck.armL = {-145.0f, 0.0f, -22.0f};
  tuck.armR = {-145.0f, 0.0f, 22.0f};
  tuck.elbowL = tuck.elbowR = X(-35);
  // Copied from the tuck, so the hips stay at 1.25 and the back stays rounded while only the limbs
  // open out.
  Pose reach = tuck;
  reach.legL = X(-70);
  reach.kneeL = X(95);
  reach.legR = X(-50);
  reach.kneeR = X(90);
  reach.armL = {-110.0f, 0.0f, -30.0f};
  reach.armR = {-110.0f, 0.0f, 30.0f};
  Pose land;
  land.hipsY = 0.92f;
  land.spine = X(16);
  land.legL = X(-32);
  land.kneeL = X(45);
  land.legR = X(-8);
  land.kneeR = X(38);
  land.armL = {-40.0f, 0.0f, -20.0f};
  land.armR = {-40.0f, 0.0f, 20.0f};
  land.elbowL = land.elbowR = X(-45);
  // The two equal tuck keys hold the ball from 0.12 to 0.4. The last time matches the length of
  // 0.67 that BuildRunnerClips gives the jump clips, so change them together.
  return {{0.0f, launch}, {0.12f, tuck}, {0.4f, tuck}, {0.54f, reach}, {0.67f, land}};
}

// Curled into a ball (chin down, back rounded, hands round the shins) and tumbling once forward.
std::vector<KeyedPose> RollKeys(const FigureStyle&) {
  Pose stand;
  stand.spine = X(14);
  Pose ball;
  ball.hipsY = 0.55f;
  ball.spine = X(80);
  ball.head = X(45);
  ball.legL = ball.legR = X(-128);
  ball.kneeL = ball.kneeR = X(155);
  ball.legL.z = -6.0f;
  ball.legR.z = 6.0f;
  // Upper arms drawn in over the knees and forearms folded under them: the shoulders stop sticking
  // out past the curled back, so from behind the ball has no corners.
  ball.armL = {-35.0f, 0.0f, 28.0f};
  ball.armR = {-35.0f, 0.0f, -28.0f};
  ball.elbowL = ball.elbowR = X(-130);
  std::vector<KeyedPose> keys{{0.0f, stand}};
  // The two arrays are read by the same index. The hips turn 30 degrees in the first 0.08, then 90
  // in each 0.12, then the last 60 in 0.1.
  const float angles[] = {30.0f, 120.0f, 210.0f, 300.0f, 360.0f};
  const float times[] = {0.08f, 0.2f, 0.32f, 0.44f, 0.54f};
  for (int i = 0; i < 5; ++i) {
    Pose p = ball;
    p.hips = X(angles[i]);
    // The ball's centre stays at one height while it turns: the hips sit lower when upright.
    if (i == 1 || i == 3) p.hipsY = 0.62f;
    keys.push_back({times[i], p});
  }
  Pose rise = ball;
  // Upright again, but written as 360 and not 0: after the ball's last key at 360, a 0 here would
  // make the angle run back through the whole turn while the figure stands up.
  rise.hips = X(360);
  rise.hipsY = 0.82f;
  rise.spine = X(30);
  rise.head = X(0);
  rise.legL = rise.legR = X(-45);
  rise.kneeL = rise.kneeR = X(70);
  rise.armL = {-30.0f, 0.0f, -10.0f};
  rise.armR = {-30.0f, 0.0f, 10.0f};
  rise.elbowL = rise.elbowR = X(-50);
  keys.push_back({0.7f, rise});
  return keys;
}
// A gentle kick in a forward-tilted glide. The second pose exchanges the two legs' angles and
// lifts the hips from 0.95 to 1.08, and the first pose returns at the end to close the loop.
std::vector<KeyedPose> FlyKeys(const FigureStyle&) {
  Pose a;
  a.hips = X(22);
  a.spine = X(30);
  a.head = X(-35);
  a.legL = X(22);
  a.kneeL = X(35);
  a.legR = X(12);
  a.kneeR = X(55);
  a.armL = {35.0f, 0.0f, -25.0f};
  a.armR = {35.0f, 0.0f, 25.0f};
  a.elbowL = a.elbowR = X(-15);
  Pose b = a;
  b.hipsY = 1.08f;
  b.legL = X(12);
  b.kneeL = X(55);
  b.legR = X(22);
  b.kneeR = X(35);
  return {{0.0f, a}, {0.5f, b}, {1.0f, a}};
}

// Knocked backward onto the back, arms thrown up.
std::vector<KeyedPose> DeathOneKeys(const FigureStyle&) {
  Pose start;
  start.spine = X(14);
  Pose hit;
  hit.hipsY = 1.15f;
  hit.hips = X(-30);
  hit.spine = X(-15);
  hit.head = X(-30);
  hit.armL = {-160.0f, 0.0f, -40.0f};
  hit.armR = {-160.0f, 0.0f, 40.0f};
  hit.legL = X(-35);
  hit.kneeL = X(40);
  hit.legR = X(-15);
  hit.kneeR = X(20);
  Pose falling = hit;
  // Only height and tilt change here; the limbs keep the shape of the hit, so the body topples as
  // one piece from -30 to -75 degrees before it settles at -90.
  falling.hipsY = 0.6f;
  falling.hips = X(-75);
  Pose down = hit;
  down.hipsY = 0.3f;
  down.hips = X(-90);
  down.spine = X(0);
  down.head = X(10);
  down.armL = {-170.0f, 0.0f, -70.0f};
  down.armR = {-170.0f, 0.0f, 70.0f};
  down.legL = {-10.0f, 0.0f, -12.0f};
  down.kneeL = X(15);
  down.legR = {-20.0f, 0.0f, 12.0f};
  down.kneeR = X(35);
  // The lying pose is keyed twice, so the body rests from 0.65 to the clip's end at 1.0.
  return {{0.0f, start}, {0.15f, hit}, {0.45f, falling}, {0.65f, down}, {1.0f, down}};
}

// Spun round by a heavy hit and dropped onto the side.
std::vector<KeyedPose> DeathTwoKeys(const FigureStyle&) {
  Pose start;
  start.spine = X(14);
  Pose spin;
  spin.hipsY = 1.05f;
  spin.hips = {-20.0f, 90.0f, 0.0f};
  spin.spine = X(-10);
  spin.head = {0.0f, 0.0f, 20.0f};
  spin.armL = {-30.0f, 0.0f, -80.0f};
  spin.armR = {-30.0f, 0.0f, 80.0f};
  spin.legL = {0.0f, 0.0f, -20.0f};
  spin.legR = {0.0f, 0.0f, 20.0f};
  // The turn about y runs 0, 90, 160, 180 over the four poses, while the tip to the side begins
  // only here: 50 degrees, then 88 on the ground.
  Pose fall = spin;
  fall.hipsY = 0.6f;
  fall.hips = {-20.0f, 160.0f, 50.0f};
  Pose down = spin;
  down.hipsY = 0.32f;
  down.hips = {-10.0f, 180.0f, 88.0f};
  down.armL = {-100.0f, 0.0f, -20.0f};
  down.armR = {-20.0f, 0.0f, 30.0f};
  down.legL = X(-30);
  down.kneeL = X(60);
  down.legR = X(10);
  down.kneeR = X(20);
  return {{0.0f, start}, {0.2f, spin}, {0.45f, fall}, {0.7f, down}, {1.0f, down}};
}

using Mat = std::shared_ptr<engine::Material>;

// One material per part, shared by the shapes that wear it: the jacket covers the torso and both
// upper arms, and the trim the forearms, backpack, ponytail band and beanie brim.
struct Paints {
  Mat jacket, trim, skin, legs, shoes;
};

// Builds one arm and one leg. x is -1 for the left side and 1 for the right and mirrors the
// shoulder and hip offsets. The arm hangs from the spine and so follows the shoulders' turn; the
// leg hangs from the hips.
void Limb(const std::string& prefix, const std::string& side, float x, const FigureStyle& s,
          engine::Transform* spine, engine::Transform* hips, const Paints& p) {
  // Scales lengths down the leg but not the arm or the shoe's size. The thigh is 0.46 * l long
  // against a knee offset of 0.44 * l, so it overlaps the shin and the joint shows no gap. At l =
  // 1 the shoe's centre lies 0.08 + 0.44 + 0.39 = 0.91 below hips that rest at 0.95.
  const float l = s.legLength;
  auto& arm = kit::Node(prefix + "Arm" + side, spine,
                        {x * (s.roundBody ? 0.46f : 0.42f) * s.bodyWidth, 0.56f, 0.0f});
  kit::Shape("UpperArm", &arm.transform(), MeshShape::Box, {0, -0.17f, 0}, {0.19f, 0.38f, 0.19f},
             p.jacket);
  auto& elbow = kit::Node(prefix + "Elbow" + side, &arm.transform(), {0, -0.35f, 0});
  kit::Shape("Forearm", &elbow.transform(), MeshShape::Box, {0, -0.15f, 0}, {0.17f, 0.32f, 0.17f},
             p.trim);
  kit::Shape("Hand", &elbow.transform(), MeshShape::Sphere, {0, -0.36f, 0}, glm::vec3(0.19f),
             p.skin);

  auto& leg = kit::Node(prefix + "Leg" + side, hips, {x * 0.16f * s.bodyWidth, -0.08f, 0.0f});
  kit::Shape("Thigh", &leg.transform(), MeshShape::Box, {0, -0.22f * l, 0},
             {0.24f, 0.46f * l, 0.26f}, p.legs);
  auto& knee = kit::Node(prefix + "Knee" + side, &leg.transform(), {0, -0.44f * l, 0});
  kit::Shape("Shin", &knee.transform(), MeshShape::Box, {0, -0.2f * l, 0},
             {0.21f, 0.42f * l, 0.23f}, p.legs);
  kit::Shape("Shoe", &knee.transform(), MeshShape::Box, {0, -0.39f * l, 0.07f},
             {0.27f, 0.14f, 0.4f}, p.shoes);
}

// The pieces are children of the head node, so they grow with headSize and nod with the head. A
// new Headwear value needs its own case here, or the figure is left with neither hat nor hair.
void Headgear(const std::string& prefix, const FigureStyle& s, engine::Transform* head,
              const Paints& p) {
  auto hair = kit::Paint(prefix + "hair", s.hair);
  switch (s.headwear) {
    case Headwear::Cap: {
      auto cap = kit::Paint(prefix + "cap", s.hat);
      kit::Shape("Cap", head, MeshShape::Sphere, {0, 0.36f, -0.02f}, {0.56f, 0.34f, 0.56f}, cap);
      kit::Shape("Visor", head, MeshShape::Box, {0, 0.4f, 0.28f}, {0.42f, 0.05f, 0.24f}, cap);
      kit::Shape("Hair", head, MeshShape::Box, {0, 0.2f, -0.22f}, {0.44f, 0.2f, 0.1f}, hair);
      break;
    }
    case Headwear::Ponytail:
      kit::Shape("Hair", head, MeshShape::Sphere, {0, 0.34f, -0.04f}, {0.57f, 0.4f, 0.57f}, hair);
      kit::Shape("Ponytail", head, MeshShape::Sphere, {0, 0.3f, -0.36f}, {0.22f, 0.42f, 0.22f},
                 hair);
      kit::Shape("Band", head, MeshShape::Box, {0, 0.42f, -0.3f}, {0.14f, 0.06f, 0.1f}, p.trim);
      break;
    case Headwear::Beanie: {
      // A knitted hat with a rolled brim and a bobble, over big headphones: a round top to the
      // figure that the cap and the ponytail do not have.
      auto hat = kit::Paint(prefix + "beanie", s.hat);
      kit::Shape("Hair", head, MeshShape::Box, {0, 0.16f, -0.2f}, {0.46f, 0.16f, 0.14f}, hair);
      kit::Shape("Beanie", head, MeshShape::Sphere, {0, 0.4f, -0.01f}, {0.58f, 0.42f, 0.58f}, hat);
      kit::Shape("Brim", head, MeshShape::Cylinder, {0, 0.33f, -0.01f}, {0.6f, 0.1f, 0.6f}, p.trim);
      kit::Shape("Bobble", head, MeshShape::Sphere, {0, 0.64f, -0.02f}, glm::vec3(0.2f),
                 kit::Paint(prefix + "bobble", Rgb(0xfafafa)));
      auto phones = kit::Paint(prefix + "phones", Rgb(0x263238));
      for (float x : {-0.28f, 0.28f})
        kit::Shape("Headphone", head, MeshShape::Cylinder, {x, 0.24f, 0}, {0.2f, 0.08f, 0.2f},
                   phones, {0.0f, 0.0f, 90.0f});
      break;
    }
  }
}

}  // namespace

// Skin, trim, legs, shoes and hair have no initial value in FigureStyle, so each case must set all
// five. The hat colour defaults to white and is read only for a cap or a beanie.
FigureStyle CharacterStyle(int index) {
  FigureStyle s;
  switch (index) {
    case 1:  // Juno: tall and slim, dark leggings, golden ponytail
      s.skin = Rgb(0xe0ac69);
      s.trim = Rgb(0x28c8c0);
      s.legs = Rgb(0x263238);
      s.shoes = Rgb(0xff6f91);
      s.hair = Rgb(0xf4c430);
      s.headwear = Headwear::Ponytail;
      s.legLength = 1.08f;
      s.bodyWidth = 0.9f;
      s.headSize = 0.95f;
      s.armSwing = 1.15f;
      s.lean = 4.0f;
      break;
    case 2:  // Moko: short and round, brown cords, teal beanie and headphones
      s.skin = Rgb(0xa86b3c);
      s.trim = Rgb(0x9ccc3c);
      s.legs = Rgb(0x6d4c41);
      s.shoes = Rgb(0x29b6f6);
      s.hair = Rgb(0x1b1b1b);
      s.hat = Rgb(0x00897b);
      s.headwear = Headwear::Beanie;
      s.legLength = 0.8f;
      s.bodyWidth = 1.25f;
      s.headSize = 1.18f;
      s.roundBody = true;
      s.armSwing = 0.85f;
      s.lean = 6.0f;
      break;
    default:  // Dash: jeans, blue cap, a backpack
      s.skin = Rgb(0xf1c27d);
      s.trim = Rgb(0xffffff);
      s.legs = Rgb(0x2f5fa8);
      s.shoes = Rgb(0xf5f5f5);
      s.hair = Rgb(0x4a2c17);
      s.hat = Rgb(0x1e88e5);
      s.headwear = Headwear::Cap;
      s.backpack = true;
      break;
  }
  return s;
}

engine::GameObject& BuildFigure(const std::string& prefix, const FigureStyle& s,
                                std::shared_ptr<engine::Material> jacket,
                                engine::Transform* parent) {
  Paints p;
  // Without an outfit material the figure gets a plain red jacket of its own.
  p.jacket = jacket ? std::move(jacket) : kit::Paint(prefix + "jacket", Rgb(0xe8372c));
  p.trim = kit::Paint(prefix + "trim", s.trim);
  p.skin = kit::Paint(prefix + "skin", s.skin);
  p.legs = kit::Paint(prefix + "legs", s.legs);
  p.shoes = kit::Paint(prefix + "shoes", s.shoes);
  auto dark = kit::Paint(prefix + "eyes", Rgb(0x1a1a2e));
  const float w = s.bodyWidth;

  // The root is not in MakeClip's bone table, so the caller can place, turn or scale the whole
  // figure without a clip overwriting it.
  auto& root = kit::Node(prefix + "Figure", parent, {0, 0, 0});
  auto& hips = kit::Node(prefix + "Hips", &root.transform(), {0, 0.95f * s.legLength, 0});
  kit::Shape("Pelvis", &hips.transform(), MeshShape::Box, {0, 0, 0}, {0.56f * w, 0.26f, 0.34f},
             p.legs);
  auto& spine = kit::Node(prefix + "Spine", &hips.transform(), {0, 0.1f, 0});
  if (s.roundBody)
    kit::Shape("Torso", &spine.transform(), MeshShape::Sphere, {0, 0.33f, 0},
               {0.74f * w, 0.78f, 0.52f}, p.jacket);
  else
    kit::Shape("Torso", &spine.transform(), MeshShape::Box, {0, 0.33f, 0},
               {0.66f * w, 0.64f, 0.38f}, p.jacket);
  if (s.backpack)
    kit::Shape("Pack", &spine.transform(), MeshShape::Box, {0, 0.36f, -0.25f}, {0.36f, 0.4f, 0.14f},
               p.trim);
  auto& head = kit::Node(prefix + "Head", &spine.transform(), {0, 0.7f, 0});
  // Enlarges face, eyes and headgear together. The clips give the head rotation only, so this
  // scale stays in force while they play.
  head.transform().localScale = glm::vec3(s.headSize);
  kit::Shape("Face", &head.transform(), MeshShape::Sphere, {0, 0.24f, 0}, glm::vec3(0.52f), p.skin);
  // Eyes big enough to read on the small cheering figure of the game-over screen.
  kit::Shape("EyeL", &head.transform(), MeshShape::Box, {-0.1f, 0.27f, 0.23f}, {0.1f, 0.13f, 0.07f},
             dark);
  kit::Shape("EyeR", &head.transform(), MeshShape::Box, {0.1f, 0.27f, 0.23f}, {0.1f, 0.13f, 0.07f},
             dark);
  Headgear(prefix, s, &head.transform(), p);
  Limb(prefix, "L", -1.0f, s, &spine.transform(), &hips.transform(), p);
  Limb(prefix, "R", 1.0f, s, &spine.transform(), &hips.transform(), p);
  return root;
}

std::vector<std::shared_ptr<const engine::AnimationClip>> BuildRunnerClips(
    const std::vector<PosedFigure>& figures) {
  const auto run = [](float swing, bool magnet) {
    // The returned lambda outlives this call, so it captures swing and magnet by value. Its 0.46
    // must equal the length given to the run clips below, because the closing key is placed at
    // that time.
    return [swing, magnet](const FigureStyle& s) { return RunKeys(s, 0.46f, swing, magnet); };
  };
  // The paired names share their keys but are separate clips; only the run differs, with Run_d1
  // swinging the arms 15 percent wider.
  return {
      MakeClip("Run", 0.46f, true, run(1.0f, false), figures),
      MakeClip("Run_d1", 0.46f, true, run(1.15f, false), figures),
      MakeClip("RunMagnet_d1", 0.46f, true, run(1.0f, true), figures),
      MakeClip("Jump", 0.67f, false, JumpKeys, figures),
      MakeClip("Jump_d1", 0.67f, false, JumpKeys, figures),
      MakeClip("Roll", 0.7f, false, RollKeys, figures),
      MakeClip("Roll_d1", 0.7f, false, RollKeys, figures),
      MakeClip("Flying_d1", 1.0f, true, FlyKeys, figures),
      MakeClip("DeathOne", 1.0f, false, DeathOneKeys, figures),
      MakeClip("DeathOne_d1", 1.0f, false, DeathOneKeys, figures),
      MakeClip("DeathTwo", 1.0f, false, DeathTwoKeys, figures),
      MakeClip("DeathTwo_d1", 1.0f, false, DeathTwoKeys, figures),
  };
}

// Arms stay overhead while the figure hops: the hips go from 0.95 to 1.12 leg lengths at 0.4 and
// are back at 0.8, where the first pose repeats for the loop. It takes a single figure, so the
// clip holds tracks for that prefix alone.
std::shared_ptr<const engine::AnimationClip> BuildCheerClip(const PosedFigure& figure) {
  const auto cheer = [](const FigureStyle&) {
    Pose up;
    up.armL = {-165.0f, 0.0f, -25.0f};
    up.armR = {-165.0f, 0.0f, 25.0f};
    up.elbowL = up.elbowR = X(-10);
    up.head = X(-12);
    Pose hop = up;
    hop.hipsY = 1.12f;
    hop.armL = {-150.0f, 0.0f, -45.0f};
    hop.armR = {-150.0f, 0.0f, 45.0f};
    hop.legL = X(-15);
    hop.kneeL = X(30);
    hop.legR = X(-15);
    hop.kneeR = X(30);
    return std::vector<KeyedPose>{{0.0f, up}, {0.4f, hop}, {0.8f, up}};
  };
  return MakeClip("Cheer", 0.8f, true, cheer, {figure});
}

}  // namespace ld::scenes
