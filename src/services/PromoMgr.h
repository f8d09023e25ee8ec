#pragma once
// Cross-promotion: PromoMgr fetches the promotion list from the maker's server when it starts
// (only when the server address setting is not empty) and keeps the full-screen and banner
// records; ShowPromo / ShowPromoBanner show the next one whose picture is cached, in list order.
// The list answer is stored under the preference "promolist" (the stored text stands in when the
// server cannot be reached); it is not turned into records yet. Pictures are cached as PNG files
// in the local data folder under a name reduced to a plain file name.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/http/HttpGet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SPromoInfo {
  std::string Title;
  std::string PicUrl;
  std::string TargetUrl;
  std::string PicPath;
  std::int32_t IsBanner = 0;  // 1 = banner, otherwise full-screen
};

struct PublisherInfo {
  static constexpr const char* Name = "Official";
};

class PromoMgr : public spire::Component {
 public:
  static constexpr const char* kServerSetting = "PromoServer";  // preference; empty: no request
  static constexpr const char* kListPath = "/index/index/promolist";

  std::vector<SPromoInfo> m_promoList;
  std::vector<SPromoInfo> m_promoBannerList;
  std::int32_t m_promoIndex = 0;
  std::int32_t m_promoBannerIndex = 0;
  float m_fShowDuration = 180;
  std::string serverUrl;  // template data; the preference overrides it when set

  static PromoMgr* Instance();
  void Hide();
  bool ShowPromo();
  bool ShowPromoBanner();
  // Downloads the record's picture to its PicPath unless the file is there already.
  void LoadPicFromWeb(const SPromoInfo& info);
  static std::string GetLocalPicPath(const std::string& url);
  // Writes RGBA pixels as a PNG file (creating its folder); false with a log line on failure.
  static bool SavePng(const std::string& path, int width, int height, const unsigned char* rgba);
  // The last part of an address, decoded, as a plain file name: no "..", no separators, no
  // control characters; a name that cannot be made plain becomes "pic_<hash>.png".
  static std::string PlainFileName(const std::string& url);
  // The list address: server + path + "?AppID=<id>&lang=zh|en".
  static std::string ListRequestUrl(const std::string& server, const std::string& appId,
                                    const std::string& systemLanguage);
  // The server address in use: the preference when set, else the template's.
  std::string ServerAddress() const;
  bool IsBusy() const { return list_ != nullptr || !pictures_.empty(); }

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool ShowNext(std::vector<SPromoInfo>& list, std::int32_t& index);
  void OnListAnswer(const spire::http::Response& r);
  static void OnPicture(const SPromoInfo& info, const spire::http::Response& r);

  struct PictureJob {
    SPromoInfo info;
    std::unique_ptr<spire::http::HttpGet> request;
  };
  std::unique_ptr<spire::http::HttpGet> list_;
  std::vector<PictureJob> pictures_;
  bool duplicate_ = false;
  static inline spire::Ref<PromoMgr> instance_;
};
