/*
 * Requests a promotion list over HTTP, downloads promotion pictures into local PNG files and hands
 * records to UIPromo for display. Requests are started in one call and collected by polling in
 * Update, so results are handled on the thread that runs Update. One instance survives scene
 * changes; Awake settles which one before Start asks the server. The full-screen and banner lists
 * share the same stepping code but keep separate positions.
 */
#include "services/PromoMgr.h"

#include "data/UtilityV2.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "platform/Application.h"
#include "services/UIPromo.h"

#include <filesystem>
#include <functional>

#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

using namespace spire;

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Turns each valid %XX into one byte: "%2F" gives 2 * 16 + 15 = 47, a slash. A percent sign
// without two hex digits after it is copied unchanged, and "+" is not treated as a space.
std::string PercentDecoded(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two digits; the loop's own ++i then steps past the percent sign.
        i += 2;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

}  // namespace

// The search covers calls made before Awake has set instance_; without a world the answer is null,
// so callers must check it.
PromoMgr* PromoMgr::Instance() {
  if (PromoMgr* p = instance_.Get()) return p;
  World* world = World::Current();
  return world ? world->FindObjectOfType<PromoMgr>(true) : nullptr;
}

void PromoMgr::Awake() {
  // One for the whole process: the first scene's lives on; a later copy (that scene loaded again)
  // goes away without asking the server a second time.
  if (PromoMgr* first = instance_.Get(); first && first != this) {
    // Start tests this flag, so a copy that is still alive when Start runs sends no request.
    duplicate_ = true;
    spire::Destroy(gameObject());
    return;
  }
  instance_ = this;
  if (World* world = World::Current()) world->DontDestroyOnLoad(gameObject());
}

void PromoMgr::Hide() { gameObject()->SetActive(false); }

std::string PromoMgr::ServerAddress() const {
  std::string fromSetting = PlayerPrefs::GetString(kServerSetting);
  return fromSetting.empty() ? serverUrl : fromSetting;
}

std::string PromoMgr::ListRequestUrl(const std::string& server, const std::string& appId,
                                     const std::string& systemLanguage) {
  // kListPath begins with a slash, so trailing ones are dropped here to avoid doubling it. Only
  // "ChineseSimplified" selects zh; every other language name gets en.
  std::string base = server;
  while (!base.empty() && base.back() == '/') base.pop_back();
  const char* lang = systemLanguage == "ChineseSimplified" ? "zh" : "en";
  return base + kListPath + "?AppID=" + http::EscapeQueryValue(appId) + "&lang=" + lang;
}

void PromoMgr::Start() {
  if (duplicate_) return;
  const std::string server = ServerAddress();
  if (server.empty()) return;  // no promotion server set: nothing is asked
  list_ =
      http::HttpGet::Start(ListRequestUrl(server, Application::Identifier(), Application::SystemLanguage()));
}

void PromoMgr::Update() {
  m_fShowDuration -= Time::DeltaTime();
  if (list_ && list_->Done()) {
    OnListAnswer(list_->Result());
    // Released only after the answer has been handled, since the result is read from this request.
    // IsBusy counts the list as pending until this point.
    list_.reset();
  }
  // Erasing moves the next job into slot i, so i advances only when the current job stays;
  // otherwise that next job would be passed over in this frame.
  for (size_t i = 0; i < pictures_.size();) {
    if (pictures_[i].request->Done()) {
      OnPicture(pictures_[i].info, pictures_[i].request->Result());
      pictures_.erase(pictures_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

void PromoMgr::OnListAnswer(const http::Response& r) {
  m_promoList.clear();
  std::string text;
  if (r.ok) {
    text = r.body;
    PlayerPrefs::SetString("promolist", text);
    PlayerPrefs::Save();
  } else {
    Log::Warning("promotion list: {}", r.error);
    text = PlayerPrefs::GetString("promolist");
  }
  // The answer's format is not settled: the text is kept, the lists stay as they are.
  (void)text;
}

bool PromoMgr::ShowNext(std::vector<SPromoInfo>& list, std::int32_t& index) {
  if (list.empty()) return false;
  const auto size = static_cast<std::int32_t>(list.size());
  // Brings any stored index into range, even after the list has changed size. With 3 records, 3
  // wraps to 0, and -1 gives (-1 + 3) % 3 = 2. The early return on an empty list keeps the
  // division away from zero.
  index = ((index % size) + size) % size;
  const SPromoInfo& info = list[static_cast<size_t>(index)];
  std::error_code ec;
  if (!std::filesystem::is_regular_file(info.PicPath, ec)) return false;
  UIPromo::Show(info);
  index += 1;
  return true;
}

bool PromoMgr::ShowPromo() { return ShowNext(m_promoList, m_promoIndex); }
bool PromoMgr::ShowPromoBanner() { return ShowNext(m_promoBannerList, m_promoBannerIndex); }

void PromoMgr::LoadPicFromWeb(const SPromoInfo& info) {
  std::error_code ec;
  // The error_code overload reports failure without throwing. A file already at PicPath means no
  // request is made, so a changed picture at the same address is not fetched again.
  if (std::filesystem::exists(info.PicPath, ec)) return;
  Log::Info("url:{}", info.PicUrl);
  // The job keeps its own copy of the record, so the caller's may go away before the download
  // ends.
  pictures_.push_back({info, http::HttpGet::Start(info.PicUrl)});
}

void PromoMgr::OnPicture(const SPromoInfo& info, const http::Response& r) {
  if (!r.ok) {
    Log::Warning("promotion picture {}: {}", info.PicUrl, r.error);
    return;
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 makes the decoder deliver RGBA whatever the file contains; channels receives the
  // file's own count. SavePng relies on that four-byte layout.
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(r.body.data()),
                                                static_cast<int>(r.body.size()), &w, &h, &channels, 4);
  if (!pixels) {
    Log::Warning("promotion picture {}: not a picture ({})", info.PicUrl, stbi_failure_reason());
    return;
  }
  SavePng(info.PicPath, w, h, pixels);
  // The decoder allocated the buffer, so it is released here whether or not the save succeeded.
  stbi_image_free(pixels);
}

bool PromoMgr::SavePng(const std::string& path, int width, int height, const unsigned char* rgba) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // The last argument is the row length in bytes: 100 pixels wide means 400. A folder that could
  // not be created is not reported separately; the write then fails and gives the warning.
  if (stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4)) return true;
  Log::Warning("promotion picture: could not write {}", path);
  return false;
}

std::string PromoMgr::PlainFileName(const std::string& url) {
  std::string name = url;
  // The query is cut before decoding, so an escaped question mark stays part of the name. For
  // example "a%2Fb.png?x=1" becomes "a%2Fb.png", then "a/b.png", and finally "b.png".
  if (auto cut = name.find_first_of("?#"); cut != std::string::npos) name.resize(cut);
  // Decoded first, so that an escaped separator cannot hide in the name.
  name = PercentDecoded(name);
  if (auto slash = name.find_last_of("/\\"); slash != std::string::npos) name = name.substr(slash + 1);
  std::string plain;
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f && c != ':') plain += c;
  // An address ending in a slash leaves nothing, and names with a leading dot or ".." are refused.
  // The hash covers the whole original address, query included, so such addresses normally still
  // get different files.
  if (plain.empty() || plain.find("..") != std::string::npos || plain.front() == '.')
    plain = "pic_" + std::to_string(std::hash<std::string>{}(url)&0xffffffffu) + ".png";
  return plain;
}

std::string PromoMgr::GetLocalPicPath(const std::string& url) {
  // The local data folder, "/" and the last part of the address with its own "/".
  return Brenvik::Core::UtilityV2::GetLocalDirectory() + "/" + "/" + PlainFileName(url);
}

void PromoMgr::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("serverUrl", serverUrl);
}

void PromoMgr::Register() {
  TypeRegistry::Register<PromoMgr, Component>("PromoMgr").Method("Hide", &PromoMgr::Hide);
}
