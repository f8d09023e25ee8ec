// The building sequences of the run controller: clear the old tower and hero, create the hero,
// then stack the ground piece, the floors (one per frame) and the roof under containFloor.

#include "camera/CameraFollower.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "run/FirstFloor.h"
#include "run/Floors.h"
#include "run/GameManager.h"
#include "services/Analytics.h"
#include "ui/ingame/UIGamePlay.h"
#include "ui/ingame/UILoadLevel.h"
#include "ui/ingame/UITutorial.h"

#include <cctype>

using namespace spire;

namespace {

constexpr int kEndlessFloors = 50;

// Level 5 gets 5 * 10 + 10 = 60 seconds, level 1 gets 20 + 600 = 620; addLifeByAds comes on top.
float LevelBudget(int level) {
  float budget = static_cast<float>(level * 10 + 10);
  if (level == 1) budget += 600;  // the tutorial level
  return budget;
}

}  // namespace

// Reads the character at index 1, so a name such as "A3" gives 3. A name that is too short or has
// no digit there logs an error and counts as side 0, which CreateFloors takes as no turn.
int GameManager::ExitSide(const std::string& templateName) {
  if (templateName.size() < 2 || !std::isdigit(static_cast<unsigned char>(templateName[1]))) {
    Log::Error("floor template \"{}\": the second character must be the exit side digit", templateName);
    return 0;
  }
  return templateName[1] - '0';
}

void GameManager::ApplyFacade(const std::vector<Ref<Renderer>>& renderers) const {
  if (floorMaterials.empty()) return;
  // The remainder wraps a larger index back into the list: index 7 with 5 materials picks entry 2.
  const auto& material = floorMaterials[static_cast<size_t>(indexMat) % floorMaterials.size()];
  for (const auto& ref : renderers) {
    if (Renderer* r = ref.Get()) r->SetSharedMaterial(material);
  }
}

// The order matters: clearing sets totalHeight back to 0 before any floor is stacked on it, and
// the roof comes last because it stands at the floors' summed height. A failed build returns just
// like a finished one, so callers must test buildFailed afterwards.
Sequence GameManager::BuildTower(int floors) {
  co_await ClearSceneObjects();
  co_await CreateHero(pointHeroStart, Quaternion::Euler(0, -180, 0));
  co_await CreateFirstFloor();
  buildFailed = false;
  co_await CreateFloors(floors);
  if (buildFailed) co_return;  // no roof on a missing tower: it would be a win for nothing
  co_await CreateRoofFloor();
}

Sequence GameManager::BuildGame_Levels(int level) {
  if (Analytics* analytics = Analytics::Instance())
    analytics->EventLevelStart(std::to_string(GameData::Instance().levelSelected));
  life = addLifeByAds + LevelBudget(level);
  totalLife = life;
  // The level number is also the floor count, so level 7 gets seven floors.
  co_await BuildTower(level);
  if (buildFailed) {
    Log::Error("level {} cannot be built: there are no floor templates", level);
    co_return;
  }
  gameOver = false;
  lockControll = true;
  if (auto* cover = UILoadLevel::Instance()) cover->Hide();
  if (GameData::Instance().levelSelected == 1) {
    if (auto* tutorial = UITutorial::Instance()) tutorial->BeginTutorial();
  }
  Log::Info("level {} built: {} floors, height {:.1f}", level, level, totalHeight);
}

Sequence GameManager::BuildGame_Infinite() {
  life = life + 360;
  totalLife = life;
  GameData::Instance().AddPlayTimes_Infinite();
  co_await BuildTower(kEndlessFloors);
  if (buildFailed) {
    Log::Error("the endless tower cannot be built: there are no floor templates");
    co_return;
  }
  gameOver = false;
  if (auto* cover = UILoadLevel::Instance()) cover->Hide();
  if (auto* hud = UIGamePlay::Instance()) hud->OnStartGame(totalHeight);
  lockControll = true;
  Log::Info("endless tower built: height {:.1f}", totalHeight);
}

Sequence GameManager::ClearSceneObjects() {
  DestroyHero();
  if (CameraFollower* f = Follower()) f->Reset();
  // At time scale 1 this is 0.1 seconds per piece, so clearing 12 pieces takes about 1.2 seconds.
  const float interval = Time::TimeScale() * 0.1f;
  Transform* container = containFloor ? containFloor->transform() : nullptr;
  int count = container ? container->ChildCount() : 0;
  // Counts down its own number instead of asking ChildCount again: the pieces already destroyed
  // sat above the next index, so that index stays valid whether or not they have left the
  // container yet.
  while (count > 0) {
    // Topmost piece first; destroyed objects leave at the end of the frame.
    if (Transform* piece = container->GetChild(count - 1)) spire::Destroy(piece->gameObject());
    --count;
    co_await Wait(interval);
  }
  totalHeight = 0;
}

Sequence GameManager::CreateFirstFloor() {
  if (firstFloor && containFloor) {
    GameObject* ground = Instantiate(firstFloor.Get(), containFloor->transform(), false);
    ground->SetActive(true);
    Vector3 s = firstFloor->transform()->LocalScale();
    // The vertical scale comes from the hero's start height, not from the template, so changing
    // pointHeroStart.y also changes the ground piece.
    ground->transform()->SetLocalScale({s.x, pointHeroStart.y, s.z});
    ground->transform()->SetLocalPosition({0, 0, 0});
    if (auto* piece = ground->GetComponent<FirstFloor>()) ApplyFacade(piece->matBuilding);
  }
  co_await EndOfFrame();
}

// Expects a floor already parented to containFloor, since the position is local. The floor is
// placed before its own height is added: heights 4 and 5 stand at 0 and 4 and leave totalHeight at
// 9 for the next piece.
void GameManager::StackFloor(GameObject* floor) {
  floor->SetActive(true);
  floor->transform()->SetLocalPosition({0, totalHeight, 0});
  if (auto* piece = floor->GetComponent<Floors>()) {
    totalHeight += piece->height;
    ApplyFacade(piece->matBuilding);
  }
}

Sequence GameManager::CreateFloors(int floorTotal) {
  int floorCurrent = 0;
  int lastFloorIndex1 = -1, lastFloorIndex2 = -1;
  nextSide = 0;
  float rotationY = 0;
  const int poolSize = static_cast<int>(moutainFloors.size());
  if (poolSize == 0 && !(floorTotal == 1 && tutorialFloor)) {
    Log::Error("CreateFloors: no floor templates under Prefabs/MoutainFloors");
    buildFailed = true;
    co_return;
  }
  while (floorCurrent < floorTotal) {
    // Here nextSide still holds the exit of the floor below. Sides 1 and 3 turn this floor a
    // quarter in opposite directions; other sides keep the yaw.
    if (nextSide == 1) rotationY -= 90;
    if (nextSide == 3) rotationY += 90;
    // Adding 360 first keeps the yaw from going negative: 0 - 90 becomes 270, and 270 + 90 comes
    // back to 0.
    rotationY = Mathf::FloatRemainder(rotationY + 360, 360);

    // At most two redraws to avoid repeating either of the two floors below.
    int index = Random::Range(0, poolSize);
    // The limit also lets the loop end when the pool is too small to offer a third template; a
    // repeat is then accepted.
    for (int redraw = 0; redraw < 2 && (index == lastFloorIndex1 || index == lastFloorIndex2); ++redraw)
      index = Random::Range(0, poolSize);
    Log::Debug("floor index : {}", index);
    lastFloorIndex2 = lastFloorIndex1;
    lastFloorIndex1 = index;
    GameObject* original =
        floorTotal == 1 && tutorialFloor ? tutorialFloor.Get() : moutainFloors[index].Get();
    if (original) {
      nextSide = ExitSide(original->Name());
      GameObject* floor = Instantiate(original, containFloor->transform(), false);
      floor->transform()->SetRotation(Quaternion::Euler(0, rotationY, 0));
      StackFloor(floor);
    }
    ++floorCurrent;
    co_await EndOfFrame();
  }
}

// Made last so that the roof is the container's last child, which GetHeightBuilding and ArrivalYaw
// take as the top of the tower.
Sequence GameManager::CreateRoofFloor() {
  if (roofFloor && containFloor) {
    GameObject* roof = Instantiate(roofFloor.Get(), containFloor->transform(), false);
    roof->SetActive(true);
    roof->transform()->SetLocalPosition({0, totalHeight, 0});
    // Only the renderers on the roof's first child itself take the facade.
    if (Transform* first = roof->transform()->GetChild(0)) {
      std::vector<Ref<Renderer>> renderers;
      for (Renderer* r : first->gameObject()->GetComponents<Renderer>()) renderers.emplace_back(r);
      ApplyFacade(renderers);
    }
  }
  co_await EndOfFrame();
}

void GameManager::AddFloor_Infinite() {
  if (moutainFloors.empty() || !containFloor) return;
  GameObject* original = moutainFloors[Random::Range(0, static_cast<int>(moutainFloors.size()))].Get();
  if (!original) return;
  std::string name = original->Name();
  // Removes each "Floor" so that the digit can move to index 1: "AFloor2" becomes "A2", which
  // exits at side 2.
  for (size_t at; (at = name.find("Floor")) != std::string::npos;) name.erase(at, 5);
  nextSide = ExitSide(name);
  StackFloor(Instantiate(original, containFloor->transform(), false));
}
