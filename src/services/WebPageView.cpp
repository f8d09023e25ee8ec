/*
 * Draws a web page with the game's own interface toolkit and feeds taps, drags and keys back to
 * it. The presenter builds a hidden object tree and returns a Surface that forwards the WebView's
 * calls to it. ShowPage stores the HTML, Relayout turns it into a layout, and the graphic turns
 * that layout into quads at the current scroll. The layout and scrollPx live on the graphic and
 * are shared by drawing, hit testing and scrolling. Update runs the fade, lays the page out again
 * when its rectangle changes and reads the keys.
 */
#include "services/WebPageView.h"

#include "data/CTblString.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

using namespace spire;

namespace {

constexpr float kKeyScrollPxPerSecond = 700;

// Anchors at the parent's corners with zero offsets make the child follow every later size change
// of the parent.
GameObject* Stretched(GameObject* parent, const char* name) {
  GameObject* o = World::Current()->CreateGameObject(name, parent->transform());
  o->SetLayer(Layer::kUI);
  auto* r = o->AddComponent<RectTransform>();
  r->SetAnchorMin({0, 0});
  r->SetAnchorMax({1, 1});
  r->SetOffsetMin({0, 0});
  r->SetOffsetMax({0, 0});
  return o;
}

// Makes text fit for HTML: "a<b" becomes "a&lt;b". Each input character is looked at once, so the
// "&" of an entity just written is not escaped again.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

// What a missing page shows: a notice and a way back, in the player's language.
std::string NotFoundPage(const std::string& address) {
  auto& table = Brenvik::Core::CTblString::Instance();
  return "<html><body style=\"background:#F4F6F8;color:#1B2A41;text-align:center;padding-top:120px\">"
         "<h2>" +
         Escape(table.GetValue("WebView_NotFound")) + "</h2><p style=\"color:#5C6470\">" + Escape(address) +
         "</p><p><a href=\"spireclimb://close\">" + Escape(table.GetValue("WebView_Close")) +
         "</a></p></body></html>";
}

std::string PageLanguage() {
  const std::string lang = Brenvik::Core::CTblString::Instance().GetLanguage();
  // A prefix test: any language name that begins with "Chinese" gives "zh", and everything else,
  // an empty name included, gives "en".
  return lang.rfind("Chinese", 0) == 0 ? "zh" : "en";
}

// The WebView's handle on the drawn page. It owns the page's object and destroys it with itself,
// but holds it through a Ref because the object may go first; each call then does nothing.
class Surface : public WebViewSurface {
 public:
  explicit Surface(WebPageView* view) : view_(view) {}
  ~Surface() override {
    if (WebPageView* v = view_.Get()) spire::Destroy(v->gameObject());
  }
  void ShowPage(const std::string& html, const std::string& address, int status) override {
    if (WebPageView* v = view_.Get()) v->ShowPage(html, address, status);
  }
  void SetFrame(const WebViewFrame& frame) override {
    if (WebPageView* v = view_.Get()) v->SetFrame(frame);
  }
  void SetVisible(bool visible, float seconds) override {
    if (WebPageView* v = view_.Get()) v->SetVisible(visible, seconds);
  }
  void ClearCache() override {
    if (WebPageView* v = view_.Get()) v->ClearCache();
  }

 private:
  Ref<WebPageView> view_;
};

}  // namespace

// ---- the page graphic

float WebPageGraphic::MaxScroll() const {
  // The scroll range in page pixels. A 1600 px layout in a view 800 units high at 2 units per
  // pixel shows 400 px, so the range is 1200; a page shorter than the view gives 0.
  RectTransform* rt = rectTransform();
  if (!layout || !rt) return 0;
  const float viewPx = rt->GetRect().height / layout->UnitsPerPixel();
  return std::max(0.0f, static_cast<float>(layout->Height()) - viewPx);
}

// Local y grows upwards and page y downwards, so y is measured from the top edge. At 2 units per
// pixel and a scroll of 30, a point 100 units below the top is page y 100 / 2 + 30 = 80.
Vector2 WebPageGraphic::PagePoint(Vector2 local) const {
  RectTransform* rt = rectTransform();
  if (!layout || !rt) return {};
  const Rect r = rt->GetRect();
  const float s = layout->UnitsPerPixel();
  const float left = r.XMin() + (r.width - static_cast<float>(layout->Width()) * s) * 0.5f;
  return {(local.x - left) / s, (r.YMax() - local.y) / s + scrollPx};
}

void WebPageGraphic::PopulateMesh(UIMesh& mesh, const MeshContext& context) const {
  RectTransform* rt = rectTransform();
  if (!layout || !rt) return;
  std::shared_ptr<Font> font = layout->Font();
  if (!font) return;
  const Rect r = rt->GetRect();
  const float s = layout->UnitsPerPixel();
  const float left = r.XMin() + (r.width - static_cast<float>(layout->Width()) * s) * 0.5f;
  const float top = r.YMax();
  // The inverse of PagePoint, with the same centring and scroll. The two must change together, or
  // taps would miss the links as drawn.
  auto toLocal = [&](float x, float y) { return Vector2{left + x * s, top - (y - scrollPx) * s}; };
  const float visibleFrom = scrollPx, visibleTo = scrollPx + r.height / s;
  auto tinted = [&](Color c) { return Color(c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a); };

  mesh.SetTexture(nullptr);
  for (const HtmlPageBox& b : layout->Boxes()) {
    // Boxes wholly above or below the view are skipped; one that reaches in is added at its full
    // size. The runs below follow the same rule.
    if (b.y + b.height < visibleFrom || b.y > visibleTo) continue;
    Vector2 min = toLocal(static_cast<float>(b.x), static_cast<float>(b.y + b.height));
    Vector2 max = toLocal(static_cast<float>(b.x + b.width), static_cast<float>(b.y));
    mesh.AddQuad(min, max, {0, 0}, {1, 1}, tinted(b.color));
  }

  GlyphAtlas& atlas = GlyphAtlas::Instance();
  for (const HtmlPageRun& run : layout->Runs()) {
    const HtmlPageFont& f = layout->Fonts()[static_cast<std::size_t>(run.font)];
    const float lineBottom = static_cast<float>(run.y + f.ascentPx + f.descentPx);
    if (lineBottom < visibleFrom || static_cast<float>(run.y) > visibleTo) continue;
    // The pen starts on the baseline, which lies ascentPx below the top of the run.
    Vector2 pen = toLocal(static_cast<float>(run.x), static_cast<float>(run.y + f.ascentPx));
    // Glyphs are fetched at their size in screen pixels and scaled back to units, which keeps text
    // sharp. A size of 32 units at 1.5 pixels per unit asks for 48 pixels, and each glyph pixel
    // then covers 32 / 48 of a unit.
    const int pixels =
        std::max(1, Mathf::RoundToInt(static_cast<float>(f.sizeUnits) * context.pixelsPerUnit));
    const float unitsPerPixel = static_cast<float>(f.sizeUnits) / static_cast<float>(pixels);
    const Color c = tinted(run.color);
    char32_t previous = 0;
    for (char32_t code : DecodeUtf8(run.text)) {
      if (previous) pen.x += static_cast<float>(font->Kerning(previous, code, f.sizeUnits, f.style));
      previous = code;
      // A glyph without an atlas page adds no quad, but the pen still advances below, so the
      // following text keeps its place.
      if (const AtlasGlyph* a = atlas.Get(*font, code, pixels, f.style); a && a->page) {
        Vector2 min{pen.x + a->left * unitsPerPixel, pen.y + (a->top - a->height) * unitsPerPixel};
        Vector2 max{min.x + a->width * unitsPerPixel, pen.y + a->top * unitsPerPixel};
        // Set for each glyph, since the glyphs of one run may lie on different atlas pages.
        mesh.SetTexture(a->page);
        mesh.AddQuad(min, max, a->uvMin, a->uvMax, c);
      }
      pen.x += static_cast<float>(font->Glyph(code, f.sizeUnits, f.style).advance);
    }
  }

  // A thin scroll bar at the right while the page is taller than the view.
  const float maxScroll = MaxScroll();
  if (maxScroll > 0) {
    const float total = static_cast<float>(layout->Height());
    const float viewPx = r.height / s;
    // The bar's share of the height is the visible share of the page, with a floor of 40 units. In
    // a view of 800 units showing 400 of 1600 px it is 200 high, and at half the range its top is
    // 300 below the view's top.
    const float barH = std::max(r.height * viewPx / total, 40.0f);
    const float barTop = top - (r.height - barH) * (scrollPx / maxScroll);
    mesh.SetTexture(nullptr);
    mesh.AddQuad({r.XMax() - 14, barTop - barH}, {r.XMax() - 6, barTop}, {0, 0}, {1, 1},
                 tinted(Color(0, 0, 0, 0.3f)));
  }
}

std::uint32_t WebPageGraphic::PointerEventMask() const {
  return PointerEventBit(PointerEventType::Click) | PointerEventBit(PointerEventType::BeginDrag) |
         PointerEventBit(PointerEventType::Drag) | PointerEventBit(PointerEventType::EndDrag);
}

void WebPageGraphic::OnPointerEvent(PointerEventType type, PointerEventData& data) {
  RectTransform* rt = rectTransform();
  if (!rt || !layout) return;
  if (type == PointerEventType::Click) {
    Vector2 local;
    if (rt->ScreenPointToLocal(data.position, local))
      if (WebPageView* o = owner.Get()) o->Tap(local);
    return;
  }
  // Both pointer positions are converted to local units, so the page follows the finger at any
  // canvas scale. Moving up by 50 units at 2 units per pixel scrolls 25 px further down the page.
  if (type == PointerEventType::Drag) {
    Vector2 now, before;
    if (rt->ScreenPointToLocal(data.position, now) &&
        rt->ScreenPointToLocal(data.position - data.delta, before))
      scrollPx = std::clamp(scrollPx + (now.y - before.y) / layout->UnitsPerPixel(), 0.0f, MaxScroll());
  }
}

// ---- the view

WebPageView* WebPageView::Create(WebView& view) {
  World* world = World::Current();
  if (!world) return nullptr;
  GameObject* root = world->CreateGameObject("WebPageView");
  root->SetLayer(Layer::kUI);
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  auto* group = root->AddComponent<CanvasGroup>();
  // Starts transparent and lets input through; SetVisible changes both.
  group->alpha = 0;
  group->blocksRaycasts = false;
  auto* v = root->AddComponent<WebPageView>();
  v->view_ = &view;
  v->Build();
  return v;
}

// Frame carries the web view's rectangle and its two children fill it. SetFrame finds it by the
// name "Frame", so the name must stay the same in both places.
void WebPageView::Build() {
  GameObject* frame = Stretched(gameObject(), "Frame");
  auto* background = Stretched(frame, "Background")->AddComponent<Image>();
  background->color = Color::White();
  auto* page = Stretched(frame, "Page")->AddComponent<WebPageGraphic>();
  page->owner = this;
  page_ = page;
}

void WebPageView::ShowPage(const std::string& html, const std::string& address, int status) {
  address_ = address;
  html_ = status == 404 || html.empty() ? NotFoundPage(address) : html;
  // With the scroll at 0, Relayout carries over a fraction of 0 and the new page opens at its top.
  if (WebPageGraphic* p = page_.Get()) p->scrollPx = 0;
  laidOutWidth_ = -1;
  Relayout();
}

void WebPageView::Relayout() {
  WebPageGraphic* p = page_.Get();
  RectTransform* rt = p ? p->rectTransform() : nullptr;
  if (!rt) return;
  const Rect r = rt->GetRect();
  // The size is recorded before the early returns, so Update does not try again every frame while
  // the rectangle is empty or the page fails to load.
  laidOutWidth_ = r.width;
  laidOutHeight_ = r.height;
  if (r.width <= 0 || r.height <= 0 || html_.empty()) return;
  // The shorter side always spans kPageWidthPx. A view of 1600 x 800 units gives 2 units per pixel
  // and a page 800 px wide; turned upright, the page is 400 px wide.
  const float s = std::min(r.width, r.height) / kPageWidthPx;
  auto layout = std::make_shared<HtmlPageLayout>(s, PageLanguage());
  const float oldMax = p->MaxScroll();
  // The scroll is kept as a fraction, because a new width changes the page's height: 300 of a
  // range of 1200 becomes 200 of a range of 800.
  const float fraction = oldMax > 0 ? p->scrollPx / oldMax : 0;
  if (!layout->Load(html_, static_cast<int>(r.width / s), static_cast<int>(r.height / s))) return;
  p->layout = std::move(layout);
  p->scrollPx = fraction * p->MaxScroll();
}

// Turns a rectangle in screen pixels into anchor fractions, so it keeps its share of the canvas
// after a resize. On a screen 1000 high, a frame at y 100 with height 300 gets anchors from 0.6 to
// 0.9. An empty frame is ignored.
void WebPageView::SetFrame(const WebViewFrame& frame) {
  const float w = static_cast<float>(std::max(1, Screen::Width()));
  const float h = static_cast<float>(std::max(1, Screen::Height()));
  Transform* t = transform()->Find("Frame");
  auto* r = t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!r || frame.width <= 0 || frame.height <= 0) return;
  // The frame's top-left origin turned into anchors of the canvas (bottom-left origin).
  r->SetAnchorMin({frame.x / w, 1 - (frame.y + frame.height) / h});
  r->SetAnchorMax({(frame.x + frame.width) / w, 1 - frame.y / h});
}

void WebPageView::SetVisible(bool visible, float seconds) {
  visible_ = visible;
  // The fade starts from the present alpha, so hiding a half-shown page does not make it jump.
  fadeFrom_ = Alpha();
  fadeTo_ = visible ? 1.0f : 0.0f;
  fadeSeconds_ = std::max(0.0f, seconds);
  fadeElapsed_ = 0;
  if (auto* group = GetComponent<CanvasGroup>()) {
    // Input switches at once, not at the end of the fade, so a page fading out no longer blocks
    // what is under it.
    group->blocksRaycasts = visible;
    // With zero seconds the fade in Update never runs, so the final alpha has to be set here.
    if (fadeSeconds_ == 0) group->alpha = fadeTo_;
  }
}

float WebPageView::Alpha() const {
  auto* group = GetComponent<CanvasGroup>();
  return group ? group->alpha : 0;
}

void WebPageView::ClearCache() {
  if (WebPageGraphic* p = page_.Get()) p->layout.reset();
  // A width no rectangle has makes the next Update of a visible view lay the kept HTML out again.
  // A hidden view stays without a layout.
  laidOutWidth_ = -1;
}

// Looks up the link under the point in page pixels and leaves the decision about it to the
// WebView. Taps during a fade-out, or beside a link, do nothing.
void WebPageView::Tap(Vector2 local) {
  WebPageGraphic* p = page_.Get();
  if (!p || !p->layout || !visible_) return;
  const Vector2 at = p->PagePoint(local);
  const std::string href = p->layout->LinkAt(static_cast<int>(at.x), static_cast<int>(at.y));
  if (href.empty()) return;
  if (WebView* v = view_.Get()) v->FollowLink(href);
}

void WebPageView::ScrollBy(float px) {
  if (WebPageGraphic* p = page_.Get()) p->scrollPx = std::clamp(p->scrollPx + px, 0.0f, p->MaxScroll());
}

void WebPageView::Update() {
  // This runs before the visible_ test because a hidden view still has its fade-out to finish.
  // Unscaled time keeps it moving while game time is stopped.
  if (auto* group = GetComponent<CanvasGroup>(); group && fadeElapsed_ < fadeSeconds_) {
    fadeElapsed_ += Time::UnscaledDeltaTime();
    group->alpha = Mathf::Lerp(fadeFrom_, fadeTo_, std::min(1.0f, fadeElapsed_ / fadeSeconds_));
  }
  if (!visible_) return;
  if (WebPageGraphic* p = page_.Get()) {
    RectTransform* rt = p->rectTransform();
    if (rt && (rt->GetRect().width != laidOutWidth_ || rt->GetRect().height != laidOutHeight_)) Relayout();
  }
  // Scaled by the frame time for an even speed: a frame of 0.02 s moves the page 14 px.
  const float step = kKeyScrollPxPerSecond * Time::UnscaledDeltaTime();
  if (Input::GetKey(KeyCode::DownArrow)) ScrollBy(step);
  if (Input::GetKey(KeyCode::UpArrow)) ScrollBy(-step);
  if (Input::GetKeyDown(KeyCode::Escape)) {
    if (WebView* v = view_.Get()) v->Back();
  }
}

void WebPageView::Register() {
  TypeRegistry::Register<WebPageView, Component>("WebPageView");
  TypeRegistry::Register<WebPageGraphic, Graphic>("WebPageGraphic");
}

std::unique_ptr<WebViewSurface> WebPagePresenter::CreateSurface(WebView& view) {
  WebPageView* v = WebPageView::Create(view);
  // Without a world there is no view, and the caller gets no surface.
  if (!v) return nullptr;
  return std::make_unique<Surface>(v);
}
