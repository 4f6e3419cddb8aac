/*
 * Turns GStreamer tag messages into TrackTags. ReadTags copies the current tags, lays any
 * non-empty title, artist or album over them, adds the chosen cover picture with its type, and
 * reports a change only when the result differs. NamesTrack checks that those same tags are
 * present without reading them.
 */
#include "media/TagReader.h"

#include <gst/tag/tag.h>

#include <utility>

#include "media/GstPtr.h"

namespace plinkora {

namespace {

QString TagText(const GstTagList* tags, const char* tag) {
  gchar* raw = nullptr;
  // An absent tag yields an empty string, which ReadTags treats as no news, so the earlier value
  // stays.
  if (!gst_tag_list_get_string(tags, tag, &raw)) {
    return {};
  }
  gst::CharPtr text(raw);
  return QString::fromUtf8(text.get());
}

// The front cover where the file names one, else its first picture.
gst::SamplePtr CoverSample(const GstTagList* tags) {
  gst::SamplePtr first;
  const guint count = gst_tag_list_get_tag_size(tags, GST_TAG_IMAGE);
  for (guint i = 0; i < count; ++i) {
    GstSample* raw = nullptr;
    if (!gst_tag_list_get_sample_index(tags, GST_TAG_IMAGE, i, &raw)) {
      continue;
    }
    gst::SamplePtr sample(raw);
    const GstStructure* info = gst_sample_get_info(sample.get());
    gint type = GST_TAG_IMAGE_TYPE_UNDEFINED;
    if (info != nullptr &&
        gst_structure_get_enum(info, "image-type", GST_TYPE_TAG_IMAGE_TYPE, &type) &&
        type == GST_TAG_IMAGE_TYPE_FRONT_COVER) {
      return sample;
    }
    // The earliest picture is kept as the fallback; a front cover found later still wins by
    // returning at once.
    if (!first) {
      first = std::move(sample);
    }
  }
  return first;
}

void ReadCover(GstSample* cover, TrackTags& tags) {
  GstBuffer* buffer = gst_sample_get_buffer(cover);
  GstMapInfo map;
  if (buffer == nullptr || !gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    return;
  }
  // The bytes are copied out before unmapping, since the mapped memory belongs to the buffer.
  tags.cover =
      QByteArray(reinterpret_cast<const char*>(map.data), static_cast<qsizetype>(map.size));
  gst_buffer_unmap(buffer, &map);
  const GstCaps* caps = gst_sample_get_caps(cover);
  // The type is the name of the caps' first structure; it is empty when the sample has no caps.
  tags.coverType = caps != nullptr && gst_caps_get_size(caps) > 0
                       ? QString::fromUtf8(gst_structure_get_name(gst_caps_get_structure(caps, 0)))
                       : QString();
}

}  // namespace

bool NamesTrack(GstMessage* tagMessage) {
  GstTagList* raw = nullptr;
  gst_message_parse_tag(tagMessage, &raw);
  const gst::TagListPtr list(raw);
  if (!list) {
    return false;
  }
  // Presence alone counts, so an image tag whose buffer ReadCover could not map still makes this
  // true.
  for (const char* tag : {GST_TAG_TITLE, GST_TAG_ARTIST, GST_TAG_ALBUM, GST_TAG_IMAGE}) {
    if (gst_tag_list_get_tag_size(list.get(), tag) > 0) {
      return true;
    }
  }
  return false;
}

bool ReadTags(GstMessage* tagMessage, TrackTags& tags) {
  GstTagList* raw = nullptr;
  gst_message_parse_tag(tagMessage, &raw);
  gst::TagListPtr list(raw);
  if (!list) {
    return false;
  }
  // Working on a copy leaves `tags` untouched when nothing differs, and the comparison at the end
  // decides the return.
  TrackTags read = tags;
  for (auto [tag, field] :
       {std::pair{GST_TAG_TITLE, &TrackTags::title}, std::pair{GST_TAG_ARTIST, &TrackTags::artist},
        std::pair{GST_TAG_ALBUM, &TrackTags::album}}) {
    const QString text = TagText(list.get(), tag);
    if (!text.isEmpty()) {
      read.*field = text;
    }
  }
  if (gst::SamplePtr cover = CoverSample(list.get())) {
    ReadCover(cover.get(), read);
  }
  if (read == tags) {
    return false;
  }
  tags = std::move(read);
  return true;
}

}  // namespace plinkora
