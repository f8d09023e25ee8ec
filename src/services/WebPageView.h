#pragma once
// The game's drawing of the web view: the page laid out by HtmlPageLayout, drawn with the
// interface toolkit on its own overlay canvas over the screens, fading in and out, scrolled by
// dragging (or the arrow keys), its links tapped. Escape is the back action. The platform's
// WebView decides what a link does; WebPagePresenter (installed by main) connects the two.

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "platform/webview/WebView.h"
#include "services/HtmlPageLayout.h"

#include <memory>

class WebPageView;

// The page itself: boxes and text runs of the layout, shifted by the scroll.
class WebPageGraphic : public spire::Graphic, public spire::PointerEventHandler {
 public:
  std::shared_ptr<HtmlPageLayout> layout;
  float scrollPx = 0;
  spire::Ref<WebPageView> owner;

  float MaxScroll() const;
  // The page point (CSS pixels) under a local point of this rectangle.
  spire::Vector2 PagePoint(spire::Vector2 local) const;

  void PopulateMesh(spire::UIMesh& mesh, const spire::MeshContext& context) const override;
  std::uint32_t PointerEventMask() const override;
  void OnPointerEvent(spire::PointerEventType type, spire::PointerEventData& data) override;
};

class WebPageView : public spire::Component {
 public:
  static constexpr int kSortingOrder = 220;   // over the screens and house ads, under loading and toasts
  static constexpr float kPageWidthPx = 400;  // CSS pixels across the shorter side of the screen

  static WebPageView* Create(spire::WebView& view);

  void ShowPage(const std::string& html, const std::string& address, int status);
  void SetFrame(const spire::WebViewFrame& frame);
  void SetVisible(bool visible, float seconds);
  void ClearCache();

  void Tap(spire::Vector2 local);  // a click on the page graphic
  void ScrollBy(float px);
  WebPageGraphic* Page() const { return page_.Get(); }
  float Alpha() const;
  bool Visible() const { return visible_; }

  static void Register();

 protected:
  void Update() override;

 private:
  void Build();
  void Relayout();

  spire::Ref<spire::WebView> view_;
  spire::Ref<WebPageGraphic> page_;
  std::string html_;
  std::string address_;
  float fadeFrom_ = 0, fadeTo_ = 0, fadeSeconds_ = 0, fadeElapsed_ = 0;
  bool visible_ = false;
  float laidOutWidth_ = -1, laidOutHeight_ = -1;
};

class WebPagePresenter : public spire::WebViewPresenter {
 public:
  std::unique_ptr<spire::WebViewSurface> CreateSurface(spire::WebView& view) override;
};
