// Draws the sample screen at 540 × 960 through the real GL pass into a PNG (run under
// xvfb-run), then checks a few pixels of the picture: the background, the coin, the title, a
// star drawn by the grey material's shader and a band of flowing light drawn by its shader.
//
//   ui_screenshot [out.png]

#include "app/GameSetup.h"
#include "app/Screenshot.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "run/FlowShaderMaterial.h"

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace spire;

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  if (!ok) ++failures;
}

// Screen pixel (origin bottom left) of an element's centre.
Vector2 CenterOf(GameObject* root, const char* path) {
  auto* rt = root->transform()->Find(path)->gameObject()->GetComponent<RectTransform>();
  Rect r = rt->GetRect();
  return rt->LocalToScreenPoint(r.Center());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "ui-sample-540x960.png";
  PlayerPrefs::OpenInMemory();
  Audio::SetDeviceAllowed(false);
  std::string error;
  auto shot = ScreenshotTarget::Create(540, 960, &error);
  if (!shot) {
    std::fprintf(stderr, "ui_screenshot: no GL context: %s\n", error.c_str());
    return 1;
  }
  EngineOptions options;
  options.headless = false;
  auto world = CreateGameWorld(options);
  world->MakeCurrent();

  GameObject* camGo = world->CreateGameObject("Main Camera");
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::Black();

  GameObject* prefab = Resources::LoadPrefab("Prefabs/UI/UISample");
  if (!prefab) {
    std::fprintf(stderr, "ui_screenshot: Prefabs/UI/UISample is missing\n");
    return 1;
  }
  GameObject* sample = Instantiate(prefab);
  // The third star in the grey material of disabled widgets.
  sample->transform()->Find("Stars/Star2")->gameObject()->GetComponent<Image>()->material =
      Material::Create(Shader::Find("UIGray"));
  // A dark bar along the bottom with a band of yellow light standing in its middle.
  GameObject* bar = world->CreateGameObject("FlowBar", sample->transform());
  auto* barRect = bar->AddComponent<RectTransform>();
  barRect->SetAnchorMin({0.5f, 0});
  barRect->SetAnchorMax({0.5f, 0});
  barRect->SetSizeDelta({400, 60});
  barRect->SetAnchoredPosition({0, 60});
  bar->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.2f, 1);
  auto* flow = bar->AddComponent<FlowShaderMaterial>();
  flow->flowTex = Resources::Load<Texture>("UI/Sprites/FlowBand");
  flow->tintCol = Color(1, 0.9f, 0.2f, 1);
  flow->speed = 0;  // the band stays where the picture has it: in the middle

  if (!shot->Capture(*world, 0.5f, out)) return 1;

  std::ifstream in(out, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  auto picture = Texture::Decode(bytes.str(), out);
  if (!picture) return 1;
  auto at = [&](Vector2 p) {
    return picture->GetPixel(static_cast<int>(p.x), picture->Height() - 1 - static_cast<int>(p.y));
  };

  Color bg = at({8, 480});
  Check(std::abs(bg.r - 0x1E / 255.0f) < 0.02f && std::abs(bg.b - 0x38 / 255.0f) < 0.02f,
        "background colour at the left edge");
  // Left of the coin's centre: the gold face, not the star stamped on it.
  Color coin = at(CenterOf(sample, "Header/CoinIcon") + Vector2(-16, 0));
  Check(coin.r > 0.8f && coin.g > 0.5f && coin.b < 0.6f, "coin icon is gold");
  Color grey = at(CenterOf(sample, "Stars/Star2"));
  Check(std::abs(grey.r - grey.g) < 0.03f && std::abs(grey.g - grey.b) < 0.03f && grey.r > 0.3f,
        "third star is grey");
  Color star = at(CenterOf(sample, "Stars/Star1"));
  Check(star.r > 0.8f && star.b < 0.5f, "second star is yellow");
  Vector2 barCentre = CenterOf(sample, "FlowBar");
  Color band = at(barCentre), barEnd = at(barCentre + Vector2(-170, 0));
  Check(band.r > 0.7f && band.g > 0.6f && band.b < 0.5f, "flowing light lights the bar's middle in yellow");
  Check(barEnd.r < 0.2f && barEnd.b > barEnd.r, "the bar's end is its own dark colour");
  // The title's letters: some near-white pixels across the header's left part.
  Vector2 title = CenterOf(sample, "Header/Title");
  int white = 0;
  for (int x = 20; x < 300; ++x)
    for (int dy = -15; dy <= 15; ++dy) {
      Color c = at({static_cast<float>(x), title.y + dy});
      white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
    }
  Check(white > 100, "title text is drawn");
  std::printf("%s\n", failures ? "some checks failed" : "all checks passed");
  return failures ? 1 : 0;
}
