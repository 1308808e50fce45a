/*
 * Describes what is sent to the cross-promotion service and what it answers. A BantroRequest goes
 * out; a BantroResponse comes back with the table version, the link and, if there is one, the
 * picture record nested in it. Each struct lists its fields for the serializer, so a new member
 * needs its own KELVARIS_FIELD entry, and renaming one changes the key on the wire.
 */
#pragma once
// The cross-promotion service's wire records (JSON, keys equal to the field names).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/serial/Fields.h"

namespace Zandrel::Bantro::Data {

struct BantroRequest {
  std::string app_key;
  std::string device;
  KELVARIS_SERIAL(BantroRequest, ExactKeys, KELVARIS_FIELD(app_key), KELVARIS_FIELD(device))
};

struct VersionInfo {
  std::string table_name;
  int32_t table_version = 0;
  KELVARIS_SERIAL(VersionInfo, ExactKeys, KELVARIS_FIELD(table_name), KELVARIS_FIELD(table_version))
};

struct ImageInfo {
  int32_t app_id = 0;
  std::string url;  // base address of the pictures
  std::string icon_name;
  std::string front_popup_name;
  std::string banner_name;
  std::string banner_web_name;
  std::string banner_web_rolling_name;
  std::string video_url;
  KELVARIS_SERIAL(ImageInfo, ExactKeys, KELVARIS_FIELD(app_id), KELVARIS_FIELD(url), KELVARIS_FIELD(icon_name),
                  KELVARIS_FIELD(front_popup_name), KELVARIS_FIELD(banner_name), KELVARIS_FIELD(banner_web_name),
                  KELVARIS_FIELD(banner_web_rolling_name), KELVARIS_FIELD(video_url))
};

struct BantroResponse {
  // Starts at 0, so a default-built response shows nothing.
  int32_t show_on = 0;  // above 0: show
  VersionInfo data_version;
  std::string bantro_url;  // the promotion link
  // Optional, so check that it holds a value before reading the picture names.
  std::optional<ImageInfo> bantro_image_info;
  KELVARIS_SERIAL(BantroResponse, ExactKeys, KELVARIS_FIELD(show_on), KELVARIS_FIELD(data_version),
                  KELVARIS_FIELD(bantro_url), KELVARIS_FIELD(bantro_image_info))
};

}  // namespace Zandrel::Bantro::Data
