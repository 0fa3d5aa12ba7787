// The screen that brings the downloadable data up to date before the game loads: it asks the resource server which
// packs exist, shows each pack's progress and a "done/total" counter over the title picture, and fades to the loading
// scene once every pack is installed. A failure shows the system's notice and leaves the screen where it is.
//
// No menu opens it: a build that ships data packs starts with createScene() instead of the loading scene. Packs are
// installed into the writable folder's "download" folder, searched before the packaged files.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "game/net/resource_download.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class ResourceDownloadLayer final : public BasePopupLayer {
 public:
  // Where the resource server and the data packs are: plain HTTP, scheme, host and port.
  struct Hosts {
    std::string version_host = "http://127.0.0.1:11120";
    std::string pack_host = "http://127.0.0.1:11120";
  };
  static constexpr const char* kVersionPath = "/hespin/resource/android";
  static constexpr const char* kFolderName = "download";

  static ResourceDownloadLayer* create(const Hosts& hosts) { return engine::Create<ResourceDownloadLayer>(hosts); }
  static engine::Scene* createScene(const Hosts& hosts);

  bool init(const Hosts& hosts);
  void onEnterTransitionDidFinish() override;

  // Reads the build's date, version code, version name and version number from "BuildInfo.json".
  void GetBuildInfoJson();
  // Asks the resource server for the packs and downloads what is missing.
  void ConnectServerStart();

  const std::string& version_name() const { return version_name_; }
  const std::string& version_code() const { return version_code_; }
  const std::string& status() const { return status_text_; }
  const std::string& counter() const { return counter_text_; }
  float percent() const { return progress_bar_ ? progress_bar_->getPercent() : 0.0f; }
  bool finished() const { return moved_; }
  // The download has failed and the screen stays.
  bool stopped() const { return stopped_; }

 private:
  void OnProgress(int percent);
  void OnCounter(int done, int total);
  void OnFailed(const ResourceDownload::Stop& stop);
  void MoveToLoadingScene();
  void SetStatus(const std::string& text);

  Hosts hosts_;
  engine::Node* bar_base_ = nullptr;
  engine::LoadingBar* progress_bar_ = nullptr;
  engine::Node* touch_hint_ = nullptr;
  engine::Label* status_label_ = nullptr;
  engine::Label* counter_label_ = nullptr;
  std::string status_text_;
  std::string counter_text_;
  std::string build_date_ = "unknown";
  std::string version_code_ = "unknown";
  std::string version_name_ = "unknown";
  std::string version_name_number_ = "100";
  std::unique_ptr<ResourceDownload> download_;
  bool moved_ = false;
  bool stopped_ = false;
};

}  // namespace game
